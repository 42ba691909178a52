#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "game/core/Json.h"

class RyModel;
class RyTexture;
class SoundEffect;

// The process-wide cache of everything read from the data folder: models, textures, JSON
// documents and sounds, each keyed by its path exactly as written (no normalisation, so
// "a//b" and "a/b" are two entries). A file is read once and shared until the process ends;
// a load that fails is not remembered, so the next request tries the file again.
//
// Models ask for their textures, and the audio system for its sounds, through this cache as
// well: creating the factory installs it as their loader.
class ResourceFactory {
public:
    static ResourceFactory& GetInstance();

    // Null when the file cannot be loaded.
    std::shared_ptr<RyModel> GetModel(const std::string& path);
    std::shared_ptr<RyTexture> GetTexture(const std::string& path);
    std::shared_ptr<SoundEffect> GetSound(const std::string& path);
    // Null when the file cannot be opened or is not valid JSON (comments are not allowed).
    Json GetJson(const std::string& path);

    // The prefab rule for one scene entry: when the entry's "Prefab" names a readable JSON
    // file, the entry becomes that file's top-level members overlaid with the entry's own
    // (the entry wins, whole values replace whole values). Otherwise it stays as it is.
    void MergePrefab(Json& entry);

    ResourceFactory(const ResourceFactory&) = delete;
    ResourceFactory& operator=(const ResourceFactory&) = delete;

private:
    ResourceFactory();
    ~ResourceFactory();

    std::unordered_map<std::string, std::shared_ptr<RyModel>> models;
    std::unordered_map<std::string, std::shared_ptr<RyTexture>> textures;
    std::unordered_map<std::string, Json> jsons;
    std::unordered_map<std::string, std::shared_ptr<SoundEffect>> sounds;
};
