/*
 * Keeps one process-wide state, made on first use, holding an optional provider and a
 * path-to-texture map. Get sends every request to the provider when one is set, and otherwise
 * serves the texture from the map or loads it into the map.
 */
#include "framework/graphics/RyTextureCache.h"

#include <unordered_map>

#include "framework/graphics/RyTexture.h"

namespace {

struct CacheState {
    RyTextureCache::Provider provider;
    std::unordered_map<std::string, std::shared_ptr<RyTexture>> textures;
};

CacheState& State()
{
    static CacheState state;
    return state;
}

}  // namespace

std::shared_ptr<RyTexture> RyTextureCache::Get(const std::string& path)
{
    CacheState& state = State();
    // While a provider is installed, the built-in map is neither read nor filled, so the textures
    // it already holds stay until Clear.
    if (state.provider) {
        return state.provider(path);
    }
    auto found = state.textures.find(path);
    if (found != state.textures.end()) {
        return found->second;
    }
    auto texture = std::make_shared<RyTexture>();
    if (!texture->Load(path)) {
        return nullptr;
    }
    // Only a texture whose Load succeeded is stored under its path.
    state.textures.emplace(path, texture);
    return texture;
}

void RyTextureCache::SetProvider(Provider provider)
{
    State().provider = std::move(provider);
}

void RyTextureCache::Clear()
{
    State().textures.clear();
}
