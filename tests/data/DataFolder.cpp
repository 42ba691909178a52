// The data checks' readers: files and strict JSON as the game reads them, keys with the
// game's defaults, scene entries with their prefabs merged and the stage chain, model
// triangles in game space with a ray probe, and PNG sizes and WAV headers.
#include "tests/data/DataFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "framework/math/TriangleTests.h"

namespace datacheck {

namespace fs = std::filesystem;

// Resolves a path against the source root given by the CORVANE_SOURCE_DIR macro, so the checks
// work whatever the current directory is.
std::string Abs(const std::string& path)
{
    return std::string(CORVANE_SOURCE_DIR) + "/" + path;
}

bool FileExists(const std::string& path)
{
    // The error_code overload keeps a missing or unreadable path from throwing, and any error
    // reads as false.
    std::error_code ec;
    return fs::is_regular_file(Abs(path), ec);
}

std::vector<std::string> FilesUnder(const std::string& folder, const std::string& suffix)
{
    std::vector<std::string> files;
    std::error_code ec;
    const fs::path root(std::string(CORVANE_SOURCE_DIR));
    // Iteration ends on the first filesystem error and keeps what it has gathered so far; a
    // missing folder yields an empty list.
    for (fs::recursive_directory_iterator it(Abs(folder), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) {
            continue;
        }
        // Names come back relative to the source root with forward slashes, the form that Abs and
        // the other readers take.
        std::string name = it->path().lexically_relative(root).generic_string();
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            files.push_back(name);
        }
    }
    // Sorted so that the order does not depend on how the directory happens to be listed.
    std::sort(files.begin(), files.end());
    return files;
}

namespace {

bool ReadBytes(const std::string& path, std::string& bytes)
{
    std::ifstream in(Abs(path), std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    bytes = text.str();
    return true;
}

}  // namespace

Json ReadJson(const std::string& path, std::string* error)
{
    std::string bytes;
    if (!ReadBytes(path, bytes)) {
        if (error)
            *error = "cannot open " + path;
        return Json();
    }
    try {
        // Exceptions are on and comments off, so a comment in a data file is a parse error; any
        // failure returns a null Json and puts the reason in error when one is given.
        return Json::parse(bytes, nullptr, true, false);
    } catch (const Json::parse_error& e) {
        if (error)
            *error = path + ": " + e.what();
        return Json();
    }
}

bool Has(const Json& object, const char* key)
{
    // A key set to null counts as absent, so every reader below falls back for it.
    return object.is_object() && object.contains(key) && !object.at(key).is_null();
}

double Number(const Json& object, const char* key, double fallback)
{
    return Has(object, key) && object.at(key).is_number() ? object.at(key).get<double>() : fallback;
}

int Integer(const Json& object, const char* key, int fallback)
{
    // Read as a double and then truncated toward zero, so 2.9 gives 2 and -2.9 gives -2; a value
    // that is not a number gives fallback.
    return Has(object, key) && object.at(key).is_number() ? static_cast<int>(object.at(key).get<double>()) : fallback;
}

std::string Text(const Json& object, const char* key)
{
    // Anything but a string, a number included, reads as the empty string.
    return Has(object, key) && object.at(key).is_string() ? object.at(key).get<std::string>() : std::string();
}

namespace {

bool Triple(const Json& object, const char* key, Vector3& out)
{
    // Needs exactly three numbers; on any mismatch out is left as it was.
    if (!Has(object, key) || !object.at(key).is_array() || object.at(key).size() != 3) {
        return false;
    }
    const Json& a = object.at(key);
    for (int i = 0; i < 3; ++i) {
        if (!a[i].is_number()) {
            return false;
        }
    }
    out = Vector3(a[0].get<float>(), a[1].get<float>(), a[2].get<float>());
    return true;
}

}  // namespace

Vector3 Position(const Json& object)
{
    Vector3 p;
    // Without a valid Pos the default-constructed vector is returned.
    Triple(object, "Pos", p);
    return p;
}

Matrix WorldMatrix(const Json& object)
{
    // π / 180, converting the degrees stored in Rot.
    const float toRadians = 0.017453292f;
    // Each part that is missing or malformed keeps its default-constructed matrix.
    Matrix s, r, t;
    Vector3 v;
    if (Triple(object, "Pos", v))
        t = Matrix::Translation(v);
    if (Triple(object, "Rot", v)) {
        // Turns apply about X first, then Y, then Z.
        r = Matrix::RotationX(v.x * toRadians) * Matrix::RotationY(v.y * toRadians) *
            Matrix::RotationZ(v.z * toRadians);
    }
    if (Triple(object, "Scale", v))
        s = Matrix::Scale(v);
    return s * r * t;
}

Json MergePrefab(const Json& entry)
{
    // An entry without a Prefab, or whose prefab file is missing or is not an object, comes back
    // unchanged.
    const std::string prefabPath = Text(entry, "Prefab");
    if (prefabPath.empty()) {
        return entry;
    }
    Json prefab = ReadJson(prefabPath);
    if (!prefab.is_object()) {
        return entry;
    }
    Json merged = prefab;
    // Entry keys overwrite the prefab's at the top level only, so a nested value in the entry
    // replaces the prefab's value whole; an entry's Pos, for example, replaces the prefab's Pos.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        merged[it.key()] = it.value();
    }
    return merged;
}

