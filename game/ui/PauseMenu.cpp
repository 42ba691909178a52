/*
 * Draws the pause menu as an auto-sized, centred column of buttons from kItems and returns the one
 * pressed this frame. focusItem remembers the last button pressed, so a later Build with focus
 * puts the focus back on it.
 */
#include "game/ui/PauseMenu.h"

#include <imgui.h>

#include "game/ui/UiStyle.h"

namespace {

struct Item {
    const char* label;
    PauseMenu::Choice choice;
};

// Buttons appear top to bottom in this order.
const Item kItems[] = {
    {"Resume", PauseMenu::Choice::Resume},      {"Options", PauseMenu::Choice::Options},
    {"Controls", PauseMenu::Choice::Controls},  {"Quit to title", PauseMenu::Choice::QuitToTitle},
    {"Quit game", PauseMenu::Choice::QuitGame},
};

constexpr float kButtonWidth = 420.0f;
constexpr float kButtonHeight = 56.0f;

}  // namespace

PauseMenu::Choice PauseMenu::Build(bool focus)
{
    const UiStyle::Scope style;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(display.x * 0.5f, display.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    if (focus) {
        ImGui::SetNextWindowFocus();
    }
    Choice chosen = Choice::None;
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize;
    if (ImGui::Begin("##PauseMenu", nullptr, flags)) {
        UiStyle::Heading("PAUSED");
        ImGui::Dummy(ImVec2(0.0f, 8.0f));
        for (const Item& item : kItems) {
            if (ImGui::Button(item.label, ImVec2(kButtonWidth, kButtonHeight))) {
                chosen = item.choice;
                // Remembered so that coming back from Options or Controls focuses the button that
                // opened them.
                focusItem = item.choice;
            }
            // The item only counts as the last item to focus after its Button call.
            if (focus && item.choice == focusItem) {
                UiStyle::FocusLastItem();
            }
        }
    }
    ImGui::End();
    return chosen;
}
