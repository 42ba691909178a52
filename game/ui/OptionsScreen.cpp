/*
 * Builds the options window: a scrolling child of rows, with one helper per kind of control,
 * followed by a Back button. Each row edits the Settings::Values or Display passed in by reference
 * and records what happened this frame into one Result. The flags are changed for any new value,
 * finished once an edit is complete, displayChanged for the window mode or size, and back for the
 * button. The caller decides what to apply or save from those flags.
 */
#include "game/ui/OptionsScreen.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/ui/UiStyle.h"

namespace {

constexpr float kWindowWidth = 900.0f;
constexpr float kRowsHeight = 470.0f;  // the rows scroll inside this; the focused one is kept in view
// The x offset from the window's left where every row's control begins.
constexpr float kLabelWidth = 380.0f;
constexpr float kSensitivityStep = 0.05f;
constexpr int kVolumeStep = 5;  // percent

// A row's label in the left column; the control follows at the same height.
void Label(const char* text)
{
    // Lowers the label to the framed control's text line so both sit on one baseline.
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(text);
    ImGui::SameLine(kLabelWidth);
    // -1 stretches the control to the right edge of the rows.
    ImGui::SetNextItemWidth(-1.0f);
}

void Section(const char* title)
{
    ImGui::Dummy(ImVec2(0.0f, 4.0f));
    ImGui::TextDisabled("%s", title);
    ImGui::Separator();
}

// Left / Right on the focused (not dragged) slider: -1, +1 or 0, repeating while held.
int NavStep()
{
    // A slider being dragged, or not focused, takes no steps, so the keys and the mouse do not
    // both move it.
    if (!ImGui::IsItemFocused() || ImGui::IsItemActive()) {
        return 0;
    }
    const bool left = ImGui::IsNavInputTest(ImGuiNavInput_DpadLeft, ImGuiInputReadMode_Repeat);
    const bool right = ImGui::IsNavInputTest(ImGuiNavInput_DpadRight, ImGuiInputReadMode_Repeat);
    // Left and Right held together cancel to 0.
    return (right ? 1 : 0) - (left ? 1 : 0);
}

void Track(OptionsScreen::Result& result, bool changed)
{
    result.changed |= changed;
    // A slider drag counts as finished only on the frame it is let go after an edit, so the
    // settings are written once rather than on every frame of the drag.
    if (ImGui::IsItemDeactivatedAfterEdit()) {
        result.finished = true;
    } else if (changed && !ImGui::IsItemActive()) {
        result.finished = true;  // a box toggled, a step of the keys or the pad
    }
}

void SensitivityRow(const char* label, const char* id, float& value, OptionsScreen::Result& result)
{
    Label(label);
    bool changed = ImGui::SliderFloat(id, &value, Settings::kMinSensitivity, Settings::kMaxSensitivity, "%.2fx",
                                      ImGuiSliderFlags_AlwaysClamp);
    if (const int step = NavStep()) {
        // Snaps to the 0.05 grid, then clamps to the sensitivity range. Example: from 1.23 a step
        // right gives round(1.28 / 0.05) = 26, so 1.30.
        value = std::clamp(std::round((value + step * kSensitivityStep) / kSensitivityStep) * kSensitivityStep,
                           Settings::kMinSensitivity, Settings::kMaxSensitivity);
        changed = true;
    }
    Track(result, changed);
}

void VolumeRow(const char* label, const char* id, float& value, OptionsScreen::Result& result)
{
    Label(label);
    // The float volume 0..1 is shown as a whole percent; for example, 0.474 shows as 47.
    int percent = static_cast<int>(std::lround(value * 100.0f));
    bool changed = ImGui::SliderInt(id, &percent, 0, 100, "%d %%", ImGuiSliderFlags_AlwaysClamp);
    if (const int step = NavStep()) {
        // Steps land on multiples of 5: from 47, right gives (9 + 1) * 5 = 50 and left gives 8 * 5
        // = 40.
        percent = std::clamp((percent / kVolumeStep + step) * kVolumeStep, 0, 100);
        changed = true;
    }
    // Written back only on a change, so drawing a value that is not a whole percent does not round
    // it.
    if (changed) {
        value = static_cast<float>(percent) / 100.0f;
    }
    Track(result, changed);
}

void CheckRow(const char* label, const char* id, bool& value, OptionsScreen::Result& result)
{
    Label(label);
    Track(result, ImGui::Checkbox(id, &value));
}

// A window or full screen, as two choices side by side.
void DisplayModeRow(OptionsScreen::Display& display, OptionsScreen::Result& result)
{
    Label("Mode");
    // RadioButton also reports a click on the choice already selected; the second test keeps that
    // from counting as a change.
    if (ImGui::RadioButton("Window", !display.fullscreen) && display.fullscreen) {
        display.fullscreen = false;
        result.displayChanged = true;
    }
    ImGui::SameLine(0.0f, 40.0f);
    if (ImGui::RadioButton("Full screen", display.fullscreen) && !display.fullscreen) {
        display.fullscreen = true;
        result.displayChanged = true;
    }
}

void WindowSizeRow(OptionsScreen::Display& display, OptionsScreen::Result& result)
{
    Label("Window size");
    char current[32];
    // The preview shows the display's size even when it is not one of kWindowSizes; in that case
    // no entry is marked chosen.
    std::snprintf(current, sizeof(current), "%d x %d", display.windowWidth, display.windowHeight);
    if (ImGui::BeginCombo("##WindowSize", current)) {
        for (const auto& size : OptionsScreen::kWindowSizes) {
            char label[32];
            std::snprintf(label, sizeof(label), "%d x %d", size[0], size[1]);
            const bool chosen = size[0] == display.windowWidth && size[1] == display.windowHeight;
            // Choosing the size already in use does nothing.
            if (ImGui::Selectable(label, chosen) && !chosen) {
                display.windowWidth = size[0];
                display.windowHeight = size[1];
                result.displayChanged = true;
            }
            if (chosen) {
                // Opening the combo puts navigation on the current size.
                ImGui::SetItemDefaultFocus();
            }
        }
        ImGui::EndCombo();
    }
}

// On: the question is asked at every start. Off: the game starts as it is now (and as the
// display is switched later). Only ticking the box changes the saved choice.
void AskRow(Settings::Values& values, const OptionsScreen::Display& display, OptionsScreen::Result& result)
{
    // The box is ticked exactly when the saved choice is Ask.
    bool ask = values.fullscreen == Settings::Fullscreen::Ask;
    Label("Ask for full screen at start");
    if (ImGui::Checkbox("##AskFullscreen", &ask)) {
        // Unticking saves the display's current mode: Yes when full screen, No when windowed.
        values.fullscreen = ask                  ? Settings::Fullscreen::Ask
                            : display.fullscreen ? Settings::Fullscreen::Yes
                                                 : Settings::Fullscreen::No;
        // Kept at once: the display's keys may change the saved choice before the box is let go.
        result.changed = true;
        result.finished = true;
    }
}

// The graphics preset by name, as settings.json keeps it; the frame after the choice is drawn
// with it.
void QualityRow(Settings::Values& values, OptionsScreen::Result& result)
{
    static const struct {
        const char* name;
        const char* label;
    } kQualities[] = {
        {"auto", "Auto (Low without a GPU)"},
        {"high", "High"},
        {"medium", "Medium"},
        {"low", "Low"},
    };
    Label("Graphics quality");
    // A name not in the table is shown as it is.
    const char* current = values.quality.c_str();
    for (const auto& quality : kQualities) {
        if (values.quality == quality.name) {
            current = quality.label;
        }
    }
    if (ImGui::BeginCombo("##Quality", current)) {
        for (const auto& quality : kQualities) {
            const bool chosen = values.quality == quality.name;
            if (ImGui::Selectable(quality.label, chosen) && !chosen) {
                values.quality = quality.name;
                result.changed = true;
                result.finished = true;
            }
            if (chosen) {
                ImGui::SetItemDefaultFocus();
            }
        }
        ImGui::EndCombo();
    }
}

}  // namespace