Scene LoadScene(const std::string& path)
{
    Scene scene;
    scene.path = path;
    Json file = ReadJson(path);
    // A missing or non-array GameObjects, including the null Json from an unreadable file, gives a
    // scene with no entries.
    if (Has(file, "GameObjects") && file.at("GameObjects").is_array()) {
        for (const Json& entry : file.at("GameObjects")) {
            scene.entries.push_back(MergePrefab(entry));
        }
    }
    return scene;
}

// Returns the stages in play order without Title, or the stages found so far on a break or loop.
// error must be non-null, since both failure paths write through it.
std::vector<std::string> StageChain(std::string* error)
{
    const std::string title = "Data/Json/Scene/Title.json";
    std::vector<std::string> stages;
    std::string next;
    // If there are several TitleGameProcess entries, the last one's nextScene wins; the same holds
    // for ActionGameProcess below.
    for (const Json& entry : LoadScene(title).entries) {
        if (Text(entry, "ClassName") == "TitleGameProcess")
            next = Text(entry, "nextScene");
    }
    // For example, Title → A → B → Title returns [A, B], while a scene that names a stage already
    // listed stops with a loop error.
    while (next != title) {
        if (next.empty() || !FileExists(next)) {
            *error = "the chain of \"nextScene\" breaks at \"" + next + "\"";
            return stages;
        }
        if (std::find(stages.begin(), stages.end(), next) != stages.end()) {
            *error = "the chain of \"nextScene\" loops at " + next;
            return stages;
        }
        stages.push_back(next);
        std::string following;
        for (const Json& entry : LoadScene(next).entries) {
            if (Text(entry, "ClassName") == "ActionGameProcess")
                following = Text(entry, "nextScene");
        }
        next = following;
    }
    return stages;
}

std::shared_ptr<RyGLTFModel> LoadModel(const std::string& path)
{
    // Results live for the whole run, failed loads included as null, so each path is read from
    // disk at most once.
    static std::map<std::string, std::shared_ptr<RyGLTFModel>> cache;
    auto found = cache.find(path);
    if (found != cache.end()) {
        return found->second;
    }
    std::shared_ptr<RyGLTFModel> model = FileExists(path) ? RyLoadGLTFModel(Abs(path)) : nullptr;
    cache[path] = model;
    return model;
}

