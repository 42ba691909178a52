// Editing a scene file with its scene running: the document and the scene's objects kept in
// step, the editor's actions with undo and redo, saving, and the checks.

#include <gtest/gtest.h>

#include <SDL.h>
#include <imgui.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/graphics/RyShaderHub.h"
#include "framework/math/MathConstants.h"
#include "framework/platform/RyKeyState.h"
#include "framework/platform/RyRandom.h"
#include "game/characters/Player.h"
#include "game/core/GameHost.h"
#include "game/core/GameObject.h"
#include "game/core/SceneManager.h"
#include "game/editor/Editor.h"
#include "game/editor/EditorCamera.h"
#include "game/effects/Shield.h"
#include "game/enemies/ShieldEnemy.h"
#include "game/enemies/WalkEnemy.h"
#include "tests/support/FloorModel.h"
#include "tests/support/KeyEvents.h"
#include "tests/support/ScratchFolder.h"

namespace {

using nlohmann::ordered_json;

// Reads the file in binary so line endings reach the comparisons unchanged. The whole buffer is
// streamed into a string in one step.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test starts from the same seven-entry scene in a scratch folder, loaded and with the editor
// open. That fixes the indices used below: 0 floor, 1 lift, 2 player, 3 shield enemy, 4 walker, 5
// the unknown class, 6 the process entry.
class SceneEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The floor model is written into the scratch folder first, and its returned path is
        // spliced into the raw JSON below. This way the Floor entry names a file that exists.
        floorModel = support::WriteFloorModel(scratch, "Floor", 20.0f);
        // Entry 4 carries an extra "Memo" key and entry 5 names a class that is not known. The
        // tests check that both survive edits, reloads and saves.
        path = scratch.Write("Stage.json", R"({"GameObjects": [
            {"ClassName": "GameObject", "Name": "Floor", "Tag": 4, "ModelFileName": ")" +
                                               floorModel + R"("},
            {"ClassName": "Lift", "Prefab": "Data/Json/Prefab/Lift.json", "Pos": [0, 0, 10], "MoveTo": [0, 0, 20]},
            {"ClassName": "Player", "Prefab": "Data/Json/Prefab/Player.json", "Pos": [0, 0, 0]},
            {"ClassName": "ShieldEnemy", "Prefab": "Data/Json/Prefab/ShieldEnemyLight.json", "Pos": [0, 0, 30]},
            {"ClassName": "WalkEnemy", "Prefab": "Data/Json/Prefab/WalkEnemyLight.json", "Pos": [4, 0, 30], "Memo": "kept"},
            {"ClassName": "Nonsense", "Name": "No such class"},
            {"ClassName": "ActionGameProcess", "nextScene": "Data/Json/Scene/Title.json"}
        ]})");
        // The editor is opened on the scene just loaded, and Edited() below refers to that scene's
        // document and objects.
        Scene().LoadScene(path);
        Editor::GetInstance().Open();
    }
    void TearDown() override
    {
        // SceneManager, Editor and the key state are singletons shared by every test. Teardown
        // therefore closes the editor, unpauses, empties the scene with an empty path, and clears
        // the input, so nothing leaks into the next test.
        Editor::GetInstance().Close();
        // Opening the editor pauses the game, as the F1 test checks. Without this, the pause would
        // carry into later tests.
        Scene().SetEditorPaused(false);
        Scene().LoadScene("");
        support::ClearInput();
        RyKeyState::GetInstance().Reset();
    }

    static SceneManager& Scene() { return SceneManager::GetInstance(); }
    // Edited() pairs the document's entries with the scene objects made from them; ObjectOf(i) is
    // entry i's object.
    static EditedScene& Edited() { return Editor::GetInstance().Edited(); }
    static const SceneDocument& Document() { return Edited().Document(); }

    template <class T>
    static std::vector<std::shared_ptr<T>> ObjectsOf()
    {
        // Objects are collected in scene-list order. This also finds objects the document has no
        // entry for, such as the Shield that the ShieldEnemy's loading adds.
        std::vector<std::shared_ptr<T>> found;
        for (const auto& object : Scene().GetObjectList()) {
            if (auto typed = std::dynamic_pointer_cast<T>(object)) {
                found.push_back(typed);
            }
        }
        return found;
    }
    static std::vector<std::string> Classes()
    {
        // Gives the class name of every entry in file order, so a whole document can be checked in
        // one expectation.
        std::vector<std::string> names;
        for (size_t i = 0; i < Document().Size(); ++i) {
            names.push_back(SceneDocument::ClassName(Document().At(i)));
        }
        return names;
    }
    static size_t IndexInList(const std::shared_ptr<GameObject>& object)
    {
        const auto& list = Scene().GetObjectList();
        // Returns the list size when the object is not in the list. The erase check relies on this
        // to mean "gone from the scene".
        return static_cast<size_t>(std::distance(list.begin(), std::find(list.begin(), list.end(), object)));
    }

    support::ScratchFolder scratch;
    std::string floorModel;
    std::string path;
};

}  // namespace

