#include "bench/ResourceTally.h"

#include <string>

#include "framework/audio/RyAudioSystem.h"
#include "framework/audio/SoundEffect.h"
#include "framework/graphics/RyTexture.h"
#include "framework/graphics/RyTextureCache.h"
#include "game/core/ResourceFactory.h"

namespace {

template <typename T>
size_t CountAlive(const std::map<const T*, std::weak_ptr<T>>& seen)
{
    size_t alive = 0;
    for (const auto& entry : seen) {
        alive += entry.second.expired() ? 0 : 1;
    }
    return alive;
}

// The hooks exactly as the factory sets them.
void RestoreFactoryHooks()
{
    RyTextureCache::SetProvider(
        [](const std::string& path) { return ResourceFactory::GetInstance().GetTexture(path); });
    RyAudioSystem::GetInstance().SetSoundLoader(
        [](const std::string& path) { return ResourceFactory::GetInstance().GetSound(path); });
}

}  // namespace

void ResourceTally::Install()
{
    // The factory sets its hooks when it is made: make it first, then step in front of it.
    ResourceFactory::GetInstance();
    RyTextureCache::SetProvider([this](const std::string& path) {
        std::shared_ptr<RyTexture> texture = ResourceFactory::GetInstance().GetTexture(path);
        if (texture) {
            textures[texture.get()] = texture;
        }
        return texture;
    });
    RyAudioSystem::GetInstance().SetSoundLoader([this](const std::string& path) {
        std::shared_ptr<SoundEffect> sound = ResourceFactory::GetInstance().GetSound(path);
        if (sound) {
            sounds[sound.get()] = sound;
        }
        return sound;
    });
    installed = true;
}

ResourceTally::~ResourceTally()
{
    if (installed) {
        RestoreFactoryHooks();
    }
}

size_t ResourceTally::LiveTextures() const
{
    return CountAlive(textures);
}

size_t ResourceTally::LiveSounds() const
{
    return CountAlive(sounds);
}