void AppendTriangles(const RyGLTFModel& model, const Matrix& world, std::vector<Triangle>& out)
{
    for (const RyGLTFNode& node : model.Nodes) {
        if (!node.IsMesh) {
            continue;
        }
        // The node's own transform applies first, then the placement in the world.
        const Matrix m = node.LocalTransform * world;
        const std::vector<RyMeshVertex>& v = node.Mesh.Vertices;
        for (const RyMeshFace& f : node.Mesh.Faces) {
            // Faces whose indices point past the vertex list are skipped instead of read.
            if (f.Index[0] >= v.size() || f.Index[1] >= v.size() || f.Index[2] >= v.size()) {
                continue;
            }
            out.push_back({Vector3::Transform(v[f.Index[0]].Pos, m), Vector3::Transform(v[f.Index[1]].Pos, m),
                           Vector3::Transform(v[f.Index[2]].Pos, m)});
        }
    }
}

float DistanceAlong(const std::vector<Triangle>& triangles, const Vector3& origin, const Vector3& direction)
{
    // -1 means that no triangle was hit; otherwise the smallest hit distance wins.
    float best = -1.0f;
    for (const Triangle& t : triangles) {
        float d = 0.0f;
        if (TriangleTests::Intersects(origin, direction, t.a, t.b, t.c, d) && (best < 0.0f || d < best)) {
            best = d;
        }
    }
    return best;
}

bool PngSize(const std::string& path, int& width, int& height)
{
    std::ifstream in(Abs(path), std::ios::binary);
    // 24 bytes reach the end of the IHDR height: the signature is at 0, the chunk length at 8, the
    // type at 12, the width at 16 and the height at 20.
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return false;
    }
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(header, signature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) {
        return false;
    }
    // Big-endian, so the bytes 00 00 01 00 give 256.
    auto be32 = [&](int at) {
        return static_cast<int>((uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) |
                                (uint32_t(header[at + 2]) << 8) | uint32_t(header[at + 3]));
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

// error must be non-null, since every failure path writes through it.
bool ReadWav(const std::string& path, WavInfo& info, std::string* error)
{
    std::string bytes;
    if (!ReadBytes(path, bytes)) {
        *error = "cannot open";
        return false;
    }
    // Reads size bytes starting at at, least significant first, so 44 AC 00 00 gives 44100.
    auto le = [&](size_t at, int size) {
        uint32_t v = 0;
        for (int i = size - 1; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        *error = "no RIFF/WAVE header";
        return false;
    }
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = le(at + 4, 4);
        const size_t body = at + 8;
        // A chunk whose declared size runs beyond the file is rejected before any of its fields
        // are read.
        if (body + size > bytes.size()) {
            *error = "chunk \"" + id + "\" runs past the end of the file";
            return false;
        }
        // Only the first 16 bytes of fmt are used: format at 0, channels at 2, sample rate at 4
        // and bits per sample at 14. A later fmt chunk overwrites an earlier one.
        if (id == "fmt " && size >= 16) {
            info.format = static_cast<int>(le(body, 2));
            info.channels = static_cast<int>(le(body + 2, 2));
            info.sampleRate = static_cast<int>(le(body + 4, 4));
            info.bitsPerSample = static_cast<int>(le(body + 14, 2));
            haveFormat = true;
        } else if (id == "data") {
            // The first data chunk ends the scan, so a usable fmt must come before it.
            if (!haveFormat || info.channels <= 0 || info.sampleRate <= 0 || info.bitsPerSample <= 0) {
                *error = "data before a usable fmt chunk";
                return false;
            }
            const double frameBytes = info.channels * (info.bitsPerSample / 8.0);
            // Duration is bytes over bytes per frame over rate: 176400 bytes of 16-bit stereo at
            // 44100 Hz gives 176400 / 4 / 44100 = 1 second.
            info.seconds = size / frameBytes / info.sampleRate;
            return true;
        }
        // Chunks are padded to an even length, so a 3-byte body puts the next chunk 4 bytes
        // further on.
        at = body + size + (size & 1);
    }
    *error = "no data chunk";
    return false;
}

}  // namespace datacheck
