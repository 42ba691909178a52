#pragma once

#include <cstdint>

#include "framework/platform/RyReplay.h"

struct SDL_Window;

// Puts a replay's frames where the game reads its input: the key table behind
// RyGetAsyncKeyState, the cursor (RyScriptedCursor), a wheel value for the window's wheel and
// the gamepad (RyGamepad, as the events a real pad posts). Each frame replaces whatever the
// desktop gave, so real input has no effect.
class RyReplayFeeder {
public:
    static constexpr int kWheelDelta = 120;  // one notch, as the desktop reports it

    // Nothing held; the scripted cursor takes over at the centre of the window's client area
    // (at the desktop origin without a window) and the script's pad replaces any real one.
    void Begin(SDL_Window* window);
    // The frame's input: held keys and buttons are down, the ones that were not held in the
    // previous frame also count as pressed since the last look, the cursor moves and the
    // wheel value is set. Call once per frame before the game reads its input.
    void Feed(const RyReplayInput& input);
    // Back to the desktop cursor and the real pad; the key table is emptied.
    void End();

    // Wheel delta of the frame fed last: notches x 120.
    int WheelValue() const { return wheelValue; }
    // Whether the frame fed last holds the button (RyReplay::Button bits).
    bool Holds(uint32_t button) const { return (held & button) != 0; }

private:
    // The pad's buttons and sticks that changed since the frame before, as button and axis
    // events.
    void FeedPad(const RyReplayInput& input);

    uint32_t held = 0;
    RyReplayInput pad;  // the pad of the frame fed last
    int wheelValue = 0;
};
