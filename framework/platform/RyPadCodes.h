#pragma once

// The gamepad's buttons and axes as the frame's input (RyInputSnapshot) names them: a pad
// laid out as the common twin-stick controller, in the order SDL's game-controller layer
// numbers them (RyGamepad checks that they agree).
namespace RyPad {
constexpr int A = 0;  // bottom face button
constexpr int B = 1;  // right
constexpr int X = 2;  // left
constexpr int Y = 3;  // top
constexpr int Back = 4;
constexpr int Guide = 5;
constexpr int Start = 6;
constexpr int LeftStick = 7;  // the sticks pressed in
constexpr int RightStick = 8;
constexpr int LeftShoulder = 9;    // LB
constexpr int RightShoulder = 10;  // RB
constexpr int DpadUp = 11;
constexpr int DpadDown = 12;
constexpr int DpadLeft = 13;
constexpr int DpadRight = 14;
constexpr int kButtonCount = 21;  // the rest: share button, paddles, touchpad

// Sticks read -1..1 with x right and y down; triggers (LT, RT) read 0 at rest to 1.
constexpr int LeftX = 0;
constexpr int LeftY = 1;
constexpr int RightX = 2;
constexpr int RightY = 3;
constexpr int LeftTrigger = 4;
constexpr int RightTrigger = 5;
constexpr int kAxisCount = 6;
}  // namespace RyPad
