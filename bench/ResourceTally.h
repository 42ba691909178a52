#pragma once

#include <cstddef>
#include <map>
#include <memory>

class RyTexture;
class SoundEffect;

// Counts the textures models take from the texture cache and the sounds the audio system
// loads, for as long as they live. It puts itself between those two hooks and the resource
// factory (everything is still passed on to the factory), so it must be installed before the
// preloads to see them. The game's own direct requests to the factory are not seen.
class ResourceTally {
public:
    ResourceTally() = default;
    ~ResourceTally();
    ResourceTally(const ResourceTally&) = delete;
    ResourceTally& operator=(const ResourceTally&) = delete;

    void Install();
    size_t LiveTextures() const;
    size_t LiveSounds() const;

private:
    bool installed = false;
    std::map<const RyTexture*, std::weak_ptr<RyTexture>> textures;
    std::map<const SoundEffect*, std::weak_ptr<SoundEffect>> sounds;
};
