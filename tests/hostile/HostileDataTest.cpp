// The real program on a data folder full of missing, cut-short and malformed files: it must
// keep running frame after frame, end normally, and say nothing but the glTF loader's own
// lines. Resource failures are otherwise silent: the object goes on without the resource.
//
// Index of this file:
// [SECTION] Bytes and the linked data folder
// [SECTION] Broken models, pictures, sounds and settings
// [SECTION] Scenes with odd entries
// [SECTION] What the program may print
// [SECTION] Tests
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/graphics/RyGLTFLoader.h"
#include "tests/hostile/GameRun.h"

namespace fs = std::filesystem;

namespace {
const std::string kSourceData = std::string(CORVANE_SOURCE_DIR) + "/Data";
const std::string kTitleScene = "Data/Json/Scene/Title.json";
const std::string kStageScene = "Data/Json/Scene/Stage1.json";

// A click on the title at frames 10 to 12; the first scene change loads 100 frames later.
constexpr int kLoadFrame = 110;

// [SECTION] Bytes and the linked data folder
std::string ReadSource(const std::string& relative)
{
    std::ifstream in(kSourceData + "/" + relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Head(const std::string& bytes, size_t count)
{
    return bytes.substr(0, count);
}

std::string U32(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

std::string U16(uint16_t value)
{
    return U32(value).substr(0, 2);
}

std::string Padded(std::string bytes, char pad)
{
    while (bytes.size() % 4 != 0) {
        bytes += pad;
    }
    return bytes;
}

std::string Glb(const std::string& json, const std::string& bin, uint32_t declaredLength, uint32_t jsonType)
{
    const std::string jsonChunk = Padded(json, ' ');
    std::string body = U32(static_cast<uint32_t>(jsonChunk.size())) + U32(jsonType) + jsonChunk;
    if (!bin.empty()) {
        body += U32(static_cast<uint32_t>(bin.size())) + "BIN" + std::string(1, '\0') + bin;
    }
    const uint32_t length = declaredLength != 0 ? declaredLength : static_cast<uint32_t>(12 + body.size());
    return "glTF" + U32(2) + U32(length) + body;
}

constexpr uint32_t kJsonChunk = 0x4E4F534A;

// A copy of the real Data/ tree made of symbolic links, so that replacing one file costs
// nothing and never touches the real one.
class HostileFolder : public ScratchFolder {
public:
    HostileFolder()
    {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSourceData)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            const fs::path target = fs::path(Path()) / "Data" / fs::relative(entry.path(), kSourceData);
            fs::create_directories(target.parent_path());
            fs::create_symlink(entry.path(), target);
        }
    }

    void Put(const std::string& dataPath, const std::string& bytes) const { Write(dataPath, bytes); }
    void Put(const std::string& dataPath, const nlohmann::json& json) const { Write(dataPath, json.dump(1)); }
    void Remove(const std::string& dataPath) const { fs::remove(fs::path(Path()) / dataPath); }
    void Cut(const std::string& dataPath, size_t keep) const
    {
        Put(dataPath, Head(ReadSource(dataPath.substr(5)), keep));
    }
    nlohmann::json SourceJson(const std::string& dataPath) const
    {
        return nlohmann::json::parse(ReadSource(dataPath.substr(5)));
    }
};

// [SECTION] Broken models, pictures, sounds and settings
// The models that the start-up preload reads, broken in every way the loader can meet.
void BreakModels(const HostileFolder& data)
{
    data.Cut("Data/Stage/Stage1/Stage1Deco.gltf", 6000);  // JSON that stops mid-way
    data.Cut("Data/Stage/Sky/Sky.gltf", 0);
    data.Cut("Data/Player/PlayerDark/player.bin", 1000);  // the buffer is far shorter than said
    data.Remove("Data/Boss/Boss1stLight/Boss1st.bin");
    data.Put("Data/Boss/Boss2ndLight/Boss2nd.gltf", std::string("{\"asset\": {\"version\": \"2.0\"}}"));
    data.Put("Data/Boss/Boss3rdLight/Boss3rd.gltf", std::string("[1, 2, 3]"));

    // Well-formed files whose contents point nowhere.
    nlohmann::json walk = data.SourceJson("Data/Enemy/WalkEnemyLight/WalkEnemy.gltf");
    for (nlohmann::json& accessor : walk["accessors"]) {
        accessor["count"] = accessor["count"].get<int64_t>() * 1000 + 7;
    }
    data.Put("Data/Enemy/WalkEnemyLight/WalkEnemy.gltf", walk);

    nlohmann::json walkDark = data.SourceJson("Data/Enemy/WalkEnemyDark/WalkEnemy.gltf");
    for (nlohmann::json& accessor : walkDark["accessors"]) {
        accessor["byteOffset"] = 4000000000u;
    }
    for (nlohmann::json& view : walkDark["bufferViews"]) {
        view["buffer"] = 9;
    }
    data.Put("Data/Enemy/WalkEnemyDark/WalkEnemy.gltf", walkDark);

    nlohmann::json fly = data.SourceJson("Data/Enemy/FlyEnemyLight/FlyEnemy.gltf");
    fly["nodes"][0]["children"] = {0};  // a node that is its own child
    fly["scenes"][0]["nodes"] = {0, 0, 77};
    data.Put("Data/Enemy/FlyEnemyLight/FlyEnemy.gltf", fly);

    nlohmann::json flyDark = data.SourceJson("Data/Enemy/FlyEnemyDark/FlyEnemy.gltf");
    for (nlohmann::json& node : flyDark["nodes"]) {
        node["mesh"] = 500;
        node["children"] = {-3, 10000};
    }
    for (nlohmann::json& animation : flyDark["animations"]) {
        for (nlohmann::json& channel : animation["channels"]) {
            channel["sampler"] = 99;
            channel["target"]["node"] = 12345;
        }
    }
    data.Put("Data/Enemy/FlyEnemyDark/FlyEnemy.gltf", flyDark);

    nlohmann::json shield = data.SourceJson("Data/Enemy/ShieldEnemyLight/ShieldEnemy.gltf");
    for (nlohmann::json& mesh : shield["meshes"]) {
        for (nlohmann::json& primitive : mesh["primitives"]) {
            primitive["material"] = 1000;
            primitive["attributes"].erase("POSITION");
        }
    }
    for (nlohmann::json& material : shield["materials"]) {
        material["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 40}};
    }
    data.Put("Data/Enemy/ShieldEnemyLight/ShieldEnemy.gltf", shield);

    nlohmann::json shieldDark = data.SourceJson("Data/Enemy/ShieldEnemyDark/ShieldEnemy.gltf");
    for (nlohmann::json& accessor : shieldDark["accessors"]) {
        accessor["componentType"] = 5130;  // doubles, which glTF does not allow
        accessor["type"] = "MAT4";
    }
    data.Put("Data/Enemy/ShieldEnemyDark/ShieldEnemy.gltf", shieldDark);

    // Binary files with bad chunks, named by the preload list and by the title.
    const std::string deco = ReadSource("Stage/Stage1/Stage1Deco.gltf");
    nlohmann::json embedded = nlohmann::json::parse(deco);
    embedded["buffers"][0].erase("uri");
    const std::string bin = ReadSource("Stage/Stage1/Stage1Deco.bin");
    data.Put("Data/Hostile/LongerThanFile.glb", Glb(embedded.dump(), bin, 1u << 30, kJsonChunk));
    data.Put("Data/Hostile/ShortBin.glb", Glb(embedded.dump(), Head(bin, 64), 0, kJsonChunk));
    data.Put("Data/Hostile/WrongChunkType.glb", Glb(embedded.dump(), bin, 0, 0x12345678));
    data.Put("Data/Hostile/JsonChunkPastEnd.glb", "glTF" + U32(2) + U32(40) + U32(0x7FFFFFF0) + U32(kJsonChunk) + "{}");
    data.Put("Data/Hostile/HeaderOnly.glb", Head(Glb("{}", "", 0, kJsonChunk), 10));
    data.Put("Data/Hostile/BadJsonChunk.glb",
             Glb("{\"asset\": {\"version\": \"2.0\"}, \"nodes\": [", "", 0, kJsonChunk));
    data.Put("Data/Hostile/Text.glb", std::string("not a binary model at all\n"));
}

// Pictures the title and the stage ask for at once.
void BreakPictures(const HostileFolder& data)
{
    const std::string title = ReadSource("Texture/Title/title.png");
    data.Put("Data/Texture/Title/title.png", Head(title, title.size() / 2));
    data.Put("Data/Texture/Title/TitleLogo.png", std::string("this is a text file, not a picture\n"));
    data.Put("Data/Texture/Logo/ClickToStart.png", std::string());
    data.Remove("Data/Texture/Dissolve.png");
    // A PNG signature and header with an impossible bit depth.
    data.Put("Data/Texture/BlackTex.png", Head(title, 16) + U32(0x01000000) + U32(0x01000000) +
                                              std::string("\x03\x00\x00\x00", 4) + std::string(40, '\x55'));
    data.Cut("Data/Texture/UI/HPGage.png", 40);
    data.Cut("Data/Texture/UI/Reticle.png", 8);
    data.Put("Data/Texture/UI/ChargeGage.png", std::string("GIF89a"));
    data.Cut("Data/Player/PlayerLight/Glow.png", 60);
    data.Put("Data/Stage/Stage1/FloorLight.png", std::string("\x89PNG\r\n\x1a\n", 8));
    data.Remove("Data/Texture/Bullet/BulletLight.png");
    data.Cut("Data/Texture/EF/ParticleLight.png", 100);
}

std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data,
                uint32_t dataSize)
{
    const uint16_t block = static_cast<uint16_t>(channels * (bits / 8));
    const std::string fmt = U16(format) + U16(channels) + U32(rate) + U32(rate * block) + U16(block) + U16(bits);
    const std::string body = "WAVEfmt " + U32(16) + fmt + "data" + U32(dataSize) + data;
    return "RIFF" + U32(static_cast<uint32_t>(body.size())) + body;
}

void BreakSounds(const HostileFolder& data)
{
    data.Cut("Data/Audio/BGM/BGM.wav", 1000);  // its data chunk claims far more than is left
    data.Put("Data/Audio/SE/Select.wav", std::string("ID3\x03\x00 an mp3 file, say"));
    data.Put("Data/Audio/SE/Shoot.wav", Wav(1, 0, 44100, 16, std::string(64, '\x10'), 64));
    data.Put("Data/Audio/SE/ChangeElement.wav", Wav(1, 1, 0, 16, std::string(64, '\x10'), 64));
    data.Put("Data/Audio/SE/Jump.wav", Wav(1, 2, 44100, 16, std::string(3, '\x10'), 3));  // half a frame
    data.Put("Data/Audio/SE/Damage.wav", Wav(85, 1, 44100, 12, std::string(64, '\x10'), 64));
    data.Put("Data/Audio/SE/SwordBullet.wav", std::string("RIFF") + U32(0xFFFFFFF0) + "WAVEfmt " + U32(0xFFFFFF00));
    data.Put("Data/Audio/SE/Absorb.wav", std::string());
    data.Remove("Data/Audio/SE/EnemyShoot.wav");
}

// Preload lists, prefabs and the per-kind files that the stage reads as it starts.
void BreakSettings(const HostileFolder& data)
{
    nlohmann::json models = data.SourceJson("Data/Json/ModelLoad.json");
    for (const char* path :
         {"Data/Hostile/LongerThanFile.glb", "Data/Hostile/ShortBin.glb", "Data/Hostile/WrongChunkType.glb",
          "Data/Hostile/JsonChunkPastEnd.glb", "Data/Hostile/HeaderOnly.glb", "Data/Hostile/BadJsonChunk.glb",
          "Data/Hostile/Text.glb", "Data/Stage/Stage1", "Data/Nowhere/none.gltf", "", "Data/Texture/Title/title.png"}) {
        models["GameModels"].push_back({{"ModelFileName", path}});
    }
    for (const nlohmann::json& odd :
         {nlohmann::json(nullptr), nlohmann::json(7), nlohmann::json("Data/Stage/Sky/Sky.gltf"),
          nlohmann::json::array(), nlohmann::json({{"ModelFileName", 12}}),
          nlohmann::json({{"ModelFileName", {"Data/Stage/Sky/Sky.gltf"}}})}) {
        models["GameModels"].push_back(odd);
    }
    data.Put("Data/Json/ModelLoad.json", models);

    data.Put("Data/Json/TextureLoadJson.json", nlohmann::json({{"GameTextures",
                                                                {{{"TextureName", "Data/Texture/Title/title.png"}},
                                                                 {{"TextureName", "Data/Texture"}},
                                                                 {{"TextureName", "Data/Audio/SE/Shoot.wav"}},
                                                                 {{"TextureName", true}},
                                                                 nullptr,
                                                                 "Data/Texture/UI/HPGage.png",
                                                                 {{"TextureName", "Data/Texture/none.png"}}}},
                                                               {"Extra", {1, 2}}}));

    data.Put("Data/Json/Prefab/SkySphere.json", nlohmann::json::array({"ModelFileName", "Data/Stage/Sky/Sky.gltf"}));
    data.Cut("Data/Json/Prefab/FloatingBox.json", 30);
    data.Put("Data/Json/Prefab/WalkEnemyDark.json", nlohmann::json({{"Name", 5},
                                                                    {"Tag", "nine"},
                                                                    {"Element", 7},
                                                                    {"IsActive", "yes"},
                                                                    {"ModelFileName", {1, 2}},
                                                                    {"HP", "three"},
                                                                    {"Radius", nullptr},
                                                                    {"CenterHight", {{"x", 1}}},
                                                                    {"HormingMax", -5},
                                                                    {"HormingMin", 1e30},
                                                                    {"ShootInterval", 0}}));
    data.Remove("Data/Json/Prefab/CannonLight.json");

    data.Cut("Data/Json/BulletLight.json", 20);
    data.Put("Data/Json/BulletDark.json", std::string("\"just a string\""));
    data.Put("Data/Json/SwordBulletLight.json", std::string("[]"));
    data.Put("Data/Json/ShieldLight.json",
             nlohmann::json({{"ModelFileName", 3}, {"Scale", "big"}, {"Pos", {nullptr, "x"}}, {"Radius", -1}}));
    data.Remove("Data/Json/ShieldEffect.json");
    data.Put("Data/Json/ShieldDark.json", std::string("{\"ModelFileName\": \"Data/Shield/Dark/Shield.gltf\",}"));
}

// [SECTION] Scenes with odd entries
// The title with odd entries around a working title process, so that a click still leads on.
nlohmann::json TitleWithOddEntries()
{
    return {{"GameObjects",
             {nullptr,
              7,
              "TitleGameProcess",
              nlohmann::json::array(),
              {{"ClassName", {"TitleGameProcess"}}},
              {{"ClassName", "NoSuchClass"}, {"Pos", {1, 2, 3}}},
              {{"NoClassName", true}},
              {{"ClassName", "GameObject"}, {"ModelFileName", "Data/Hostile/ShortBin.glb"}, {"Scale", {1}}},
              {{"ClassName", "GameObject"}, {"ModelFileName", "Data/Hostile/WrongChunkType.glb"}, {"Rot", "sideways"}},
              {{"ClassName", "TitleGameProcess"},
               {"nextScene", kStageScene},
               {"Pos", "here"},
               {"Rot", {nullptr, true}},
               {"Scale", {{"x", 2}}},
               {"Name", {1}},
               {"Prefab", "Data/Json/Prefab/Missing.json"}}}}};
}

// The first stage with every kind of bad entry around its floor and its player.
nlohmann::json StageWithOddEntries(const HostileFolder& data)
{
    nlohmann::json stage = data.SourceJson(kStageScene);
    nlohmann::json& objects = stage["GameObjects"];
    for (nlohmann::json& entry : objects) {
        if (entry["ClassName"] == "Boss1st") {
            // Awake at once, close by, with its models and values of the wrong kinds.
            entry["IsActive"] = true;
            entry["Pos"] = {0, 0, 18};
            entry["LigntModelName"] = 5;
            entry["DarkModelName"] = "Data/Nowhere/boss.gltf";
            entry["HP"] = "lots";
            entry["HormingMax"] = 0;
            entry["HormingMin"] = 0;
            entry["ShootInterval"] = -1;
            entry["HPGageTexName"] = nullptr;
        }
        if (entry["ClassName"] == "ActionGameProcess") {
            entry["nextScene"] = 7;
            entry["ClickToTex"] = nlohmann::json::array();
        }
        if (entry["ClassName"] == "ElementFloor") {
            entry["SizeW"] = "wide";
            entry["SizeH"] = -3;
        }
        if (entry["ClassName"] == "Cannon") {
            entry["Rot"] = "x";
            entry["Pos"] = {0, 0, 8};
        }
    }
    const nlohmann::json odd[] = {
        nullptr,
        "Player",
        {{"ClassName", "Dragon"}, {"Pos", {0, 0, 5}}},
        {{"ClassName", 12}},
        {{"ClassName", "WalkEnemy"}, {"Prefab", "Data/Json/Prefab/Nope.json"}, {"IsActive", true}, {"Pos", {2, 0, 6}}},
        {{"ClassName", "WalkEnemy"},
         {"Prefab", "Data/Json/Prefab/WalkEnemyDark.json"},
         {"IsActive", true},
         {"Pos", {-2, 0, 7}}},
        {{"ClassName", "FlyEnemy"},
         {"Prefab", "Data/Json/Prefab/FlyEnemyLight.json"},
         {"IsActive", true},
         {"Pos", {3, 2, 9}},
         {"Speed", "fast"}},
        {{"ClassName", "FlyEnemy"},
         {"Prefab", "Data/Json/Prefab/FlyEnemyDark.json"},
         {"IsActive", true},
         {"Pos", {-3, 2, 9}}},
        {{"ClassName", "ShieldEnemy"},
         {"Prefab", "Data/Json/Prefab/ShieldEnemyLight.json"},
         {"IsActive", true},
         {"Pos", {0, 0, 10}},
         {"ShieldElemnt", "Dark"}},
        {{"ClassName", "ShieldEnemy"},
         {"Prefab", "Data/Json/Prefab/ShieldEnemyDark.json"},
         {"IsActive", true},
         {"Pos", {1, 0, 12}}},
        {{"ClassName", "Lift"}, {"Prefab", 3}, {"Pos", {"a", "b", "c"}}},
        {{"ClassName", "SpinCannon"},
         {"Prefab", "Data/Json/Prefab/SpinCannonLight.json"},
         {"Pos", {0, 0, 4}},
         {"ShootInterval", 1}},
        {{"ClassName", "GameObject"}, {"ModelFileName", "Data/Hostile/LongerThanFile.glb"}, {"Tag", 4}},
        {{"ClassName", "GameObject"}, {"ModelFileName", "Data/Hostile/BadJsonChunk.glb"}, {"Tag", 4}},
        {{"ClassName", "SkySphere"}, {"Prefab", "Data/Json/Prefab/SkySphere.json"}, {"Scale", "huge"}},
        {{"ClassName", "Player"}, {"Prefab", "Data/Json/Prefab/Player.json"}, {"Pos", {6, 0, 30}}, {"HP", "4"}},
    };
    for (const nlohmann::json& entry : odd) {
        objects.push_back(entry);
    }
    return stage;
}

void BreakEverything(const HostileFolder& data)
{
    BreakModels(data);
    BreakPictures(data);
    BreakSounds(data);
    BreakSettings(data);
}

// [SECTION] What the program may print
// What the program may print: the glTF loader's lines. Its "Warn:" and "Err:" texts come
// from the parser and may run over several lines, so a message is everything up to the
// next line the loader starts itself; anything before the first such line, or a loader
// block that does not start the way the loader starts one, is foreign.
std::string ForeignOutput(const std::string& out)
{
    static const std::regex header("^Reading (binary|ASCII) glTF$");
    static const std::regex message("^(Warn: |Err: |Failed to parse glTF$)");
    std::istringstream lines(out);
    std::string line;
    std::string foreign;
    bool inBlock = false;
    bool inMessage = false;
    while (std::getline(lines, line)) {
        if (std::regex_search(line, header)) {
            inBlock = true;
            inMessage = false;
        } else if (inBlock && std::regex_search(line, message)) {
            inMessage = true;
        } else if (!inMessage) {
            foreign += line + "\n";
        }
    }
    return foreign;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// Every frame wrote its line, in order, and each is a whole JSON object.
void ExpectUnbrokenTrace(const GameRun& run, int frames)
{
    ASSERT_EQ(run.trace.size(), static_cast<size_t>(frames)) << run.traceText.substr(0, 2000);
    for (size_t i = 0; i < run.trace.size(); ++i) {
        ASSERT_TRUE(run.trace[i].is_object()) << "trace line " << i;
        ASSERT_EQ(run.trace[i]["frame"], static_cast<int>(i));
    }
}

void ExpectOnlyLoaderOutput(const GameRun& run)
{
    EXPECT_EQ(run.err, "") << "standard error";
    EXPECT_EQ(ForeignOutput(run.out), "") << "standard output:\n" << run.out.substr(0, 4000);
}

}  // namespace

// [SECTION] Tests
TEST(HostileOutputFilter, TellsLoaderLinesFromForeignOnes)
{
    const struct {
        std::string text;
        std::string foreign;
    } cases[] = {
        {"", ""},
        {"Reading ASCII glTF\nReading binary glTF\n", ""},
        {"Reading ASCII glTF\nErr: first line\nsecond line\n\nFailed to parse glTF\n", ""},
        {"Reading binary glTF\nWarn: w\nErr: e\nFailed to parse glTF\nReading ASCII glTF\n", ""},
        {"hello\nReading ASCII glTF\n", "hello\n"},
        {"Reading ASCII glTF\nstray\nErr: e\n", "stray\n"},
        {"Err: without a loader line\n", "Err: without a loader line\n"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(ForeignOutput(item.text), item.foreign) << item.text;
    }
}

// A folder opens like a file but reads as an endless one; the parser used to try to hold
// it all and ended the program.
TEST(HostileModelFiles, AFolderIsAModelThatCannotBeParsed)
{
    ScratchFolder folder;
    for (const char* name : {"Folder", "Folder.gltf", "Folder.glb"}) {
        const std::string path = folder.Path() + "/" + name;
        fs::create_directory(path);
        testing::internal::CaptureStdout();
        EXPECT_EQ(RyLoadGLTFModel(path), nullptr) << name;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("Failed to parse glTF"), std::string::npos) << out;
        EXPECT_EQ(ForeignOutput(out), "") << out;
    }
}

// A title scene that cannot be read, or holds nothing the factory knows, leaves an empty
// scene: the program runs on, and a click does nothing.
TEST(HostileData, BrokenTitleSceneLeavesAnEmptySceneThatKeepsRunning)
{
    HostileFolder data;
    BreakEverything(data);
    const std::string real = ReadSource("Json/Scene/Title.json");
    const struct {
        const char* name;
        std::string bytes;     // empty: the file is missing
        bool unreadableLists;  // the preload lists broken as well (from this case on)
    } titles[] = {
        {"cut short", Head(real, real.size() / 2), false},
        {"missing", "", false},
        {"an array", "[{\"ClassName\": \"TitleGameProcess\"}]", false},
        {"objects not a list", "{\"GameObjects\": {\"ClassName\": \"TitleGameProcess\"}}", false},
        {"entries of every wrong kind",
         "{\"GameObjects\": [null, 3, \"TitleGameProcess\", [], {\"ClassName\": 5},"
         " {\"ClassName\": [\"TitleGameProcess\"]}, {\"ClassName\": \"Title\"}]}",
         false},
        {"cut short, with unreadable preload lists", Head(real, 20), true},
    };
    constexpr int kFrames = 16;  // past the click; title frames are slow under software GL
    for (const auto& title : titles) {
        SCOPED_TRACE(title.name);
        if (title.bytes.empty()) {
            data.Remove(kTitleScene);
        } else {
            data.Put(kTitleScene, title.bytes);
        }
        if (title.unreadableLists) {
            data.Cut("Data/Json/ModelLoad.json", 200);
            data.Put("Data/Json/TextureLoadJson.json", std::string("{\"GameTextures\": 5}"));
        }
        const GameRun run = RunCorvane(data, data.Path(), kFrames, "10-12 LMB\n13 wheel:3\n12-15 W mouse:50,-20\n");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        ExpectUnbrokenTrace(run, kFrames);
        for (const nlohmann::json& line : run.trace) {
            EXPECT_EQ(line["scene"], kTitleScene);
            EXPECT_EQ(line["objects"], nlohmann::json::object()) << line.dump();
            EXPECT_EQ(line["fade"], 0.0) << "nothing asked for a scene change";
            EXPECT_TRUE(line["player"].is_null());
        }
        ExpectOnlyLoaderOutput(run);
        if (!title.unreadableLists) {
            EXPECT_GE(Count(run.out, "Failed to parse glTF"), 10u) << "the broken models of the preload list were read";
        }
    }
}

// The whole folder broken at once: the title with odd entries still leads into a stage full
// of bad entries, broken models, pictures and sounds, where the player walks, turns,
// switches element and shoots with bullet settings that cannot be read.
TEST(HostileData, TitleAndStageRunOnBrokenFiles)
{
    HostileFolder data;
    BreakEverything(data);
    data.Put(kTitleScene, TitleWithOddEntries());
    data.Put(kStageScene, StageWithOddEntries(data));

    constexpr int kStageFrames = 30;
    constexpr int kFrames = kLoadFrame + kStageFrames;
    const std::string replay = "10-12 LMB\n"
                               "112-139 W\n"
                               "115-125 mouse:15,4\n"
                               "114-118 LMB\n"
                               "120 wheel:-1\n"
                               "122 Space\n"
                               "124-130 LMB\n"
                               "128 wheel:1\n"
                               "132 C\n";
    const GameRun run = RunCorvane(data, data.Path(), kFrames, replay);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ExpectUnbrokenTrace(run, kFrames);
    ExpectOnlyLoaderOutput(run);
    EXPECT_NE(run.out.find("Reading binary glTF"), std::string::npos);
    EXPECT_GE(Count(run.out, "Failed to parse glTF"), 10u);

    for (int frame = 0; frame < kLoadFrame; ++frame) {
        const nlohmann::json& line = run.trace[frame];
        EXPECT_EQ(line["scene"], kTitleScene) << frame;
        EXPECT_EQ(line["objects"]["TitleGameProcess"], 1) << line.dump();
        EXPECT_EQ(line["objects"].count("NoSuchClass"), 0u);
    }
    EXPECT_NEAR(run.trace[10]["fade"].get<double>(), 0.01, 1e-6) << "the click starts the fade";

    const nlohmann::json& loaded = run.trace[kLoadFrame];
    EXPECT_EQ(loaded["scene"], kStageScene);
    EXPECT_EQ(loaded["objects"].count("TitleGameProcess"), 0u);
    EXPECT_EQ(loaded["objects"].count("Dragon"), 0u);
    EXPECT_EQ(loaded["objects"]["ActionGameProcess"], 1) << loaded.dump();
    EXPECT_GE(loaded["objects"]["WalkEnemy"].get<int>(), 2) << loaded.dump();
    ASSERT_TRUE(loaded["player"].is_object()) << loaded.dump();
    for (int frame = kLoadFrame; frame < kFrames; ++frame) {
        const nlohmann::json& line = run.trace[frame];
        EXPECT_EQ(line["scene"], kStageScene) << frame;
        ASSERT_TRUE(line["player"].is_object()) << line.dump();
        for (const nlohmann::json& coordinate : line["player"]["pos"]) {
            EXPECT_TRUE(coordinate.is_number()) << "a position that is not a number: " << line.dump();
        }
    }
    EXPECT_NE(run.trace[kFrames - 1]["player"]["pos"], loaded["player"]["pos"]) << "the player walked";
    EXPECT_EQ(run.trace[kLoadFrame + 11]["player"]["element"], 1) << "the wheel still switches to Dark";
}
