/*
 * Exercises the scene manager singleton: building scenes from JSON through the object factory, the
 * order of the update and draw passes, removal of dead objects, scene changes under a fade, the
 * escape key and debug lines. Probe objects append the pass letter plus their label to a log owned
 * by the fixture, so a test can assert the exact sequence of calls. The manager keeps its state
 * between tests, so the fixture finishes any pending fade and empties the scene before each test,
 * and empties it again afterwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "framework/platform/RyKeyState.h"
#include "game/core/GameHost.h"
#include "tests/support/KeyEvents.h"
#include "game/core/GameObject.h"
#include "game/core/ObjectFactory.h"
#include "game/core/SceneManager.h"

namespace {

// Writes every pass it takes part in into a shared log.
class Probe : public GameObject {
public:
    // Keeps a reference to the fixture's log, so the probe must not outlive the fixture; TearDown
    // empties the scene for that reason.
    Probe(std::vector<std::string>& log, const std::string& label) : log(log), label(label) {}
    void Update() override
    {
        // The entry is logged before the hook runs, so it appears even when the hook kills the
        // object or loads another scene.
        log.push_back("U" + label);
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void Draw() override { log.push_back("D" + label); }
    void DrawShadow() override { log.push_back("S" + label); }
    void DrawEffect() override { log.push_back("E" + label); }
    void Draw2D() override { log.push_back("2" + label); }

    std::vector<std::string>& log;
    std::string label;
    // Optional hook run after logging; a hook may clear itself, as the spawner does, so that it
    // acts only once.
    std::function<void(Probe&)> onUpdate;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RyKeyState::GetInstance().Reset();
        Scene().SetDebugMode(false);
        // Finish whatever fade an earlier test left, then start from an empty scene.
        for (int frame = 0; frame < 1000 && (Scene().IsChangeRequested() || Scene().GetFadeAlpha() > 0.0f); ++frame) {
            Scene().Update();
        }
        Scene().LoadScene("");
    }
    // Dropping the probes here happens while the log they write to is still alive.
    void TearDown() override { Scene().LoadScene(""); }

    static SceneManager& Scene() { return SceneManager::GetInstance(); }

    std::shared_ptr<Probe> AddProbe(const std::string& label)
    {
        auto probe = std::make_shared<Probe>(log, label);
        // Tagged as characters because debug mode draws circles for every character, which
        // DebugLinesForAxesAndSpheres relies on.
        probe->tag = Tag::Character;
        Scene().AddObject(probe);
        return probe;
    }

    // Names come back in list order, which the tests compare against file order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& object : SceneManager::GetInstance().GetObjectList()) {
            names.push_back(object->name);
        }
        return names;
    }

    ScratchFolder folder;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(ObjectFactory, KnowsClassNamesExactly)
{
    EXPECT_TRUE(ObjectFactory::CreateObject("GameObject"));
    // Matching is case- and whitespace-sensitive, and an empty name or any class the factory does
    // not know gives null.
    for (const char* name : {"", "gameobject", "GameObject ", "Bullet", "TwistEffect", "NoSuchClass"}) {
        EXPECT_FALSE(ObjectFactory::CreateObject(name)) << name;
    }
}

TEST_F(SceneTest, LoadSceneSkipsUnknownClassesKeepsFileOrderAndMergesPrefabs)
{
    const std::string prefab = folder.Write("Crate.json", R"({"Name": "FromPrefab", "HP": 3, "Tag": 4})");
    const std::string scene = folder.Write("Scene.json", R"({"GameObjects": [
        {"ClassName": "GameObject", "Name": "First", "Pos": [1, 0, 0]},
        {"ClassName": "NoSuchClass", "Name": "Skipped"},
        {"Name": "NoClassName"},
        {"ClassName": "GameObject", "Prefab": ")" + prefab + R"(", "HP": 5},
        "not an entry",
        {"ClassName": "GameObject", "Name": "Last"}
    ]})");
    // Both flags are set first so that the checks below show the load resets them.
    Scene().SetGameOver();
    Scene().SetGameClear();
    Scene().LoadScene(scene);
    // Entries with an unknown or missing ClassName and entries that are not objects are skipped,
    // and the rest keep their file order.
    EXPECT_EQ(Names(), (Log{"First", "FromPrefab", "Last"}));
    EXPECT_EQ(Scene().GetScenePath(), scene);
    EXPECT_FALSE(Scene().IsGameOver());
    EXPECT_FALSE(Scene().IsGameClear());
    auto second = *std::next(Scene().GetObjectList().begin());
    // The prefab gives HP 3 and the entry overrides it with 5, while the prefab's Name and Tag 4
    // come through: entry keys win over prefab keys.
    EXPECT_EQ(second->hp, 5);
    EXPECT_EQ(second->tag, 4u);
    EXPECT_EQ(Scene().GetObjectList().front()->worldMatrix.Translation(), Vector3(1, 0, 0));
}

TEST_F(SceneTest, ScenesThatCannotBeReadAreEmpty)
{
    // The trailing comma makes this invalid JSON; WrongKind and Text hold GameObjects as an object
    // and as a string instead of an array.
    const std::string broken = folder.Write("Broken.json", R"({"GameObjects": [{"ClassName": "GameObject"},]})");
    const std::string wrongKind = folder.Write("WrongKind.json", R"({"GameObjects": {"ClassName": "GameObject"}})");
    const std::string text = folder.Write("Text.json", R"({"GameObjects": "GameObject"})");
    for (const std::string& path : {folder.File("Missing.json"), broken, wrongKind, text}) {
        SCOPED_TRACE(path);
        // An object and the game-over flag are put in before every load, so the checks show the
        // load cleared them rather than that they were never set.
        Scene().AddObject(std::make_shared<GameObject>());
        Scene().SetGameOver();
        Scene().LoadScene(path);
        EXPECT_TRUE(Scene().GetObjectList().empty());
        EXPECT_FALSE(Scene().IsGameOver());
    }
}

TEST_F(SceneTest, ObjectsAddedDuringTheWalkAreUpdatedAndDrawnInTheSameFrame)
{
    auto spawner = AddProbe("1");
    AddProbe("2");
    // Adds a bullet in the middle of the update walk and then removes its own hook, so exactly one
    // bullet is spawned.
    spawner->onUpdate = [this](Probe& self) {
        auto bullet = std::make_shared<Probe>(log, "B");
        Scene().AddObject(bullet);
        self.onUpdate = nullptr;
    };
    // A list size of three at the end shows this null was not kept.
    Scene().AddObject(nullptr);
    Scene().Update();
    Scene().Draw();
    // The bullet added during the walk is updated in that same walk; Draw then runs the shadow,
    // main, effect and 2D passes in that order, each over every object.
    EXPECT_EQ(log, (Log{"U1", "U2", "UB", "S1", "S2", "SB", "D1", "D2", "DB", "E1", "E2", "EB", "21", "22", "2B"}));
    EXPECT_EQ(Scene().GetObjectList().size(), 3u);
}

TEST_F(SceneTest, ObjectsThatDieInTheirUpdateAreRemovedThatFrameAndNotDrawn)
{
    // Both dying probes log their update but appear in no draw pass.
    AddProbe("1")->onUpdate = [](Probe& self) { self.isAlive = false; };
    std::weak_ptr<Probe> second = AddProbe("2");
    second.lock()->onUpdate = [](Probe& self) { self.isAlive = false; };
    AddProbe("3");
    Scene().Update();
    Scene().Draw();
    EXPECT_EQ(log, (Log{"U1", "U2", "U3", "S3", "D3", "E3", "23"}));
    EXPECT_TRUE(second.expired()) << "the list held the only owning reference";
}

TEST_F(SceneTest, AnObjectThatLoadsASceneDuringTheWalkEndsItSafely)
{
    const std::string next =
        folder.Write("Next.json", R"({"GameObjects": [{"ClassName": "GameObject", "Name": "New"}]})");
    // LoadScene runs from inside the update walk; the walk stops after this object, so probe 2
    // never updates and only the new scene's object remains.
    AddProbe("1")->onUpdate = [&next](Probe&) { SceneManager::GetInstance().LoadScene(next); };
    AddProbe("2");
    Scene().Update();
    EXPECT_EQ(log, (Log{"U1"})) << "the old scene's remaining objects are gone";
    EXPECT_EQ(Names(), (Log{"New"}));
}

TEST_F(SceneTest, TheSelectedObjectIsFrozen)
{
    AddProbe("1");
    auto selected = AddProbe("2");
    // The selected object is skipped by Update.
    Scene().SetSelectedObject(selected);
    Scene().Update();
    EXPECT_EQ(log, (Log{"U1"}));
    Scene().SetSelectedObject(nullptr);
    Scene().Update();
    // Once the selection is cleared both update again; the first frame's U1 stays in the log.
    EXPECT_EQ(log, (Log{"U1", "U1", "U2"}));
}

TEST_F(SceneTest, ChangeSceneFadesOutLoadsUnderFullBlackAndFadesIn)
{
    const std::string next =
        folder.Write("Next.json", R"({"GameObjects": [{"ClassName": "GameObject", "Name": "New"}]})");
    const std::string other =
        folder.Write("Other.json", R"({"GameObjects": [{"ClassName": "GameObject", "Name": "Other"}]})");
    AddProbe("Old");
    // One frame runs on the request for Other before Next replaces it, so Other is never loaded.
    Scene().ChangeScene(other);
    Scene().Update();
    Scene().ChangeScene(next);  // a second request replaces the first

    // Starts at 1 to count the Update that already ran after the first request, so frame counts
    // every update since ChangeScene(other).
    int frame = 1;
    while (Scene().GetScenePath() != next && frame < 500) {
        Scene().Update();
        ++frame;
    }
    EXPECT_EQ(frame, 101) << "the new scene is loaded in the frame the image becomes opaque";
    EXPECT_GE(Scene().GetFadeAlpha(), 1.0f);
    EXPECT_EQ(Names(), (Log{"New"}));
    // 101 entries: the old probe also updates in the frame that performs the load, before the new
    // scene replaces it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "UOld"), 101) << "the old scene ran through the fade";

    int fadeIn = 0;
    while (Scene().GetFadeAlpha() > 0.0f && fadeIn < 500) {
        Scene().Update();
        ++fadeIn;
    }
    // The fade back in takes 102 updates before the alpha returns to 0.
    EXPECT_EQ(fadeIn, 102);
    EXPECT_FALSE(Scene().IsChangeRequested());
}

TEST_F(SceneTest, EscapeEmptiesTheSceneAndEndsTheGame)
{
    int endRequests = 0;
    // The callback only counts calls, so the test process is not ended.
    GameHost::GetInstance().SetEndRequest([&endRequests] { ++endRequests; });
    AddProbe("1");
    Scene().Update();
    EXPECT_EQ(endRequests, 0);

    // A synthetic escape key-down is fed to the key state, as SDL would deliver it.
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    RyKeyState::GetInstance().HandleEvent(event);
    support::PushInput();
    Scene().Update();
    EXPECT_TRUE(Scene().GetObjectList().empty());
    EXPECT_EQ(endRequests, 1);
    EXPECT_EQ(log, (Log{"U1", "U1"})) << "the frame's update ran before";

    // The host callback, the key state and the input are singletons, so they are reset for later
    // tests.
    GameHost::GetInstance().SetEndRequest(nullptr);
    RyKeyState::GetInstance().Reset();
    support::ClearInput();
}

TEST_F(SceneTest, DebugLinesForAxesAndSpheres)
{
    // Six vertices, three lines of length 3 from the given point: x in red, y in green, z in blue.
    Scene().AddDebugAxes(Vector3(0, 5, 5), 3.0f);
    const auto& lines = Scene().GetDebugLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].Pos, Vector3(0, 5, 5));
    EXPECT_EQ(lines[1].Pos, Vector3(3, 5, 5));
    EXPECT_EQ(lines[1].Color, Vector4(1, 0, 0, 1));
    EXPECT_EQ(lines[3].Pos, Vector3(0, 8, 5));
    EXPECT_EQ(lines[3].Color, Vector4(0, 1, 0, 1));
    EXPECT_EQ(lines[5].Pos, Vector3(0, 5, 8));
    EXPECT_EQ(lines[5].Color, Vector4(0, 0, 1, 1));

    Scene().AddDebugSphere(Vector3(1, 2, 3), 2.0f, Color(0.5f, 0.5f, 0.5f, 1.0f));
    // The sphere adds 33 × 3 × 2 vertices, every one at the radius 2 from the centre and in the
    // given colour.
    ASSERT_EQ(lines.size(), 6u + 33u * 3u * 2u);
    for (size_t i = 6; i < lines.size(); ++i) {
        EXPECT_NEAR(Vector3::Distance(lines[i].Pos, Vector3(1, 2, 3)), 2.0f, 1e-5f);
        EXPECT_EQ(lines[i].Color, Vector4(0.5f, 0.5f, 0.5f, 1.0f));
    }
    // The first circle lies in the x-z plane and starts at angle 0.
    EXPECT_EQ(lines[6].Pos, Vector3(3, 2, 3));
    // The second vertex is 11 degrees further round the circle (0.017453292 converts degrees to
    // radians), so z = 3 + 2·sin(11°) ≈ 3.38.
    EXPECT_NEAR(lines[7].Pos.z, 3.0f + 2.0f * std::sin(11.0f * 0.017453292f), 1e-5f);

    // Debug mode draws and empties them, together with every character's circles.
    Scene().SetDebugMode(true);
    AddProbe("1");
    Scene().Draw();
    EXPECT_TRUE(Scene().GetDebugLines().empty());
    // Debug mode stays set in the singleton, so it is switched off again here.
    Scene().SetDebugMode(false);
}
