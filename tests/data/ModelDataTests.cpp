// Checks of the generated models: the glTF form the loader relies on, the node and animation
// names each class looks up, where those nodes point, and that the stages carry what the
// scenes place on them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/data/DataFolder.h"

using namespace datacheck;

namespace {

// Checks the glTF models and the stage scenes against what the game's loader and classes assume.
// Model paths come from the model keys of stage scene entries, grouped by ClassName for the
// per-class checks; the form test instead uses every such key anywhere under Data/Json. Both
// sources also get the player's fixed light and dark pair. The ClassNeeds table lists, for each
// class, the node names, animation names and minimum clip lengths in frames that every model shown
// with that class must have. Each test collects failures as text in a problems vector and reports
// them together in one EXPECT at the end. The stage test builds world-space triangles from
// stage-tagged entries and casts probes against them to see that each placed object stands, floats
// or joins floors as its class requires.
struct ClassNeeds {
    const char* className;
    std::vector<std::string> nodes;
    std::vector<std::string> animations;
    // Clips the code waits on before the shot: shorter ones re-enter the attack every frame.
    std::map<std::string, float> minimumFrames;
};

// An empty node list means that class looks up no node by name. A minimum such as 60.0f is
// compared with GLTFAnimationData::MaxLength, so an Attack clip whose MaxLength is 45 is reported.
const std::vector<ClassNeeds> kNeeds = {
    {"Player", {"thruster"}, {"Walk", "WalkEnd", "Jump", "Attack"}, {}},
    {"WalkEnemy", {}, {"Wait", "Walk", "Attack"}, {{"Attack", 60.0f}}},
    {"ShieldEnemy", {"RightArm"}, {"Wait", "Walk", "Attack"}, {{"Attack", 60.0f}}},
    {"FlyEnemy", {}, {"None", "Shoot"}, {{"Shoot", 60.0f}}},
    {"Boss1st", {"RightArm", "LeftArm"}, {"ShootEnd", "AttackReady", "Attack", "AttackEnd", "Shoot"}, {}},
    {"Boss2nd", {"FrontRightArm", "FrontLeftArm", "BackLeftArm", "BackRightArm"}, {"None", "SpinReady", "SpinEnd"}, {}},
    {"Boss3rd",
     {"LeftArm", "Sword"},
     {"None", "Guard", "GuardEnd", "AttackReady", "Attack", "AttackEnd", "ShootEnd"},
     {}},
};

// Index 0 is the light form and index 1 the dark form. Every function here that gathers model
// paths adds this pair explicitly, and the pairing test treats it as one light/dark pair.
const char* const kPlayerModels[2] = {"Data/Player/PlayerLight/player.gltf", "Data/Player/PlayerDark/player.gltf"};

// Any error StageChain reports is discarded here, so callers see only the scenes it returned,
// possibly none.
std::vector<Scene> StageScenes()
{
    std::string error;
    std::vector<Scene> scenes;
    for (const std::string& path : StageChain(&error))
        scenes.push_back(LoadScene(path));
    return scenes;
}

// Every model a class is shown with: the scene's model keys, plus the player's fixed pair.
std::map<std::string, std::set<std::string>> ModelsByClass()
{
    // Each class collects its distinct paths in a set, so a model placed many times is loaded only
    // once per class in the later checks.
    std::map<std::string, std::set<std::string>> models;
    for (const Scene& scene : StageScenes()) {
        for (const Json& e : scene.entries) {
            // Any of the three model keys counts, so an entry with both a light and a dark model
            // adds both under its class.
            for (const char* key : {"ModelFileName", "LigntModelName", "DarkModelName"}) {
                if (!Text(e, key).empty())
                    models[Text(e, "ClassName")].insert(Text(e, key));
            }
        }
    }
    models["Player"].insert(kPlayerModels[0]);
    models["Player"].insert(kPlayerModels[1]);
    return models;
}

std::set<std::string> AllModelPaths()
{
    // Unlike ModelsByClass, this walks every JSON file under Data/Json at any depth, so models
    // named in nested objects or in non-stage files are also checked for form.
    std::set<std::string> paths;
    for (const std::string& file : FilesUnder("Data/Json", ".json")) {
        // Wrapping the lambda in std::function lets it call itself recursively, which a plain auto
        // lambda cannot do by name.
        std::function<void(const Json&)> walk = [&](const Json& v) {
            if (v.is_array()) {
                for (const Json& item : v)
                    walk(item);
            } else if (v.is_object()) {
                for (auto it = v.begin(); it != v.end(); ++it) {
                    const std::string& key = it.key();
                    // A matching key counts only when its value is a string. The value is still
                    // walked afterwards, which does nothing for a string.
                    if ((key == "ModelFileName" || key == "LigntModelName" || key == "DarkModelName") &&
                        it->is_string()) {
                        paths.insert(it->get<std::string>());
                    }
                    walk(it.value());
                }
            }
        };
        walk(ReadJson(file));
    }
    paths.insert(kPlayerModels[0]);
    paths.insert(kPlayerModels[1]);
    return paths;
}

// Returns the first node with exactly this name, or -1 when none matches; callers test for a
// negative result.
int NodeIndex(const RyGLTFModel& model, const std::string& name)
{
    for (size_t i = 0; i < model.Nodes.size(); ++i) {
        if (model.Nodes[i].Name == name)
            return static_cast<int>(i);
    }
    return -1;
}

const GLTFAnimationData* FindAnimation(const RyGLTFModel& model, const std::string& name)
{
    for (const auto& a : model.Animations) {
        // Null animation entries are skipped, and when two clips share a name the first one wins.
        if (a && a->Name == name)
            return a.get();
    }
    return nullptr;
}

// Every position a node's origin takes: its rest translation and each translation key.
std::vector<Vector3> NodeOrigins(const RyGLTFModel& model, int node)
{
    // The rest position comes first, so a node that no clip animates still yields one point. After
    // it come the translation keys of every clip that targets the node, clip by clip.
    std::vector<Vector3> points{model.Nodes[node].LocalTransform.Translation()};
    for (const auto& a : model.Animations) {
        for (const auto& track : a->Nodes) {
            // Tracks are matched by NodeOffset, the node's index, so a NodeIndex result can be
            // passed straight in.
            if (track->NodeOffset != node)
                continue;
            for (const RyVector3Key& key : track->Translations)
                points.push_back(key.value);
        }
    }
    return points;
}

// The node's local axis in model space at rest, or in the last key of `animation` when that
// animation turns the node.
Vector3 NodeAxis(const RyGLTFModel& model, int node, const Vector3& axis, const char* animation)
{
    Matrix m = model.Nodes[node].LocalTransform;
    if (const GLTFAnimationData* a = FindAnimation(model, animation)) {
        for (const auto& track : a->Nodes) {
            // Only the rotation of the clip's last key is used, and it replaces the whole rest
            // matrix. If several tracks target the node, the last one wins.
            if (track->NodeOffset == node && !track->Rotations.empty()) {
                m = Matrix::RotationQuaternion(track->Rotations.back().value);
            }
        }
    }
    // TransformNormal ignores translation, and normalizing keeps the callers' component thresholds
    // meaningful whatever the node's scale.
    return Vector3::TransformNormal(axis, m).Normalized();
}

std::string Describe(const Vector3& v)
{
    char text[64];
    // Formats a vector to two decimals for failure messages, for example (1.00, -0.50, 2.25).
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

// The form rules of one glTF text file that the loader relies on without telling.
void CheckGltfForm(const std::string& path, std::vector<std::string>& problems)
{
    // Each problem line starts with the model path, so the combined report names the file.
    auto fail = [&](const std::string& what) { problems.push_back(path + ": " + what); };
    const Json g = ReadJson(path);
    // Anything other than a JSON object ends the check with a single problem, since none of the
    // lookups below apply to it.
    if (!g.is_object()) {
        fail("not a readable glTF text file");
        return;
    }
    // The folder keeps its trailing slash so uris can be appended directly, e.g.
    // Data/Player/PlayerLight/. A path without any slash gives an empty folder, because rfind
    // returns npos and npos + 1 wraps to 0.
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    // Absent top-level sections read as this empty array, so their loops simply do nothing.
    const Json empty = Json::array();
    const Json& nodes = g.value("nodes", empty);
    const Json& scenes = g.value("scenes", empty);
    if (scenes.empty()) {
        fail("no scene");
    } else {
        std::set<int> roots;
        for (const Json& n : scenes[0].value("nodes", empty))
            roots.insert(n.get<int>());
        // The distinct roots of scene 0 are counted against the node count. With 5 nodes, roots
        // {0,1,2,3,4} pass, while {0,1,2,3}, or a list with a repeated index, fails.
        if (roots.size() != nodes.size())
            fail("not every node is a root node of scene 0");
    }
    // Together with the root check this requires a flat hierarchy, in which each node's
    // LocalTransform alone places it in model space, as NodeOrigins and NodeAxis assume.
    for (const Json& n : nodes) {
        if (n.contains("children") && !n["children"].empty())
            fail("node \"" + n.value("name", "") + "\" has children");
    }
    for (const Json& mesh : g.value("meshes", empty)) {
        for (const Json& prim : mesh.value("primitives", empty)) {
            const Json& attributes = prim.value("attributes", Json::object());
            // Mode 4 is glTF's triangle list. A primitive that omits mode also fails, because the
            // default used here is -1 rather than glTF's implicit value.
            if (prim.value("mode", -1) != 4 || !prim.contains("indices") || !attributes.contains("POSITION") ||
                !attributes.contains("NORMAL") || !attributes.contains("TEXCOORD_0")) {
                fail("mesh \"" + mesh.value("name", "") + "\" needs mode 4, indices, POSITION, NORMAL and TEXCOORD_0");
            }
            if (attributes.contains("COLOR_0")) {
                // 5126 is glTF's componentType for 32-bit float, so byte or short vertex colors
                // are rejected.
                const Json& accessor = g["accessors"][attributes["COLOR_0"].get<int>()];
                if (accessor.value("componentType", 0) != 5126)
                    fail("COLOR_0 must be FLOAT");
            }
        }
    }
    for (const Json& view : g.value("bufferViews", empty)) {
        // Any byteStride is rejected, even one equal to the tight element size.
        if (view.contains("byteStride"))
            fail("interleaved buffer views are not read");
    }
    for (const Json& buffer : g.value("buffers", empty)) {
        const std::string uri = buffer.value("uri", "");
        // rfind at position 0 tests for a data: prefix. Embedded buffers fail, as do uris whose
        // file does not exist beside the model.
        if (uri.empty() || uri.rfind("data:", 0) == 0 || !FileExists(folder + uri)) {
            fail("buffer \"" + uri + "\" is not an external file beside the model");
        }
    }
    for (const Json& image : g.value("images", empty)) {
        const std::string uri = image.value("uri", "");
        // Images must also stay inside the model's folder: any ".." in the uri fails, even inside
        // a file name.
        if (uri.empty() || uri.rfind("data:", 0) == 0 || uri.find("..") != std::string::npos ||
            !FileExists(folder + uri)) {
            fail("image \"" + uri + "\" is not an external file in the model's folder");
        }
    }
    for (const Json& animation : g.value("animations", empty)) {
        // Channels are grouped by target node. A channel without a node is collected under -1 and
        // judged like any other node.
        std::map<int, std::set<std::string>> paths;
        for (const Json& channel : animation.value("channels", empty)) {
            const Json& target = channel.value("target", Json::object());
            paths[target.value("node", -1)].insert(target.value("path", ""));
        }
        for (const auto& [node, keyed] : paths) {
            // Example: a clip that keys node 3 with rotation and scale but no translation is
            // reported for node 3.
            if (!keyed.count("translation") || !keyed.count("rotation")) {
                fail("animation \"" + animation.value("name", "") + "\" keys node " + std::to_string(node) +
                     " without both translation and rotation");
            }
        }
        for (const Json& sampler : animation.value("samplers", empty)) {
            // A sampler without an output index is checked against accessor 0.
            const Json& accessor = g["accessors"][sampler.value("output", 0)];
            if (accessor.value("componentType", 0) != 5126)
                fail("animation outputs must be FLOAT");
        }
    }
}

}  // namespace

TEST(DataModels, EveryModelHasTheFormTheLoaderNeeds)
{
    std::vector<std::string> problems;
    const std::set<std::string> paths = AllModelPaths();
    for (const std::string& path : paths) {
        // A missing file is reported and skipped, so neither CheckGltfForm nor LoadModel is called
        // on it.
        if (!FileExists(path)) {
            problems.push_back(path + ": missing");
            continue;
        }
        // Both the text rules and a real load are checked, since a file can pass the form rules
        // and still fail to give a mesh.
        CheckGltfForm(path, problems);
        const auto model = LoadModel(path);
        // Passes when at least one node is a mesh with at least one face.
        const bool hasMesh = model && std::any_of(model->Nodes.begin(), model->Nodes.end(), [](const RyGLTFNode& n) {
                                 return n.IsMesh && !n.Mesh.Faces.empty();
                             });
        if (!hasMesh)
            problems.push_back(path + ": does not load into a model with a mesh");
    }
    // All problems are joined into one message, so a single run lists every bad model.
    std::string all;
    for (const std::string& p : problems)
        all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << all;
}

TEST(DataModels, ClassesFindTheirNodesAndAnimations)
{
    const auto models = ModelsByClass();
    std::vector<std::string> problems;
    for (const ClassNeeds& needs : kNeeds) {
        auto found = models.find(needs.className);
        // A class in kNeeds that no scene places is reported rather than skipped, so its needs
        // cannot pass by never being checked.
        if (found == models.end()) {
            problems.push_back(std::string(needs.className) + ": no scene shows it");
            continue;
        }
        // Every model the class is shown with must meet the needs, so its light and dark forms are
        // held to the same list.
        for (const std::string& path : found->second) {
            const auto model = LoadModel(path);
            if (!model) {
                problems.push_back(path + ": does not load");
                continue;
            }
            for (const std::string& node : needs.nodes) {
                if (NodeIndex(*model, node) < 0)
                    problems.push_back(path + ": no node \"" + node + "\"");
            }
            for (const std::string& name : needs.animations) {
                const GLTFAnimationData* a = FindAnimation(*model, name);
                if (!a) {
                    problems.push_back(path + ": no animation \"" + name + "\"");
                    continue;
                }
                auto minimum = needs.minimumFrames.find(name);
                // Lengths are in frames. For example, a FlyEnemy Shoot clip of 45 frames is
                // reported as below 60.
                if (minimum != needs.minimumFrames.end() && a->MaxLength < minimum->second) {
                    problems.push_back(path + ": \"" + name + "\" lasts " + std::to_string(a->MaxLength) +
                                       " frames, below " + std::to_string(minimum->second));
                }
            }
        }
    }
    std::string all;
    for (const std::string& p : problems)
        all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << all;
}

TEST(DataModels, ElementFormsShareOneNodeListAndTheirAnimations)
{
    // The player's pair starts the list, and each stage entry with a LigntModelName adds its light
    // and dark paths as another pair.
    std::vector<std::pair<std::string, std::string>> pairs{{kPlayerModels[0], kPlayerModels[1]}};
    for (const Scene& scene : StageScenes()) {
        for (const Json& e : scene.entries) {
            if (!Text(e, "LigntModelName").empty())
                pairs.emplace_back(Text(e, "LigntModelName"), Text(e, "DarkModelName"));
        }
    }
    // Four pairs is a floor, not an exact count: a boss placed in several entries adds its pair
    // more than once.
    ASSERT_GE(pairs.size(), 4u) << "the player and three bosses";
    for (const auto& [lightPath, darkPath] : pairs) {
        const auto light = LoadModel(lightPath);
        const auto dark = LoadModel(darkPath);
        if (!light || !dark) {
            ADD_FAILURE() << lightPath << " or " << darkPath << " does not load";
            continue;
        }
        std::vector<std::string> lightNodes, darkNodes;
        for (const auto& n : light->Nodes)
            lightNodes.push_back(n.Name);
        for (const auto& n : dark->Nodes)
            darkNodes.push_back(n.Name);
        // Order matters as well as the names, so the same node index names the same node in both
        // forms.
        EXPECT_EQ(lightNodes, darkNodes) << lightPath << " and " << darkPath
                                         << " must list the same nodes in one order";
        std::vector<std::string> lightClips, darkClips;
        for (const auto& a : light->Animations)
            lightClips.push_back(a->Name);
        for (const auto& a : dark->Animations)
            darkClips.push_back(a->Name);
        // Clip names are compared in order too, not as sets.
        EXPECT_EQ(lightClips, darkClips) << lightPath << " and " << darkPath << " must have the same animations";
    }
}

TEST(DataModels, NodesPointWhereTheGameExpects)
{
    const auto models = ModelsByClass();
    std::vector<std::string> problems;
    // Runs check on every loadable model of one class. Classes that no scene shows, and models
    // that fail to load, are skipped without a problem, since the tests above report those.
    auto each = [&](const char* cls, auto check) {
        auto found = models.find(cls);
        if (found == models.end())
            return;
        for (const std::string& path : found->second) {
            const auto model = LoadModel(path);
            if (model)
                check(path, *model);
        }
    };

    // Arm volleys fly along each arm's -Y, which must point flat and outward, at a height
    // where they meet the player's body sphere.
    double playerCenter = 0.9, playerRadius = 0.6;
    // The last Player entry found wins. The defaults 0.9 and 0.6 stay only if no scene places a
    // player.
    for (const Scene& scene : StageScenes()) {
        for (const Json& e : scene.entries) {
            if (Text(e, "ClassName") != "Player")
                continue;
            playerCenter = Number(e, "CenterHight");
            playerRadius = Number(e, "Radius", 2.0);
        }
    }
    // Radius falls back to 2.0 when BulletLight.json does not set it.
    const double bulletRadius = Number(ReadJson("Data/Json/BulletLight.json"), "Radius", 2.0);
    each("Boss2nd", [&](const std::string& path, const RyGLTFModel& model) {
        const struct {
            const char* node;
            float x, z;
        } arms[] = {{"FrontRightArm", 1, 1}, {"FrontLeftArm", -1, 1}, {"BackLeftArm", -1, -1}, {"BackRightArm", 1, -1}};
        for (const auto& arm : arms) {
            const int node = NodeIndex(model, arm.node);
            if (node < 0)
                continue;
            // The arm's direction is taken at the end of SpinReady when that clip turns the arm,
            // and at rest otherwise.
            const Vector3 out = NodeAxis(model, node, Vector3(0, -1, 0), "SpinReady");
            // Flat means |y| is at most 0.2, and outward means x and z carry the arm's signs with
            // at least 0.1 each. For FrontRightArm, (0.7, 0.1, 0.7) passes but (0.7, 0.0, -0.7)
            // fails.
            if (std::fabs(out.y) > 0.2f || out.x * arm.x <= 0.1f || out.z * arm.z <= 0.1f) {
                problems.push_back(path + ": " + arm.node + " -Y points " + Describe(out));
            }
            for (const Vector3& origin : NodeOrigins(model, node)) {
                // With the defaults (center 0.9, player radius 0.6, bullet radius 2.0), every
                // origin must have y between -1.7 and 3.5.
                if (std::fabs(origin.y - playerCenter) > playerRadius + bulletRadius) {
                    problems.push_back(path + ": " + arm.node + " at " + Describe(origin) +
                                       " fires over or under the player");
                }
            }
        }
    });

    // The shield's sphere sits on RightArm and must cover the body from the front.
    each("ShieldEnemy", [&](const std::string& path, const RyGLTFModel& model) {
        const int node = NodeIndex(model, "RightArm");
        // Only the rest translation is checked here, not the animated keys.
        if (node >= 0 && model.Nodes[node].LocalTransform.Translation().z <= 0.0f) {
            problems.push_back(path + ": RightArm must be in front of the body (+Z)");
        }
    });

    // The boss's shield faces LeftArm's +Z, and its sphere must clear the boss's own swords.
    const double shieldRadius = std::max(Number(ReadJson("Data/Json/Boss3rdShieldLight.json"), "Radius", 2.0),
                                         Number(ReadJson("Data/Json/Boss3rdShieldDark.json"), "Radius", 2.0));
    const double swordRadius = std::max(Number(ReadJson("Data/Json/SwordBulletLight.json"), "Radius", 2.0),
                                        Number(ReadJson("Data/Json/SwordBulletDark.json"), "Radius", 2.0));
    each("Boss3rd", [&](const std::string& path, const RyGLTFModel& model) {
        const int arm = NodeIndex(model, "LeftArm");
        if (arm < 0)
            return;
        // The +Z axis, taken at the end of None when that clip turns LeftArm and at rest
        // otherwise, needs a z of at least 0.7, about 46 degrees from straight ahead.
        if (NodeAxis(model, arm, Vector3(0, 0, 1), "None").z < 0.7f) {
            problems.push_back(path + ": LeftArm +Z must face the boss's front");
        }
        for (const Vector3& origin : NodeOrigins(model, arm)) {
            // Sword sample points lie at z = -2, at four x offsets and three heights. Every origin
            // LeftArm ever takes must be farther than the two radii combined from each of them.
            for (float x : {-4.0f, -2.0f, 2.0f, 4.0f}) {
                for (float y : {0.8f, 1.0f, 1.2f}) {
                    const float d = Vector3::Distance(origin, Vector3(x, y, -2.0f));
                    if (d <= shieldRadius + swordRadius) {
                        problems.push_back(path + ": LeftArm at " + Describe(origin) +
                                           " lets the shield catch the sword at " + Describe(Vector3(x, y, -2.0f)));
                    }
                }
            }
        }
    });

    // The sky draws node 0's mesh, and its radius must stay between the shadow volume and the
    // far plane.
    for (const Scene& scene : StageScenes()) {
        for (const Json& e : scene.entries) {
            if (Text(e, "ClassName") != "SkySphere")
                continue;
            const auto model = LoadModel(Text(e, "ModelFileName"));
            // Only node 0 is inspected, so a sky mesh on any other node is reported as misplaced.
            if (!model || model->Nodes.empty() || !model->Nodes[0].IsMesh) {
                problems.push_back(scene.path + ": the sky's mesh must be on node 0");
                continue;
            }
            float radius = 0.0f;
            // The radius is the distance of the farthest vertex from the model origin, in model
            // units.
            for (const RyMeshVertex& v : model->Nodes[0].Mesh.Vertices)
                radius = std::max(radius, v.Pos.Length());
            // The world matrix's scale sets the final size, e.g. a unit-radius sphere at scale 500
            // gives 500, inside 200..4000. Translation is ignored.
            const Vector3 scaled = Vector3::TransformNormal(Vector3(radius, 0, 0), WorldMatrix(e));
            if (scaled.Length() < 200.0f || scaled.Length() > 4000.0f) {
                problems.push_back(scene.path + ": sky radius " + std::to_string(scaled.Length()) +
                                   " is outside 200..4000");
            }
        }
    }
    std::string all;
    for (const std::string& p : problems)
        all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << all;
}

TEST(DataStages, EveryPlacedObjectStandsOnTheStage)
{
    const std::vector<Scene> scenes = StageScenes();
    // With no scenes, every loop below would pass vacuously.
    ASSERT_FALSE(scenes.empty());
    std::vector<std::string> problems;
    const std::set<std::string> grounded = {"Player",  "WalkEnemy", "ShieldEnemy", "Boss1st",
                                            "Boss2nd", "Boss3rd",   "Cannon",      "SpinCannon"};
    for (const Scene& scene : scenes) {
        std::vector<Triangle> floors;
        for (const Json& e : scene.entries) {
            // Only GameObject entries whose Tag has the TagStageObject bit add floor triangles,
            // placed in world space.
            if (Text(e, "ClassName") == "GameObject" && (Integer(e, "Tag") & TagStageObject)) {
                if (const auto model = LoadModel(Text(e, "ModelFileName")))
                    AppendTriangles(*model, WorldMatrix(e), floors);
            }
        }
        if (floors.empty()) {
            problems.push_back(scene.path + ": no stage geometry loads");
            continue;
        }
        // The floor height below a point, from far above.
        auto floorBelow = [&](float x, float fromY, float z) {
            const float d = DistanceDown(floors, Vector3(x, fromY, z));
            // A probe that hits nothing gives -1e9. A flier over empty space therefore passes its
            // clearance check, while a floor tile corner or lift end over empty space fails.
            return d < 0 ? -1e9f : fromY - d;
        };
        // The first boss's turrets are placed by absolute position in their own file.
        std::vector<Json> placed = scene.entries;
        // The turret file is read once per scene, and its entries are appended once per Boss1st
        // entry, relabeled SpinCannon so the grounded checks below apply to them.
        const Json turrets = ReadJson("Data/Json/BossSpinCannon.json");
        for (const Json& e : scene.entries) {
            if (Text(e, "ClassName") == "Boss1st" && Has(turrets, "GameObjects")) {
                for (Json c : turrets.at("GameObjects")) {
                    c["ClassName"] = "SpinCannon";
                    placed.push_back(c);
                }
            }
        }
        for (const Json& e : placed) {
            const std::string cls = Text(e, "ClassName");
            const Vector3 p = Position(e);
            const std::string where = scene.path + " " + cls + " \"" + Text(e, "Name") + "\" at " + Describe(p);
            if (grounded.count(cls)) {
                // The game's ground probe starts 0.8 above the feet and grounds below 0.9.
                const float d = DistanceDown(floors, p + Vector3(0, 0.8f, 0));
                if (d < 0.7f || d >= 0.9f)
                    problems.push_back(where + ": not standing on the stage");
                // Room for the body: nothing solid within 2.5 above the feet.
                const float up = DistanceAlong(floors, p + Vector3(0, 0.05f, 0), Vector3(0, 1, 0));
                // A negative distance means nothing was hit above, which passes.
                if (up >= 0.0f && up < 2.5f)
                    problems.push_back(where + ": placed inside or under geometry");
            } else if (cls == "FlyEnemy") {
                const float floor = floorBelow(p.x, p.y, p.z);
                // Both the placed height and the MoveToY target are measured against the floor
                // below the placed x and z.
                if (p.y - floor < 0.9f || Number(e, "MoveToY") - floor < 1.0f) {
                    problems.push_back(where + ": too close to the floor below, it would snap onto it");
                }
            } else if (cls == "ElementFloor") {
                // Half extents shrink by 0.1 so the corner probes land just inside the edges; for
                // example, SizeW 4 gives w = 1.9.
                const float w = static_cast<float>(Number(e, "SizeW")) * 0.5f - 0.1f;
                const float h = static_cast<float>(Number(e, "SizeH")) * 0.5f - 0.1f;
                for (const Vector3& corner :
                     {p, p + Vector3(-w, 0, -h), p + Vector3(w, 0, -h), p + Vector3(-w, 0, h), p + Vector3(w, 0, h)}) {
                    // Probes start 0.5 above the tile, so geometry higher than that is ignored.
                    // The 0.009 and 0.051 bounds give a little tolerance around the 0.01 to 0.05
                    // band.
                    const float gap = p.y - floorBelow(corner.x, p.y + 0.5f, corner.z);
                    if (gap < 0.009f || gap > 0.051f) {
                        problems.push_back(where + ": must lie 0.01 to 0.05 above the floor over its whole area");
                        break;
                    }
                }
            } else if (cls == "FloatingBox" && (Integer(e, "Tag") & TagStageObject)) {
                // A box that stops bullets is stage geometry that moves without a previous
                // place kept, so anything above it would be thrown about by its turns and bobs
                // (the ground probe moves whatever it finds below by the floor's movement). It
                // may only hang where nothing can ever be above it: no stage geometry within
                // its reach at any height (up to 10 above or below where it is placed, turning,
                // up to twice its 1.6 size), and no flier near enough to drift over it.
                constexpr float kReach = 4.0f;
                bool clear = true;
                // Samples a 9 by 9 grid at 1-unit spacing across plus or minus 4, casting down
                // from y = 1000 so geometry at any height counts. The loops stop at the first hit.
                for (float dx = -kReach; dx <= kReach && clear; dx += 1.0f) {
                    for (float dz = -kReach; dz <= kReach && clear; dz += 1.0f) {
                        clear = DistanceDown(floors, Vector3(p.x + dx, 1000.0f, p.z + dz)) < 0.0f;
                    }
                }
                if (!clear)
                    problems.push_back(where + ": stage geometry within its reach, something could stand above it");
                // Every placed entry is compared, including the box itself, but only FlyEnemy
                // entries within 40 units horizontally are reported.
                for (const Json& other : placed) {
                    const Vector3 q = Position(other);
                    const float flat = std::sqrt((q.x - p.x) * (q.x - p.x) + (q.z - p.z) * (q.z - p.z));
                    if (Text(other, "ClassName") == "FlyEnemy" && flat < 40.0f)
                        problems.push_back(where + ": a flier " + Describe(q) + " could drift over it");
                }
            } else if (cls == "Lift") {
                // A lift must join floors: flush with a ledge beside it at both ends of its trip.
                const auto model = LoadModel(Text(e, "ModelFileName"));
                if (!model)
                    continue;
                std::vector<Triangle> pad;
                // The lift's top and half extents are measured from its model without the entry's
                // world matrix; only the position is applied afterwards.
                AppendTriangles(*model, Matrix(), pad);
                float top = -1e9f, halfX = 0, halfZ = 0;
                for (const Triangle& t : pad) {
                    for (const Vector3& v : {t.a, t.b, t.c}) {
                        top = std::max(top, v.y);
                        halfX = std::max(halfX, std::fabs(v.x));
                        halfZ = std::max(halfZ, std::fabs(v.z));
                    }
                }
                const Json& to = e.at("MoveTo");
                // Both ends of the trip are checked: the placed position and MoveTo, which is read
                // as a three-element array.
                for (const Vector3& at : {p, Vector3(to[0].get<float>(), to[1].get<float>(), to[2].get<float>())}) {
                    const float surface = at.y + top;
                    bool joined = false;
                    for (const Vector3& side : {Vector3(halfX + 1, 0, 0), Vector3(-halfX - 1, 0, 0),
                                                Vector3(0, 0, halfZ + 1), Vector3(0, 0, -halfZ - 1)}) {
                        // Each end probes one unit past every side, from 3 above the lift top, and
                        // counts as joined if any side has a floor within 0.5 of the top. Example:
                        // a surface at 2.5 joins a ledge at 2.8 but not one at 3.1.
                        joined |= std::fabs(floorBelow(at.x + side.x, surface + 3.0f, at.z + side.z) - surface) < 0.5f;
                    }
                    if (!joined)
                        problems.push_back(where + ": no ledge level with the lift top at " + Describe(at));
                }
            }
        }
    }
    std::string all;
    for (const std::string& p : problems)
        all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << all;
}
