#include "game/process/FrameTrace.h"

#include <map>

#include <nlohmann/json.hpp>

#include "game/characters/Player.h"
#include "game/core/GameObject.h"
#include "game/core/SceneManager.h"
#include "game/editor/EditorJson.h"

FrameTrace::~FrameTrace()
{
    Close();
}

std::string FrameTrace::Line(int frame)
{
    SceneManager& scene = SceneManager::GetInstance();

    std::map<std::string, int> counts;
    const Player* player = nullptr;
    for (const auto& object : scene.GetObjectList()) {
        if (!object->isAlive) {
            continue;
        }
        ++counts[object->ClassName()];
        if (player == nullptr) {
            player = dynamic_cast<const Player*>(object.get());
        }
    }

    // Keys in the order the format gives them.
    nlohmann::ordered_json line;
    line["frame"] = frame;
    line["scene"] = scene.GetScenePath();
    line["fade"] = EditorJson::Number(scene.GetFadeAlpha());
    line["objects"] = nlohmann::ordered_json::object();
    for (const auto& [name, count] : counts) {
        line["objects"][name] = count;
    }
    line["gameOver"] = scene.IsGameOver();
    line["gameClear"] = scene.IsGameClear();
    if (player != nullptr) {
        const Vector3 pos = player->worldMatrix.Translation();
        nlohmann::ordered_json info;
        info["pos"] = {EditorJson::Number(pos.x), EditorJson::Number(pos.y), EditorJson::Number(pos.z)};
        info["hp"] = player->hp;
        info["element"] = player->element;
        info["gauge"] = player->absorbCount;
        line["player"] = info;
    } else {
        line["player"] = nullptr;
    }
    // Names come from the code, paths from data files: anything not UTF-8 is replaced
    // rather than ending the run.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool FrameTrace::Open(const std::string& path, std::string& error)
{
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
    const std::string line = Line(frame) + "\n";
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
