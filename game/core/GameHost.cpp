#include "game/core/GameHost.h"

#include <imgui.h>

GameHost& GameHost::GetInstance()
{
    static GameHost instance;
    return instance;
}

// The editor's answers are those of its last ImGui::NewFrame; without an editor (no ImGui
// context: tests, tools, an editor that failed to start) nothing is taken.
bool GameHost::IsMouseOverEditorWindows() const
{
    return ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantCaptureMouse;
}

bool GameHost::IsKeyboardTakenByEditor() const
{
    return ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantCaptureKeyboard;
}
