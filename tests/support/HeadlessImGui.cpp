/*
 * Makes an ImGui context with a fixed display size, frame time and built font atlas, so frames can
 * run with no window or renderer.
 */
#include "tests/support/HeadlessImGui.h"

#include <imgui.h>

namespace support {

void CreateHeadlessImGui()
{
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1280.0f, 720.0f);
    io.DeltaTime = 1.0f / 60.0f;
    io.Fonts->AddFontDefault();
    io.Fonts->Build();
}

}  // namespace support
