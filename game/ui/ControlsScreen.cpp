/*
 * Draws a fixed, read-only table of the game's controls inside a centred window styled by
 * UiStyle::Scope, and reports whether its Back button was pressed this frame. Each entry of
 * kBindings is one row: the action, its keyboard and mouse keys, and its gamepad buttons.
 */
#include "game/ui/ControlsScreen.h"

#include <imgui.h>

#include <initializer_list>

#include "game/ui/UiStyle.h"

namespace {

struct Binding {
    const char* action;
    const char* keys;
    const char* pad;
};

// Rows appear in this order; an empty pad string leaves that cell blank.
const Binding kBindings[] = {
    {"Walk", "W A S D", "Left stick"},
    {"Turn the camera", "Mouse", "Right stick"},
    {"Shoot", "Left button", "RT"},
    {"Jump", "Space", "A"},
    {"Light / Dark", "Wheel", "RB / LB"},
    {"Sword fan (full gauge)", "Right button", "Y"},
    {"Start, go on past a result", "Left button", "A or RT"},
    {"Retry a lost stage (game over)", "R", "Y"},
    {"Pause", "P", "Start"},
    {"Options", "O", "Back"},
    {"Menus", "Arrows, Enter", "D-pad or stick, A, B"},
    {"Full screen", "F11, Alt+Enter", ""},
    {"Stage editor", "F1", ""},
    {"Quit", "Escape", ""},
};

constexpr float kWindowWidth = 960.0f;

}  // namespace

bool ControlsScreen::Build(bool focusFirst)
{
    bool back = false;
    const UiStyle::Scope style;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // Pivot (0.5, 0.5) puts the window's centre on the display's centre, and it is applied every
    // frame so the window follows a resize.
    ImGui::SetNextWindowPos(ImVec2(display.x * 0.5f, display.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    // A height of 0 lets ImGui fit the height to the table and the button.
    ImGui::SetNextWindowSize(ImVec2(kWindowWidth, 0.0f));
    if (focusFirst) {
        ImGui::SetNextWindowFocus();
    }
    const ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("##Controls", nullptr, flags)) {
        UiStyle::Heading("CONTROLS");
        ImGui::PushFont(UiStyle::Font(UiStyle::Size::Hint));
        if (ImGui::BeginTable("##Bindings", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH)) {
            ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthStretch, 1.2f);
            ImGui::TableSetupColumn("Keyboard and mouse", ImGuiTableColumnFlags_WidthStretch, 1.0f);
            ImGui::TableSetupColumn("Gamepad", ImGuiTableColumnFlags_WidthStretch, 1.0f);
            ImGui::TableNextRow();
            // The header row is drawn as dimmed text in an ordinary first row.
            for (const char* heading : {"", "Keyboard and mouse", "Gamepad"}) {
                ImGui::TableNextColumn();
                ImGui::TextDisabled("%s", heading);
            }
            for (const Binding& binding : kBindings) {
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(binding.action);
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(binding.keys);
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(binding.pad);
            }
            ImGui::EndTable();
        }
        ImGui::PopFont();
        ImGui::Dummy(ImVec2(0.0f, 4.0f));
        const float buttonWidth = 260.0f;
        // Centres the button: in a 960-wide window the 260-wide button starts at x 350.
        ImGui::SetCursorPosX((ImGui::GetWindowWidth() - buttonWidth) * 0.5f);
        back = ImGui::Button("Back", ImVec2(buttonWidth, 0.0f));
        // Called right after Button so the focus lands on Back, the last item submitted.
        if (focusFirst) {
            UiStyle::FocusLastItem();
        }
    }
    // End is called whether or not Begin returned true, as ImGui requires.
    ImGui::End();
    return back;
}
