#pragma once

struct RyInputSnapshot;

// What ImGui's frame takes from the game rather than from its SDL back end, set between the
// back end's NewFrame and ImGui::NewFrame:
// - menu navigation: while a game menu is open, the arrows, Enter and the pad's D-pad, left
//   stick and A of the frame's input (the same input the game reads, so a replay's pad and
//   keys drive the menus as real ones do); the back end never opens the pad itself;
// - during a replay, a fixed 1/60 s step, so that held keys repeat on the same frames on
//   every machine.
class ImGuiInput {
public:
    // Before the back end's NewFrame.
    static void BeforeBackend();
    // After it, before ImGui::NewFrame.
    static void AfterBackend(const RyInputSnapshot& input, bool menuOpen, bool replaying);
};
