#pragma once

// Reading the generated data folder for the data checks: JSON with the game's prefab rule,
// scene chains, model triangles in game space, PNG sizes and WAV headers. The entry readers
// and the model geometry are the editor's (EntryValues, StageGeometry), which its stage
// rules use as well.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/RyGLTFLoader.h"
#include "framework/math/Matrix.h"
#include "framework/math/Vector3.h"
#include "game/editor/EntryValues.h"
#include "game/editor/StageGeometry.h"
#include "game/editor/StageRules.h"

namespace datacheck {

using Json = nlohmann::json;

// Tag bits as the game reads them.
enum Tag : int {
    TagCharacter = 0x01,
    TagPlayer = 0x02,
    TagStageObject = 0x04,
    TagAttackHit = 0x08,
    TagLift = 0x10,
    TagInvincible = 0x20,
    TagElementArea = 0x40,
    TagShield = 0x80,
};

// "Data/..." paths are relative to the repository root, where the game runs.
std::string Abs(const std::string& path);
bool FileExists(const std::string& path);
// Every file below `folder` (relative, sorted) whose name ends in `suffix`.
std::vector<std::string> FilesUnder(const std::string& folder, const std::string& suffix);

// Strict JSON as the game parses it (no comments, no trailing commas). On failure the result
// is discarded and `error` says why.
Json ReadJson(const std::string& path, std::string* error = nullptr);

// Key readers with the game's defaults for absent keys.
inline bool Has(const Json& object, const char* key)
{
    return EntryValues::Has(object, key);
}
inline double Number(const Json& object, const char* key, double fallback = 0.0)
{
    return EntryValues::Number(object, key, fallback);
}
inline int Integer(const Json& object, const char* key, int fallback = 0)
{
    return EntryValues::Integer(object, key, fallback);
}
inline std::string Text(const Json& object, const char* key)
{
    return EntryValues::Text(object, key);
}
// "Pos" as a vector; (0, 0, 0) unless it is exactly three numbers.
inline Vector3 Position(const Json& object)
{
    return EntryValues::Position(object);
}
// Scale x Rot (X, then Y, then Z, degrees) x Pos, as the game builds an object's matrix.
inline Matrix WorldMatrix(const Json& object)
{
    return EntryValues::WorldMatrix(object);
}
inline std::string Describe(const Vector3& v)
{
    return EntryValues::Describe(v);
}
// The stage rules, reading the source tree's data folder.
const StageRules& Rules();

// The scene entry with its prefab's keys as defaults (shallow merge, the entry wins).
Json MergePrefab(const Json& entry);

struct Scene {
    std::string path;
    std::vector<Json> entries;  // merged, in file order
};
Scene LoadScene(const std::string& path);

// Follows "nextScene" from the title: the stage scenes in play order. Stops at the first
// scene that leads back to the title; `error` is set when the chain breaks or loops.
std::vector<std::string> StageChain(std::string* error);

// Model loading (cached per path; "Data/..." paths) and the model geometry.
inline std::shared_ptr<RyGLTFModel> LoadModel(const std::string& path)
{
    return FileExists(path) ? StageGeometry::LoadModel(Abs(path)) : nullptr;
}
using Triangle = StageGeometry::Triangle;
// The triangles of every mesh node, placed by node transform x world.
inline void AppendTriangles(const RyGLTFModel& model, const Matrix& world, std::vector<Triangle>& out)
{
    StageGeometry::AppendTriangles(model, world, out);
}
// Distance from `origin` along `direction` (unit) to the nearest triangle, or a negative value
// when none lies that way.
inline float DistanceAlong(const std::vector<Triangle>& triangles, const Vector3& origin, const Vector3& direction)
{
    return StageGeometry::DistanceAlong(triangles, origin, direction);
}
inline float DistanceDown(const std::vector<Triangle>& triangles, const Vector3& origin)
{
    return StageGeometry::DistanceDown(triangles, origin);
}

// Width and height from a PNG header; false when the file is no PNG.
bool PngSize(const std::string& path, int& width, int& height);

struct WavInfo {
    int format = 0;  // 1 = PCM
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    double seconds = 0.0;
};
bool ReadWav(const std::string& path, WavInfo& info, std::string* error);

}  // namespace datacheck
