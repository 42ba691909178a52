#include "game/core/ResourceFactory.h"

#include <cstdio>

#include "framework/graphics/RyModel.h"
#include "framework/graphics/RyTexture.h"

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

// A document that does not parse is not kept, so a repaired file is read on the next request.
std::shared_ptr<Json> ReadJson(const std::string& path)
{
    std::string text;
    if (!ReadWholeFile(path, text)) {
        return nullptr;
    }
    Json document = Json::Parse(text);
    if (document.IsNull()) {
        return nullptr;
    }
    return std::make_shared<Json>(std::move(document));
}

}  // namespace

ResourceFactory& ResourceFactory::GetInstance()
{
    static ResourceFactory instance;
    return instance;
}

ResourceFactory::ResourceFactory()
    : models([this](const std::string& path) -> std::shared_ptr<RyModel> {
          auto model = std::make_shared<RyModel>();
          if (!model->Load(path, TextureLookup())) {
              return nullptr;
          }
          return model;
      }),
      jsons(&ReadJson)
{
}

ResourceFactory::~ResourceFactory() = default;

std::shared_ptr<RyModel> ResourceFactory::GetModel(const std::string& path)
{
    return models.Get(path);
}

std::shared_ptr<RyTexture> ResourceFactory::GetTexture(const std::string& path)
{
    return textures.Get(path);
}

Json ResourceFactory::GetJson(const std::string& path)
{
    const std::shared_ptr<Json> document = jsons.Get(path);
    return document ? *document : Json();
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
