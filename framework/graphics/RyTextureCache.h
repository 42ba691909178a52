#pragma once

#include <functional>
#include <memory>
#include <string>

class RyTexture;

// The one place through which models ask for their textures, keyed by path exactly as given.
// By default it loads and keeps textures itself; the game's resource cache installs its own
// lookup with SetProvider so that models and the rest of the game share one texture cache.
// Failed loads are not remembered: the next request tries the file again.
class RyTextureCache {
public:
    using Provider = std::function<std::shared_ptr<RyTexture>(const std::string& path)>;

    // The texture for path, or null when it cannot be loaded.
    static std::shared_ptr<RyTexture> Get(const std::string& path);
    // An empty provider goes back to the built-in cache.
    static void SetProvider(Provider provider);
    // Drops the built-in cache's textures (device shutdown, tests).
    static void Clear();
};
