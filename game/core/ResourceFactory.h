#pragma once

#include <memory>
#include <string>

#include "framework/graphics/RyTextureLookup.h"
#include "framework/resource/RyResourceCache.h"
#include "game/core/Json.h"

class RyModel;
class RyTexture;

// The game's cache of the models, textures and JSON documents it reads from the data folder,
// each kept under its path exactly as written and shared until the process ends (see
// RyResourceCache). Sounds are the audio system's own (RyAudioSystem plays them by path).
//
// The models it loads take their textures from its texture cache; the application hands the
// same look-up to the shaders at start-up (TextureLookup).
class ResourceFactory {
public:
    static ResourceFactory& GetInstance();

    // Null when the file cannot be loaded.
    std::shared_ptr<RyModel> GetModel(const std::string& path);
    std::shared_ptr<RyTexture> GetTexture(const std::string& path);
    // Null when the file cannot be opened or is not valid JSON (comments are not allowed).
    Json GetJson(const std::string& path);
    // After the file at path was written: the next GetJson reads it again.
    void ForgetJson(const std::string& path) { jsons.Remove(path); }
    // GetTexture as a function, for graphics code that names texture files.
    RyTextureLookup TextureLookup() { return textures.Lookup(); }

    // The prefab rule for one scene entry: when the entry's "Prefab" names a readable JSON
    // file, the entry becomes that file's top-level members overlaid with the entry's own
    // (the entry wins, whole values replace whole values). Otherwise it stays as it is.
    void MergePrefab(Json& entry);

    // What is kept (the benchmark's soak counts it).
    const RyResourceCache<RyModel>& Models() const { return models; }
    const RyResourceCache<RyTexture>& Textures() const { return textures; }

    ResourceFactory(const ResourceFactory&) = delete;
    ResourceFactory& operator=(const ResourceFactory&) = delete;

private:
    ResourceFactory();
    ~ResourceFactory();

    RyResourceCache<RyTexture> textures;
    RyResourceCache<RyModel> models;
    RyResourceCache<Json> jsons;
};