// Shows the three ways the objects follow the document. Setting an ordinary entry remakes just its
// object in place. Setting the player reloads the whole scene. Inserting and erasing keep the
// objects in file order.
TEST_F(SceneEditing, AnEditRemakesOneEntrysObjectInItsPlaceWithWhatItsLoadingAdded)
{
    ASSERT_EQ(Document().Size(), 7u);
    // Seven entries, plus one Shield that is not an entry. The edit below must replace it together
    // with its bearer, leaving one shield, not two.
    ASSERT_EQ(ObjectsOf<Shield>().size(), 1u);
    const std::shared_ptr<GameObject> bearer = Edited().ObjectOf(3);
    const std::shared_ptr<GameObject> walker = Edited().ObjectOf(4);
    ASSERT_TRUE(bearer && walker);
    EXPECT_EQ(Edited().ObjectOf(5), nullptr) << "an unknown class makes no object";
    // Returns the object that follows the given one in the scene list, or null when it is last or
    // absent. It is used to prove the remade object sits in the old one's slot.
    auto after = [](const std::shared_ptr<GameObject>& object) {
        const auto& list = Scene().GetObjectList();
        auto it = std::find(list.begin(), list.end(), object);
        return it == list.end() || std::next(it) == list.end() ? nullptr : *std::next(it);
    };
    const std::shared_ptr<GameObject> next = after(bearer);

    // Entry 3 is copied, its Pos x is changed from 0 to 1, and the copy is set back. The new
    // position shows up below as a translation x of 1.
    SceneDocument::Entry moved = Document().At(3);
    moved["Pos"] = ordered_json::parse("[1, 0, 30]");
    Edited().Set(3, moved);
    const std::shared_ptr<GameObject> remade = Edited().ObjectOf(3);
    ASSERT_TRUE(remade);
    EXPECT_NE(remade, bearer);
    EXPECT_EQ(after(remade), next) << "in the old one's place in the list";
    EXPECT_EQ(remade->worldMatrix.Translation().x, 1.0f);
    ASSERT_EQ(ObjectsOf<Shield>().size(), 1u) << "the old shield went with its bearer";
    // The shield holds its owner weakly, so this checks that the new shield points at the remade
    // bearer and not the discarded one.
    EXPECT_EQ(ObjectsOf<Shield>().front()->owner.lock(), remade);
    EXPECT_EQ(Edited().ObjectOf(4), walker) << "the rest runs on untouched";

    // The player is looked for by everything that loads after it: the whole scene comes again.
    SceneDocument::Entry player = Document().At(2);
    player["HP"] = 6;
    Edited().Set(2, player);
    const auto players = ObjectsOf<Player>();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players.front()->hp, 6);
    // The walker is a new object after the player edit because the whole scene was remade. Its
    // target is the new player, found again during that load.
    EXPECT_NE(Edited().ObjectOf(4), walker);
    EXPECT_EQ(std::dynamic_pointer_cast<WalkEnemy>(Edited().ObjectOf(4))->target.lock(), players.front());

    // Entries in and out: the objects follow, in file order.
    SceneDocument::Entry another = Document().At(4);
    // A copy of the walker entry is inserted at 5, which pushes the unknown entry to 6 and the
    // process to 7. Its object lands directly after entry 4's object in the list.
    Edited().Insert(5, another);
    EXPECT_EQ(IndexInList(Edited().ObjectOf(5)), IndexInList(Edited().ObjectOf(4)) + 1);
    const std::shared_ptr<GameObject> inserted = Edited().ObjectOf(5);
    Edited().Erase(5);
    EXPECT_EQ(IndexInList(inserted), Scene().GetObjectList().size()) << "out of the scene";
    // Index 5 is the unknown class again, so this erase removes an entry that has no object.
    // Afterwards six entries remain and "Memo" has come through every edit.
    Edited().Erase(5);  // the unknown class: nothing in the scene to take out
    EXPECT_EQ(Classes(), (std::vector<std::string>{"GameObject", "Lift", "Player", "ShieldEnemy", "WalkEnemy",
                                                   "ActionGameProcess"}));
    EXPECT_EQ(Document().At(4)["Memo"], "kept");
}

