#pragma once

#include <cstdint>

#include "framework/platform/RyPadCodes.h"

union SDL_Event;
struct _SDL_GameController;

// The gamepad the player uses: the first game controller connected, taken over by the next
// one when it is unplugged. Fed by the window's events like the key table (RyKeyState): each
// button has a "down" state and a "pressed" latch set by every press and cleared by the next
// query, so a press and release between two frames is still seen once; sticks and triggers
// keep the last value reported. SDL's game-controller subsystem must be running for devices
// to arrive (their "added" events come when it starts and at every plug-in).
//
// While a script drives the game, the pad is the script's: events from real devices are
// ignored and the script's own events (which = kScriptedInstance) take their place, so
// everything above this layer sees a replayed button exactly as a real one.
class RyGamepad {
public:
    // The device number a script's events carry.
    static constexpr int kScriptedInstance = -2;

    static RyGamepad& GetInstance();

    // Device added / removed, button and axis events; every other event is ignored.
    void HandleEvent(const SDL_Event& event);
    // Whether there is a pad (the script's counts while scripted).
    bool IsConnected() const;
    // DownBit when held now, PressedBit when pressed since the previous query (RyKey's bits);
    // clears the latch. Codes outside the range read 0.
    unsigned short QueryButton(int button);
    // -1..1 for sticks (x right, y down), 0..1 for triggers; 0 for codes outside the range.
    float Axis(int axis) const;
    // Forgets every button, latch and axis value (not the device).
    void Reset();
    // Scripted: see the class comment. Either way the state starts empty.
    void SetScripted(bool value);
    bool IsScripted() const { return scripted; }
    // Shakes the pad at strength 0..1 for the time given. False when there is no real pad
    // (or a script drives it) or the pad cannot rumble.
    bool Rumble(float strength, int milliseconds);
    // Lets go of the device (shut-down). Safe to call more than once.
    void Close();

private:
    void OpenFirstConnected();
    void Open(int deviceIndex);
    // Empty, then (not scripted, with a device) the buttons and axes the device holds now:
    // only changes arrive as events.
    void TakeDeviceState();

    _SDL_GameController* controller = nullptr;
    int instance = -1;  // the open device's number; kScriptedInstance while scripted
    bool scripted = false;
    bool down[RyPad::kButtonCount] = {};
    bool pressed[RyPad::kButtonCount] = {};
    int16_t axes[RyPad::kAxisCount] = {};
};
