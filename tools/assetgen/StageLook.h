#pragma once

#include <string>

// Writes the tile pictures of the six stage materials (FloorLight.png ... TrimViolet.png) and
// the stage's own sky (Sky.gltf, Sky.png) into the stage folder, in the look of stage 1, 2 or
// 3, so that the three stages are told apart at a glance:
//   1  a Light sanctum at dawn: ivory flagstones with gold joints, white running-bond walls,
//      a pale gold sky;
//   2  floating isles at dusk: sand and slate tiles with inlaid diamonds, rough ashlar rock,
//      an amber horizon under a violet sky;
//   3  a Dark citadel at night: obsidian slabs with magenta circuit lines, panelled walls with
//      glowing seams, a magenta horizon under a black sky.
// Returns false when a file could not be written.
bool WriteStageLook(const std::string& folder, int stage);
