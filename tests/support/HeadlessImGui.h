#pragma once

namespace support {

// An ImGui context without back ends, as the editor's tests drive it: a 1280x720 frame at 60
// frames a second, the default font built, nothing written to an ini file.
void CreateHeadlessImGui();

}  // namespace support