// Each action records the document JSON and the object count. Every step is then undone back to
// the loaded state and redone forward, and each state is compared on the way.
TEST_F(SceneEditing, AddDuplicateDeleteAndEveryStepUndoesAndRedoes)
{
    Editor& editor = Editor::GetInstance();
    // Index i holds the state after i actions. The five remember() calls make six states, 0
    // through 5.
    std::vector<ordered_json> states{Document().ToJson()};
    std::vector<size_t> counts{Scene().GetObjectList().size()};
    auto remember = [&] {
        states.push_back(Document().ToJson());
        counts.push_back(Scene().GetObjectList().size());
    };

    editor.AddFromPrefab("Data/Json/Prefab/Lift.json");
    remember();
    // The new lift is placed after the existing lift, so the player moves from index 2 to index 3.
    EXPECT_EQ(Classes()[2], "Lift") << "with the other lift, before the player";
    // A new lift's MoveTo is set to its own Pos. An unset MoveTo would send it toward the origin
    // instead.
    EXPECT_EQ(Document().At(2)["MoveTo"], Document().At(2)["Pos"]) << "a new lift goes nowhere, not to the origin";
    EXPECT_EQ(Editor::ClassOfPrefab("Data/Json/Prefab/SpinCannonDark.json"), "SpinCannon");
    editor.AddFromPrefab("Data/Json/Prefab/SpinCannonDark.json");
    remember();
    EXPECT_EQ(Classes().back(), "ActionGameProcess") << "the process stays last";
    // Adding selects the new entry. SelectedEntry is its index, checked here as the SpinCannon
    // that AddFromPrefab derived from the prefab path.
    const int cannon = editor.SelectedEntry();
    ASSERT_EQ(Classes()[cannon], "SpinCannon") << "the new object is selected";
    editor.DuplicateSelection();
    remember();
    ASSERT_EQ(editor.SelectedEntry(), cannon + 1);
    const Vector3 original = Edited().ObjectOf(cannon)->worldMatrix.Translation();
    const Vector3 copy = Edited().ObjectOf(cannon + 1)->worldMatrix.Translation();
    // Duplicating puts the copy right after the original and selects it. The copy is offset about
    // 2 along x; the 0.011 tolerance allows for rounding in the saved numbers.
    EXPECT_NEAR(copy.x - original.x, 2.0f, 0.011f);
    editor.DeleteSelection();
    remember();
    // After the lift was added the player is at index 3. Deleting it means undoing that step
    // brings the player back by reloading the scene.
    Scene().SetSelectedObject(Edited().ObjectOf(3));  // the player: a reload on undo
    editor.DeleteSelection();
    remember();
    EXPECT_TRUE(ObjectsOf<Player>().empty());

    // The condition "step-- > 0" tests the value and then decrements it. With six states the body
    // therefore runs for steps 4 down to 0: five undos, each compared with the state it should
    // restore.
    for (size_t step = states.size() - 1; step-- > 0;) {
        editor.Undo();
        EXPECT_EQ(Document().ToJson(), states[step]) << "undo to state " << step;
        EXPECT_EQ(Scene().GetObjectList().size(), counts[step]) << "undo to state " << step;
    }
    // Undone all the way to the loaded document, the editor counts no unsaved edits.
    EXPECT_FALSE(editor.HasUnsavedEdits());
    for (size_t step = 1; step < states.size(); ++step) {
        editor.Redo();
        EXPECT_EQ(Document().ToJson(), states[step]) << "redo to state " << step;
        EXPECT_EQ(Scene().GetObjectList().size(), counts[step]) << "redo to state " << step;
    }
    // After all five redos the redo stack is empty, so one more Redo only reports a message.
    editor.Redo();
    EXPECT_EQ(editor.Message(), "Nothing to redo.");
}

