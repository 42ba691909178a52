#pragma once

// Angles are degrees in data files and the editor, radians in code.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
