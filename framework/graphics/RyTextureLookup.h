#pragma once

#include <functional>
#include <memory>
#include <string>

class RyTexture;

// How graphics code that names texture files (a model's materials, the lit shader's dissolve
// picture) gets them: the path goes in, the shared texture, or null when there is none, comes
// out. The graphics code keeps no textures of its own; whoever owns the texture cache hands
// its look-up down (the application at start-up, the game's resource cache for its models).
using RyTextureLookup = std::function<std::shared_ptr<RyTexture>(const std::string& path)>;
