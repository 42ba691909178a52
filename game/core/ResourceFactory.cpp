#include "game/core/ResourceFactory.h"

#include <cstdio>

#include "framework/audio/RyAudioSystem.h"
#include "framework/audio/SoundEffect.h"
#include "framework/graphics/RyModel.h"
#include "framework/graphics/RyTexture.h"
#include "framework/graphics/RyTextureCache.h"

namespace {

// C stdio rather than a stream: a stream's read of a folder throws instead of failing.
bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char chunk[4096];
    size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
        text.append(chunk, count);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

}  // namespace

ResourceFactory& ResourceFactory::GetInstance()
{
    static ResourceFactory instance;
    return instance;
}

ResourceFactory::ResourceFactory()
{
    // Both loaders are reached here first, so they are destroyed after this factory and the
    // destructor can still take the hooks back out.
    RyTextureCache::SetProvider([](const std::string& path) { return GetInstance().GetTexture(path); });
    RyAudioSystem::GetInstance().SetSoundLoader([](const std::string& path) { return GetInstance().GetSound(path); });
}

ResourceFactory::~ResourceFactory()
{
    RyTextureCache::SetProvider(nullptr);
    RyAudioSystem::GetInstance().SetSoundLoader(nullptr);
}

std::shared_ptr<RyModel> ResourceFactory::GetModel(const std::string& path)
{
    if (path.empty()) {
        return nullptr;  // names no file; not asking the loader spares its error message
    }
    auto found = models.find(path);
    if (found != models.end()) {
        return found->second;
    }
    auto model = std::make_shared<RyModel>();
    if (!model->Load(path)) {
        return nullptr;
    }
    models.emplace(path, model);
    return model;
}

std::shared_ptr<RyTexture> ResourceFactory::GetTexture(const std::string& path)
{
    if (path.empty()) {
        return nullptr;
    }
    auto found = textures.find(path);
    if (found != textures.end()) {
        return found->second;
    }
    auto texture = std::make_shared<RyTexture>();
    if (!texture->Load(path, false, false, true)) {
        return nullptr;
    }
    textures.emplace(path, texture);
    return texture;
}

std::shared_ptr<SoundEffect> ResourceFactory::GetSound(const std::string& path)
{
    if (path.empty()) {
        return nullptr;
    }
    auto found = sounds.find(path);
    if (found != sounds.end()) {
        return found->second;
    }
    auto sound = std::make_shared<SoundEffect>();
    if (!sound->Load(path)) {
        return nullptr;
    }
    sounds.emplace(path, sound);
    return sound;
}

Json ResourceFactory::GetJson(const std::string& path)
{
    if (path.empty()) {
        return Json();
    }
    auto found = jsons.find(path);
    if (found != jsons.end()) {
        return found->second;
    }
    std::string text;
    if (!ReadWholeFile(path, text)) {
        return Json();
    }
    Json document = Json::Parse(text);
    if (document.IsNull()) {
        return document;
    }
    jsons.emplace(path, document);
    return document;
}

void ResourceFactory::MergePrefab(Json& entry)
{
    const std::string prefabPath = entry["Prefab"].StringValue();
    if (prefabPath.empty()) {
        return;
    }
    const Json prefab = GetJson(prefabPath);
    if (prefab.IsNull()) {
        return;
    }
    // A prefab that is not an object has no members to lend: the entry alone is left.
    Json::Object merged = prefab.ObjectItems();
    for (const auto& member : entry.ObjectItems()) {
        merged[member.first] = member.second;
    }
    entry = Json(merged);
}