TEST_F(SceneEditing, SavingWritesTheFileListsWhatTheChecksFindAndReloadDropsEdits)
{
    Editor& editor = Editor::GetInstance();
    // The file text before the save is kept, to compare it with the .bak the save writes.
    const std::string before = Read(path);
    editor.AddFromPrefab("Data/Json/Prefab/WalkEnemyDark.json");
    ASSERT_TRUE(editor.Save()) << editor.Message();
    EXPECT_FALSE(editor.HasUnsavedEdits());
    EXPECT_EQ(Read(path + ".bak"), before);
    const ordered_json saved = ordered_json::parse(Read(path));
    // Seven loaded entries plus one added make eight. The new walker lands at 5, after the
    // existing walker, which pushes the unknown entry to 6.
    ASSERT_EQ(saved["GameObjects"].size(), 8u);
    EXPECT_EQ(saved["GameObjects"][5]["Prefab"], "Data/Json/Prefab/WalkEnemyDark.json");
    EXPECT_EQ(saved["GameObjects"][6]["ClassName"], "Nonsense") << "what the game skips is kept";

    // The checks report and the file is saved all the same.
    auto found = [&](const std::string& text) {
        for (const std::string& problem : editor.Problems()) {
            if (problem.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    // Problems name the entry by its index and class. The unknown class is reported, but the save
    // above still succeeded.
    EXPECT_TRUE(found("entry 6 (Nonsense): unknown \"ClassName\""));
    EXPECT_TRUE(found("ShieldEnemy \"ShieldEnemyLight\" at (0.00, 0.00, 30.00): not standing on the stage"));
    // In this scene both lift entries come before the player, so that rule reports nothing.
    EXPECT_FALSE(found("lifts must come before the player"));

    // The scene loaded again later reads the saved file, not the one read before.
    Scene().LoadScene(path);
    EXPECT_EQ(ObjectsOf<WalkEnemy>().size(), 2u);

    // Reload drops what was not saved.
    Scene().SetSelectedObject(Edited().ObjectOf(4));
    editor.DuplicateSelection();
    EXPECT_TRUE(editor.HasUnsavedEdits());
    // Reload rereads the saved file, which drops the duplicate: eight entries again and no unsaved
    // edits.
    editor.Reload();
    EXPECT_FALSE(editor.HasUnsavedEdits());
    EXPECT_EQ(Document().Size(), 8u);
    EXPECT_EQ(ObjectsOf<WalkEnemy>().size(), 2u);

    // Save As writes elsewhere and keeps editing that file.
    const std::string other = scratch.File("Other.json");
    // Save As writes the same text as the current file and makes the new path the one being
    // edited.
    ASSERT_TRUE(editor.SaveAs(other)) << editor.Message();
    EXPECT_EQ(Document().Path(), other);
    EXPECT_EQ(Read(other), Read(path));
    // A path inside a folder that does not exist makes Save As fail, and the document keeps the
    // path it had.
    EXPECT_FALSE(editor.SaveAs(scratch.File("no/such/folder.json")));
    EXPECT_EQ(Document().Path(), other) << "a failed Save As keeps the old path";
}

TEST_F(SceneEditing, F1OpensAndClosesAnyNumberOfTimesAndTheGamePausesWhileItIsOpen)
{
    Editor& editor = Editor::GetInstance();
    // Each call is one full press. The key-down is pushed as a frame of its own, the release is
    // recorded, Update reads the input, and then the release is pushed. Each call toggles the
    // editor once.
    auto pressF1 = [] {
        support::Key(SDL_SCANCODE_F1, true);
        support::PushInput();
        support::Key(SDL_SCANCODE_F1, false);
        Editor::GetInstance().Update();
        support::PushInput();
    };
    const std::shared_ptr<GameObject> lift = Edited().ObjectOf(1);
    Scene().SetSelectedObject(lift);
    const std::shared_ptr<GameObject> walker = Edited().ObjectOf(4);
    // The editor is open from SetUp, so within each round the first press closes it and the second
    // opens it again.
    for (int round = 0; round < 3; ++round) {
        pressF1();
        EXPECT_FALSE(editor.IsOpen());
        EXPECT_EQ(Scene().GetSelectedObject(), nullptr) << "closing lets go of the selection";
        pressF1();
        EXPECT_TRUE(editor.IsOpen());
        EXPECT_TRUE(Scene().IsDebugMode()) << "the overlay comes with it";
        EXPECT_TRUE(Scene().IsEditorPaused());
    }

    // Paused, nothing moves; Step runs one frame; Play runs on.
    std::dynamic_pointer_cast<WalkEnemy>(walker)->isActive = true;
    const Matrix at = walker->worldMatrix;
    // The random state is also compared, since a paused Update must not draw random numbers.
    const unsigned random = RyRandState();
    Scene().Update();
    EXPECT_EQ(walker->worldMatrix, at);
    EXPECT_EQ(RyRandState(), random);
    // StepEditorFrame lets exactly one of the following Updates run while paused. The Update after
    // that stays still, as checked below.
    Scene().StepEditorFrame();
    Scene().Update();
    const Matrix stepped = walker->worldMatrix;
    EXPECT_NE(stepped, at) << "a falling walker moved";
    Scene().Update();
    EXPECT_EQ(walker->worldMatrix, stepped) << "one frame only";
    Scene().SetEditorPaused(false);
    Scene().Update();
    EXPECT_NE(walker->worldMatrix, stepped);

    // The shortcuts: Ctrl+Z takes back the last edit.
    Scene().SetSelectedObject(walker);
    // Deleting the walker takes the document from seven entries to six, giving Ctrl+Z something to
    // take back.
    editor.DeleteSelection();
    ASSERT_EQ(Document().Size(), 6u);
    // Both keys are held while the input is pushed, so Update sees the chord and undoes the
    // delete.
    support::Key(SDL_SCANCODE_LCTRL, true);
    support::Key(SDL_SCANCODE_Z, true);
    support::PushInput();
    editor.Update();
    support::Key(SDL_SCANCODE_Z, false);
    support::Key(SDL_SCANCODE_LCTRL, false);
    EXPECT_EQ(Document().Size(), 7u);
    EXPECT_EQ(editor.Message(), "Undone.");
}
