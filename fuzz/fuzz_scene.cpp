// Scene and prefab loading on hostile JSON, without a GL context (no model or picture can
// be found, so every class reads its settings and falls back where a file is missing). The
// input is a prefab file, the line "#SCENE#", then a scene file. Every "@P" in the scene
// text names the prefab file, so entries can use it ("Prefab":"@P"). Each entry goes through
// the same steps as SceneManager::LoadScene (class by name, prefab merge, Deserialize); then
// the editor reads the scene text and writes it back.
//
// The resource cache keeps every JSON document it read for the life of the process, so each
// run writes its prefab under a new name.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/FuzzTempDir.h"
#include "game/core/GameObject.h"
#include "game/core/Json.h"
#include "game/core/ObjectFactory.h"
#include "game/core/ResourceFactory.h"
#include "game/editor/SceneDocument.h"
#include "game/editor/SceneFileWriter.h"

namespace {

const char kSceneSeparator[] = "\n#SCENE#\n";

// Reads every value the way object settings are read; nothing here may throw or crash.
void Walk(const Json& value, int depth)
{
    if (depth > 64) {
        return;
    }
    (void)value.NumberValue();
    (void)value.IntValue();
    (void)value.BoolValue();
    (void)value.StringValue();
    (void)value[0];
    (void)value["Pos"];
    for (const Json& item : value.ArrayItems()) {
        Walk(item, depth + 1);
    }
    for (const auto& member : value.ObjectItems()) {
        Walk(member.second, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Nothing from the repository's data folder may be found: models and pictures would
    // need a GL context, and the run must depend on the input alone.
    if (chdir(FuzzTempDir().c_str()) != 0) {
        std::perror("chdir");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static unsigned long run = 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find(kSceneSeparator);
    const std::string prefabText = split == std::string::npos ? std::string() : input.substr(0, split);
    std::string sceneText = split == std::string::npos ? input : input.substr(split + sizeof(kSceneSeparator) - 1);

    const std::string prefabPath = FuzzTempDir() + "/prefab" + std::to_string(++run) + ".json";
    for (size_t at = sceneText.find("@P"); at != std::string::npos; at = sceneText.find("@P", at + prefabPath.size())) {
        sceneText.replace(at, 2, prefabPath);
    }
    if (!FuzzWriteFile(prefabPath, reinterpret_cast<const uint8_t*>(prefabText.data()), prefabText.size())) {
        return 0;
    }

    ResourceFactory& factory = ResourceFactory::GetInstance();
    const Json scene = Json::Parse(sceneText);
    Walk(scene, 0);
    (void)scene.Dump();
    for (const Json& entry : scene["GameObjects"].ArrayItems()) {
        const std::string className = entry["ClassName"].StringValue();
        Json merged = entry;
        factory.MergePrefab(merged);
        Walk(merged, 0);
        std::shared_ptr<GameObject> object = ObjectFactory::CreateObject(className);
        if (!object) {
            continue;
        }
        object->Deserialize(merged);
    }

    // The editor's reading of the same text, and its writing of it back.
    SceneDocument document;
    if (document.Parse(sceneText, "Fuzz.json") == SceneDocument::LoadResult::Read) {
        (void)SceneFileWriter::Text(document.ToSavedJson(), document.Layouts());
    }
    std::remove(prefabPath.c_str());
    return 0;
}
