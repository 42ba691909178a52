/*
 * Builds scratch assets and a test fixture for the enemy tests. WriteEnemyModel writes a glTF
 * scene: a binary buffer holds five two-key animation clips that move a RightArm node from
 * kArmStartZ to kArmEndZ. EnemyFixture picks OpenAL's null driver once per suite. Each test then
 * starts the audio system with a sound loader that only records requested paths into the shared
 * played list, which Played counts. Each test also seeds the random generator and writes a floor
 * model. LoadScene wraps entry strings into numbered scene files, and PlayerStandIn returns the
 * first object carrying the Player tag bit.
 */
#include "EnemyTestSupport.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/audio/RyAudioSystem.h"
#include "framework/platform/RyRandom.h"
#include "game/core/ResourceFactory.h"

namespace {

void WriteBytes(const std::string& path, const void* data, size_t size)
{
    // The stream opens in binary mode and truncates any earlier file at the path.
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Append(std::vector<uint8_t>& bytes, const void* data, size_t size)
{
    const uint8_t* raw = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), raw, raw + size);
}

std::string Number(float value)
{
    // Writes the float as JSON number text, for building entries by hand.
    return nlohmann::json(value).dump();
}

}  // namespace

std::string WriteEnemyModel(const ScratchFolder& folder, const std::string& name, float attackSeconds)
{
    using nlohmann::json;
    struct Clip {
        const char* name;
        float seconds;
    };
    // Attack and Shoot take the requested length; the other clips last one second. Each clip has
    // two keyframes, at 0 and at its length.
    const Clip clips[] = {
        {"Wait", 1.0f}, {"Walk", 1.0f}, {"Attack", attackSeconds}, {"None", 1.0f}, {"Shoot", attackSeconds}};

    std::vector<uint8_t> bin;
    json views = json::array();
    json accessors = json::array();
    json animations = json::array();
    for (const Clip& clip : clips) {
        const float times[] = {0.0f, clip.seconds};
        // The loader mirrors glTF's z into the game's left-handed space.
        const float arm[] = {kArmX, kArmY, -kArmStartZ, kArmX, kArmY, -kArmEndZ};
        // Each clip appends its own times and poses. Both blocks are whole multiples of 4 bytes,
        // which keeps every float view 4-byte aligned.
        const size_t timeOffset = bin.size();
        Append(bin, times, sizeof(times));
        const size_t armOffset = bin.size();
        Append(bin, arm, sizeof(arm));

        // Each clip adds two views and two accessors, times first and poses at the next index. The
        // sampler's output therefore is timeAccessor + 1.
        const int timeView = static_cast<int>(views.size());
        views.push_back({{"buffer", 0}, {"byteOffset", timeOffset}, {"byteLength", sizeof(times)}});
        views.push_back({{"buffer", 0}, {"byteOffset", armOffset}, {"byteLength", sizeof(arm)}});
        const int timeAccessor = static_cast<int>(accessors.size());
        // 5126 is glTF's float component type. glTF requires min and max on an animation's input
        // accessor.
        accessors.push_back({{"bufferView", timeView},
                             {"componentType", 5126},
                             {"count", 2},
                             {"type", "SCALAR"},
                             {"min", {0.0f}},
                             {"max", {clip.seconds}}});
        accessors.push_back({{"bufferView", timeView + 1}, {"componentType", 5126}, {"count", 2}, {"type", "VEC3"}});
        // Every clip animates the translation of node 1, RightArm.
        animations.push_back(
            {{"name", clip.name},
             {"samplers",
              json::array({{{"input", timeAccessor}, {"output", timeAccessor + 1}, {"interpolation", "LINEAR"}}})},
             {"channels", json::array({{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}}})}});
    }
    WriteBytes(folder.File(name + ".bin"), bin.data(), bin.size());

    // Node 1 starts at the arm's start pose. The buffer's uri is relative, so the .bin file must
    // sit beside the .gltf in the same folder.
    json doc = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", json::array({{{"nodes", {0, 1}}}})},
        {"nodes",
         json::array({{{"name", "Body"}}, {{"name", "RightArm"}, {"translation", {kArmX, kArmY, -kArmStartZ}}}})},
        {"buffers", json::array({{{"uri", name + ".bin"}, {"byteLength", bin.size()}}})},
        {"bufferViews", views},
        {"accessors", accessors},
        {"animations", animations},
    };
    return folder.Write(name + ".gltf", doc.dump());
}

// The list is shared by the whole suite, and SetUp clears it before each test.
std::vector<std::string> EnemyFixture::played;

void EnemyFixture::SetUpTestSuite()
{
    // The sounds are checked through the recorder, which needs an open device: without one
    // the audio system plays nothing and asks for no sound. OpenAL's null driver gives a
    // device on any machine; a driver the caller chose is kept.
    setenv("ALSOFT_DRIVERS", "null", 0);
}

void EnemyFixture::SetUp()
{
    ASSERT_TRUE(RyAudioSystem::GetInstance().Init()) << "the OpenAL null driver must give a device";
    // Returning no sound means nothing is loaded; each request adds one entry to played.
    RyAudioSystem::GetInstance().SetSoundLoader([](const std::string& path) -> std::shared_ptr<SoundEffect> {
        played.push_back(path);
        return nullptr;
    });
    played.clear();
    Scene().LoadScene("");
    // A fixed seed makes each enemy's random starting shoot counter repeatable.
    RySrand(12345);
    floorModel = support::WriteFloorModel(folder, "floor", 100.0f, false);
}

void EnemyFixture::TearDown()
{
    Scene().LoadScene("");
    // Removing the recorder means no later suite writes into played.
    RyAudioSystem::GetInstance().SetSoundLoader(nullptr);
}

void EnemyFixture::LoadScene(const std::string& entries)
{
    // Each load writes a new file: scene0.json, scene1.json and so on.
    const std::string name = "scene" + std::to_string(sceneFiles++) + ".json";
    const std::string path = folder.Write(name, "{\"GameObjects\": [" + entries + "]}");
    Scene().LoadScene(path);
}

int EnemyFixture::Played(const std::string& path) const
{
    int count = 0;
    for (const std::string& sound : played) {
        count += sound == path ? 1 : 0;
    }
    return count;
}

std::shared_ptr<GameObject> EnemyFixture::PlayerStandIn()
{
    for (const auto& object : Scene().GetObjectList()) {
        if ((object->tag & Tag::Player) != 0) {
            return object;
        }
    }
    return nullptr;
}

std::string PlayerEntry(const Vector3& position, int element)
{
    // The player is a plain GameObject, so tests can move it by setting its matrix directly.
    return R"({"ClassName": "GameObject", "Name": "Player", "Tag": 3, "Element": )" + std::to_string(element) +
           R"(, "Radius": 0.6, "Pos": [)" + Number(position.x) + "," + Number(position.y) + "," + Number(position.z) +
           "]}";
}

std::string FloorEntry(const std::string& model)
{
    return R"({"ClassName": "GameObject", "Name": "Floor", "Tag": 4, "ModelFileName": ")" + model + R"("})";
}