OptionsScreen::Result OptionsScreen::Build(Settings::Values& values, Display& display, bool focusFirst)
{
    // A fresh Result each frame, so every flag reports this frame only.
    Result result;
    const UiStyle::Scope style;
    const ImVec2 frame = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(frame.x * 0.5f, frame.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(kWindowWidth, 0.0f));
    if (focusFirst) {
        ImGui::SetNextWindowFocus();
    }
    const ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("##Options", nullptr, flags)) {
        UiStyle::Heading("OPTIONS");
        // NavFlattened lets the arrows and the pad move through the rows inside the child and the
        // Back button below it as one list.
        ImGui::BeginChild("##OptionRows", ImVec2(0.0f, kRowsHeight), false, ImGuiWindowFlags_NavFlattened);

        Section("Controls");
        SensitivityRow("Mouse sensitivity", "##MouseSensitivity", values.mouseSensitivity, result);
        // Placed right after the first row, so the mouse sensitivity slider takes the focus.
        if (focusFirst) {
            UiStyle::FocusLastItem();
        }
        CheckRow("Invert mouse Y", "##InvertMouseY", values.invertMouseY, result);
        SensitivityRow("Stick sensitivity", "##StickSensitivity", values.stickSensitivity, result);
        CheckRow("Invert stick Y", "##InvertStickY", values.invertStickY, result);
        CheckRow("Rumble on hits", "##Rumble", values.rumble, result);

        Section("Sound");
        VolumeRow("Master volume", "##MasterVolume", values.masterVolume, result);
        VolumeRow("Music volume", "##MusicVolume", values.musicVolume, result);
        VolumeRow("Effects volume", "##EffectsVolume", values.effectsVolume, result);

        Section("Display");
        DisplayModeRow(display, result);
        WindowSizeRow(display, result);
        AskRow(values, display, result);
        CheckRow("Show frame rate", "##ShowFps", values.showFps, result);
        QualityRow(values, result);

        ImGui::EndChild();
        ImGui::Dummy(ImVec2(0.0f, 4.0f));
        const float buttonWidth = 260.0f;
        ImGui::SetCursorPosX((ImGui::GetWindowWidth() - buttonWidth) * 0.5f);
        result.back = ImGui::Button("Back", ImVec2(buttonWidth, 0.0f));
    }
    ImGui::End();
    return result;
}
