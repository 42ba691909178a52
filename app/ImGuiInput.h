#pragma once

struct RyInputSnapshot;
struct RyLetterbox;

// What ImGui's frame takes from the game rather than from its SDL back end, set between the
// back end's NewFrame and ImGui::NewFrame:
// - menu navigation: while a game menu is open, the arrows, Enter and the pad's D-pad, left
//   stick and A of the frame's input (the same input the game reads, so a replay's pad and
//   keys drive the menus as real ones do); the back end never opens the pad itself;
// - during a replay, a fixed 1/60 s step, so that held keys repeat on the same frames on
//   every machine;
// - the frame's size as the display and the mouse mapped into the frame, so that the game's
//   screens and the editor's windows are laid out on the frame and scale with it; before
//   rendering, the draw data is placed where the letterbox puts the frame in the window.
class ImGuiInput {
public:
    // Before the back end's NewFrame.
    static void BeforeBackend();
    // After it, before ImGui::NewFrame.
    static void AfterBackend(const RyInputSnapshot& input, bool menuOpen, bool replaying);
    // After the back end's NewFrame: the display is the frame, the mouse (window points, as
    // the back end gives it) is mapped through the letterbox of the window's drawable.
    static void MapToFrame(const RyLetterbox& box, int frameWidth, int frameHeight);
    // Between ImGui::Render and drawing: the draw data covers the whole drawable, the frame
    // where the letterbox puts it. False when there is nothing to draw into (no area).
    static bool PlaceDrawData(const RyLetterbox& box, int drawableWidth, int drawableHeight);
};
