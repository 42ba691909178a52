#pragma once

#include <string>
#include <vector>

// The application icon in the sizes desktops ask for (16 to 512 pixels square).
const std::vector<int>& IconSizes();

// Writes iconDir/<N>x<N>/apps/corvane.png for every size: a rounded square cut from the
// title art around the eclipse, drawn at each size from the art itself rather than scaled
// from one picture, so that every size stays sharp. False when a file could not be written.
bool WriteIcons(const std::string& iconDir);
