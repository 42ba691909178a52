#include "BulletTestSupport.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/platform/RyRandom.h"

ScratchFolder::ScratchFolder()
{
    char pattern[] = "/tmp/corvane-bullets-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path = made;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string ScratchFolder::Write(const std::string& name, const std::string& text) const
{
    const std::string file = File(name);
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

std::string WriteFloorModel(const ScratchFolder& folder, const std::string& name, float size)
{
    const float s = size;
    const float positions[] = {-s, 0, -s, s, 0, -s, s, 0, s, -s, 0, s};
    // Both windings, so the ray and sphere tests see the floor from either side.
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3, 2, 1, 0, 3, 2, 0};
    std::vector<uint8_t> bin(sizeof(positions) + sizeof(indices));
    std::memcpy(bin.data(), positions, sizeof(positions));
    std::memcpy(bin.data() + sizeof(positions), indices, sizeof(indices));
    {
        std::ofstream out(folder.File(name + ".bin"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bin.data()), static_cast<std::streamsize>(bin.size()));
    }
    using nlohmann::json;
    json doc = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", json::array({{{"nodes", {0}}}})},
        {"nodes", json::array({{{"name", "Floor"}, {"mesh", 0}}})},
        {"meshes", json::array({{{"primitives", json::array({{{"attributes", {{"POSITION", 0}}}, {"indices", 1}, {"mode", 4}}})}}})},
        {"buffers", json::array({{{"uri", name + ".bin"}, {"byteLength", bin.size()}}})},
        {"bufferViews", json::array({{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", sizeof(positions)}},
                                     {{"buffer", 0}, {"byteOffset", sizeof(positions)}, {"byteLength", sizeof(indices)}}})},
        {"accessors", json::array({{{"bufferView", 0}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"},
                                    {"min", {-s, 0, -s}}, {"max", {s, 0, s}}},
                                   {{"bufferView", 1}, {"componentType", 5123}, {"count", 12}, {"type", "SCALAR"}}})},
    };
    return folder.Write(name + ".gltf", doc.dump());
}

void SceneFixture::SetUp()
{
    Scene().LoadScene("");
    RySrand(12345);
}

void SceneFixture::TearDown()
{
    Scene().LoadScene("");
}

void SceneFixture::Step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        Scene().Update();
    }
}

std::shared_ptr<Target> SceneFixture::AddTarget(const Vector3& p, uint32_t tag, int element, int hp)
{
    auto target = std::make_shared<Target>();
    target->worldMatrix = Matrix::Translation(p);
    target->collisionCenter = p;
    target->tag = tag;
    target->element = element;
    target->hp = hp;
    target->radius = 1.0f;
    Scene().AddObject(target);
    return target;
}

std::shared_ptr<GameObject> SceneFixture::AddObject(const Vector3& p, uint32_t tag)
{
    auto object = std::make_shared<GameObject>();
    object->worldMatrix = Matrix::Translation(p);
    object->collisionCenter = p;
    object->tag = tag;
    Scene().AddObject(object);
    return object;
}

bool SceneFixture::InScene(const GameObject* object)
{
    for (const auto& candidate : Scene().GetObjectList()) {
        if (candidate.get() == object) {
            return true;
        }
    }
    return false;
}

Matrix FacingMatrix(const Vector3& p, const Vector3& dir)
{
    Vector3 forward = dir.Normalized();
    Vector3 right = Vector3(0, 1, 0).Cross(forward).Normalized();
    Vector3 up = forward.Cross(right);
    Matrix m;
    m.SetRow(0, Vector4(right, 0));
    m.SetRow(1, Vector4(up, 0));
    m.SetRow(2, Vector4(forward, 0));
    m.SetRow(3, Vector4(p, 1));
    return m;
}
