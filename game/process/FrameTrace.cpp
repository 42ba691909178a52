/*
 * Writes one JSON line per frame describing the scene, for checking scripted runs. Line counts the
 * live objects by class and reads the first live Player from the scene manager. StateHash folds
 * every object and the random state into one number. Open, Write and Close manage the file the
 * lines go to, and Write does nothing until Open succeeds.
 */
#include "game/process/FrameTrace.h"

#include <map>

#include <nlohmann/json.hpp>

#include "game/characters/Player.h"
#include "game/core/GameObject.h"
#include "game/core/Json.h"
#include "game/core/SceneManager.h"
#include "framework/platform/RyRandom.h"

FrameTrace::~FrameTrace()
{
    Close();
}

namespace {
struct Fnv1a {
    // This is the 64-bit FNV-1a starting value; each byte is xored in and then multiplied by the
    // FNV prime.
    uint64_t value = 14695981039346656037ull;
    void Add(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value = (value ^ bytes[i]) * 1099511628211ull;
        }
    }
    template <typename T>
    void Add(const T& v)
    {
        // Hashes the value's raw bytes, so floats count by bit pattern and 0.0 and -0.0 give
        // different hashes.
        Add(&v, sizeof(v));
    }
};
}  // namespace

uint64_t FrameTrace::StateHash()
{
    Fnv1a hash;
    // Dead objects are hashed too, in list order, so two runs match only with the same objects in
    // the same order.
    for (const auto& object : SceneManager::GetInstance().GetObjectList()) {
        const std::string name = object->ClassName();
        hash.Add(name.data(), name.size());
        hash.Add(object->isAlive);
        hash.Add(object->isActive);
        hash.Add(object->tag);
        hash.Add(object->element);
        hash.Add(object->hp);
        hash.Add(object->worldMatrix.m);
        hash.Add(object->collisionCenter.x);
        hash.Add(object->collisionCenter.y);
        hash.Add(object->collisionCenter.z);
    }
    // The generator's state goes in last, so a run that drew a different number of randoms differs
    // even when its objects are identical.
    hash.Add(RyRandState());
    return hash.value;
}

std::string FrameTrace::Line(int frame, bool withStateHash)
{
    const SceneManager& scene = SceneManager::GetInstance();

    // A std::map keeps class names sorted, which fixes the key order of "objects".
    std::map<std::string, int> counts;
    const Player* player = nullptr;
    for (const auto& object : scene.GetObjectList()) {
        if (!object->isAlive) {
            continue;
        }
        ++counts[object->ClassName()];
        // Only the first live Player is reported; later ones are counted but otherwise ignored.
        if (player == nullptr) {
            player = dynamic_cast<const Player*>(object.get());
        }
    }

    // Keys in the order the format gives them.
    nlohmann::ordered_json line;
    line["frame"] = frame;
    line["scene"] = scene.GetScenePath();
    line["fade"] = Json::Number(scene.GetFadeAlpha());
    line["objects"] = nlohmann::ordered_json::object();
    for (const auto& [name, count] : counts) {
        line["objects"][name] = count;
    }
    line["gameOver"] = scene.IsGameOver();
    line["gameClear"] = scene.IsGameClear();
    line["paused"] = scene.IsPaused();
    line["editor"] = scene.IsDebugMode();
    if (player != nullptr) {
        const Vector3 pos = player->worldMatrix.Translation();
        nlohmann::ordered_json info;
        info["pos"] = {Json::Number(pos.x), Json::Number(pos.y), Json::Number(pos.z)};
        info["hp"] = player->hp;
        info["element"] = player->element;
        info["gauge"] = player->absorbCount;
        line["player"] = info;
    } else {
        line["player"] = nullptr;
    }
    if (withStateHash) {
        // Sixteen hex digits plus the terminating null; %016llx pads with zeros so every hash has
        // the same width.
        char hex[17];
        std::snprintf(hex, sizeof(hex), "%016llx", static_cast<unsigned long long>(StateHash()));
        line["state"] = hex;
    }
    // Names come from the code, paths from data files: anything not UTF-8 is replaced
    // rather than ending the run.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool FrameTrace::Open(const std::string& path, std::string& error)
{
    // Closing first means reopening never leaves the previous file open.
    Close();
    file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        error = "cannot write the trace file \"" + path + "\"";
        return false;
    }
    return true;
}

void FrameTrace::Write(int frame)
{
    if (file == nullptr) {
        return;
    }
    const std::string line = Line(frame, stateHash) + "\n";
    std::fputs(line.c_str(), file);
    std::fflush(file);
}

void FrameTrace::Close()
{
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
}
