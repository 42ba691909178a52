// A data author's session with the real program on a copy of the data folder: open stage 1,
// open the editor, pick an enemy in the view, drag it and make it Dark, add a lift from its
// prefab, undo and redo, save, quit; start again and find the change. The replay's clicks on
// the editor windows go where the same windows put their widgets when built here, in this
// process, on the same stage.

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/ActionPlayerInputComponent.h"
#include "game/core/GameHost.h"
#include "game/core/GameObject.h"
#include "game/core/SceneManager.h"
#include "game/editor/Editor.h"
#include "tests/support/HeadlessImGui.h"
#include "tests/support/GameRun.h"
#include "tests/support/ScratchFolder.h"

namespace {

const char* const kStage = "Data/Json/Scene/Stage1.json";
const ImVec2 kNoMouse(-FLT_MAX, -FLT_MAX);
const ImVec2 kCenter(640.0f, 360.0f);
// Where the cursor is when the editor opens: play brings it back there every frame.
const ImVec2 kCursorHome(static_cast<float>(ActionPlayerInputComponent::kCursorHomeX),
                         static_cast<float>(ActionPlayerInputComponent::kCursorHomeY));

// Where the editor's windows put their items on stage 1, found with the mouse like a user.
class WindowProbe {
public:
    WindowProbe()
    {
        support::CreateHeadlessImGui();
        SceneManager::GetInstance().LoadScene(kStage);
        Editor::GetInstance().Open();
        Frame();
    }
    ~WindowProbe()
    {
        Editor::GetInstance().Close();
        SceneManager::GetInstance().LoadScene("");
        ImGui::DestroyContext();
    }

    void Frame(ImVec2 mouse = kNoMouse, bool down = false)
    {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = mouse;
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        GameHost::GetInstance().SetEditorFrameOpen(true);
        Editor::GetInstance().Update();
        GameHost::GetInstance().SetEditorFrameOpen(false);
        ImGui::Render();
    }

    // Where the mouse finds the item going down a column of the window (x from its left).
    bool Find(const char* windowName, ImGuiID id, float column, ImVec2& at)
    {
        Frame();
        ImGuiWindow* window = ImGui::FindWindowByName(windowName);
        return window != nullptr && window->Active && Find(window, id, column, at);
    }
    // The middle of the rows that hover the item, clear of its edges.
    bool Find(ImGuiWindow* window, ImGuiID id, float column, ImVec2& at)
    {
        const ImVec2 pos = window->Pos;
        const ImVec2 size = window->Size;
        float first = -1.0f, last = -1.0f;
        for (float y = pos.y + 1.0f; y < pos.y + size.y; y += 1.0f) {
            Frame(ImVec2(pos.x + column, y));
            if (GImGui->HoveredId == id) {
                first = first < 0.0f ? y : first;
                last = y;
            } else if (first >= 0.0f) {
                break;
            }
        }
        Frame();
        at = ImVec2(pos.x + column, std::floor((first + last) / 2.0f));
        return first >= 0.0f;
    }
    void Click(ImVec2 at)
    {
        Frame(at, true);
        Frame(at, false);
        Frame(at, false);
    }

    static ImGuiID Id(const char* label, ImGuiID seed) { return ImHashStr(label, 0, seed); }
};

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<nlohmann::json> ReadTrace(const std::string& path)
{
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return lines;
}

// The replay, written as moves from where the cursor is to where it must go.
class Script {
public:
    void MoveTo(int frame, ImVec2 to)
    {
        const int dx = static_cast<int>(to.x) - static_cast<int>(cursor.x);
        const int dy = static_cast<int>(to.y) - static_cast<int>(cursor.y);
        text << frame << " mouse:" << dx << "," << dy << "\n";
        cursor = ImVec2(static_cast<float>(static_cast<int>(to.x)), static_cast<float>(static_cast<int>(to.y)));
    }
    // Moves there, then a click a few frames later (pressed one frame, let go the next).
    void ClickAt(int frame, ImVec2 at)
    {
        MoveTo(frame, at);
        text << frame + 2 << " LMB\n";
    }
    void Line(const std::string& line) { text << line << "\n"; }
    // The script's own lines moved the cursor there.
    void MovedTo(ImVec2 at) { cursor = at; }
    std::string Text() const { return text.str(); }

private:
    std::ostringstream text;
    ImVec2 cursor = kCursorHome;
};

}  // namespace

TEST(EditingEndToEnd, PickMoveRecolourAddUndoRedoSaveQuitAndFindTheChange)
{
    // The widgets, found on the same stage in this process.
    ImVec2 walkerRow, darkRadio, prefabCombo, liftItem, addButton;
    size_t walkerEntry = 0;
    {
        WindowProbe probe;
        const SceneDocument& document = Editor::GetInstance().Edited().Document();
        while (walkerEntry < document.Size() && SceneDocument::ClassName(document.At(walkerEntry)) != "WalkEnemy") {
            ++walkerEntry;
        }
        ASSERT_LT(walkerEntry, document.Size()) << "stage 1 has a walker";
        const std::shared_ptr<GameObject> walker = Editor::GetInstance().Edited().ObjectOf(walkerEntry);
        ASSERT_TRUE(walker);
        const void* address = walker.get();
        const ImGuiID sceneWindow = ImHashStr("Scene");
        const std::string label = walker->name + "  [WalkEnemy]";
        ASSERT_TRUE(probe.Find("Scene", ImHashStr(label.c_str(), 0, ImHashData(&address, sizeof address, sceneWindow)),
                               60.0f, walkerRow));
        ASSERT_TRUE(probe.Find("Scene", WindowProbe::Id("##prefab", sceneWindow), 60.0f, prefabCombo));
        ASSERT_TRUE(probe.Find("Scene", WindowProbe::Id("Add", sceneWindow), 228.0f, addButton));
        SceneManager::GetInstance().SetSelectedObject(walker);
        const ImGuiID element = WindowProbe::Id("Element", ImHashStr("Inspecter"));
        ASSERT_TRUE(probe.Find("Inspecter", WindowProbe::Id("Dark", element), 80.0f, darkRadio));
        // The prefab list opens under its box.
        probe.Click(prefabCombo);
        ImGuiWindow* popup = nullptr;
        for (ImGuiWindow* window : GImGui->Windows) {
            if (window->Active && std::string(window->Name).rfind("##Combo", 0) == 0) {
                popup = window;
            }
        }
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(probe.Find(popup, WindowProbe::Id("Lift", popup->ID), 30.0f, liftItem)) << "Lift among the prefabs";
    }

    // A copy of the data folder to edit.
    support::ScratchFolder scratch;
    std::filesystem::copy("Data", scratch.File("Data"), std::filesystem::copy_options::recursive);
    const std::string stage = scratch.File(kStage);
    const std::string original = Read(stage);

    Script script;
    script.Line("5 LMB                 # the title: on to stage 1");
    script.Line("240 F1                # the editor opens, the game stands still");
    script.ClickAt(250, walkerRow);  // the first walker in the list
    script.Line("262 F                 # the editor camera frames it");
    script.ClickAt(270, ImVec2(640.0f, 60.0f));  // away from it: it is no longer selected
    script.ClickAt(290, kCenter);                // and picked again in the view
    script.Line("310-320 LMB           # dragged to the side");
    script.Line("311-316 mouse:10,0");
    script.MovedTo(ImVec2(700.0f, 360.0f));
    script.ClickAt(330, darkRadio);    // made Dark
    script.ClickAt(340, prefabCombo);  // a lift from its prefab
    script.ClickAt(350, liftItem);
    script.ClickAt(360, addButton);
    script.Line("370-371 Ctrl");
    script.Line("371 Z                 # undo: the lift goes");
    script.Line("380-381 Ctrl");
    script.Line("381 Y                 # redo: it is back");
    script.Line("390-391 Ctrl");
    script.Line("391 S                 # saved");
    script.Line("400 Escape");
    const std::string replay = scratch.Write("edit.txt", script.Text());
    const std::string trace = scratch.File("edit.jsonl");
    const support::GameRun run =
        support::RunGame("--windowed --no-sleep --no-draw --seed 1 --frames 420 --data \"" + scratch.Path() +
                         "\" --replay \"" + replay + "\" --trace \"" + trace + "\"");
    ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << script.Text();

    const std::vector<nlohmann::json> rows = ReadTrace(trace);
    ASSERT_GE(rows.size(), 392u);
    EXPECT_FALSE(rows[239]["editor"].get<bool>());
    EXPECT_TRUE(rows[240]["editor"].get<bool>());
    EXPECT_EQ(rows[240]["scene"], kStage);
    EXPECT_EQ(rows[300]["player"], rows[241]["player"]) << "paused: the player stands still";
    // The stage may hold lifts of its own: the edits count from what it starts with.
    const int liftsBefore = rows[239]["objects"].value("Lift", 0);
    EXPECT_EQ(rows[365]["objects"].value("Lift", 0), liftsBefore + 1) << "added";
    EXPECT_EQ(rows[375]["objects"].value("Lift", 0), liftsBefore) << "undone";
    EXPECT_EQ(rows[385]["objects"].value("Lift", 0), liftsBefore + 1) << "redone";

    // The file: the walker moved and Dark, one lift more, the old file kept beside it.
    EXPECT_EQ(Read(stage + ".bak"), original);
    const nlohmann::json before = nlohmann::json::parse(original);
    const nlohmann::json after = nlohmann::json::parse(Read(stage), nullptr, false);
    ASSERT_TRUE(after.is_object()) << Read(stage);
    ASSERT_EQ(after["GameObjects"].size(), before["GameObjects"].size() + 1) << Read(stage);
    // The added lift is the one entry of its class the old file does not have.
    std::multiset<std::string> oldEntries;
    for (const nlohmann::json& entry : before["GameObjects"]) {
        oldEntries.insert(entry.dump());
    }
    int lifts = 0;
    int newLifts = 0;
    size_t liftAt = 0;
    for (size_t i = 0; i < after["GameObjects"].size(); ++i) {
        const nlohmann::json& entry = after["GameObjects"][i];
        if (entry["ClassName"] != "Lift") {
            continue;
        }
        ++lifts;
        const auto old = oldEntries.find(entry.dump());
        if (old != oldEntries.end()) {
            oldEntries.erase(old);
        } else {
            ++newLifts;
            liftAt = i;
        }
    }
    ASSERT_EQ(lifts, liftsBefore + 1) << Read(stage);
    ASSERT_EQ(newLifts, 1) << Read(stage);
    EXPECT_EQ(after["GameObjects"][liftAt]["Prefab"], "Data/Json/Prefab/Lift.json");
    EXPECT_EQ(after["GameObjects"][liftAt]["MoveTo"], after["GameObjects"][liftAt]["Pos"]);
    const size_t walkerNow = walkerEntry + (liftAt <= walkerEntry ? 1 : 0);
    const nlohmann::json& walker = after["GameObjects"][walkerNow];
    const nlohmann::json& walkerBefore = before["GameObjects"][walkerEntry];
    EXPECT_EQ(walker["ClassName"], "WalkEnemy");
    EXPECT_EQ(walker["Prefab"], "Data/Json/Prefab/WalkEnemyDark.json") << walker.dump();
    ASSERT_TRUE(walker["Pos"].is_array()) << walker.dump();
    EXPECT_NE(walker["Pos"], walkerBefore["Pos"]) << "dragged";
    EXPECT_EQ(walker["Pos"][1], walkerBefore["Pos"][1]) << "over its own level";
    for (const nlohmann::json& number : walker["Pos"]) {
        EXPECT_TRUE(std::regex_match(number.dump(), std::regex(R"(-?\d+(\.\d\d?)?)"))) << "to hundredths: " << number;
    }
    EXPECT_EQ(walker["ShootInterval"], walkerBefore["ShootInterval"]) << "what was not edited stays";
    for (const auto& file : std::filesystem::directory_iterator(scratch.File("Data/Json/Scene"))) {
        EXPECT_EQ(file.path().string().find(".tmp"), std::string::npos) << file.path();
    }

    // Started again, stage 1 has its lift.
    const std::string trace2 = scratch.File("again.jsonl");
    const std::string replay2 = scratch.Write("again.txt", "5 LMB\n");
    const support::GameRun again =
        support::RunGame("--windowed --no-sleep --no-draw --seed 1 --frames 260 --data \"" + scratch.Path() +
                         "\" --replay \"" + replay2 + "\" --trace \"" + trace2 + "\"");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const std::vector<nlohmann::json> rows2 = ReadTrace(trace2);
    ASSERT_EQ(rows2.size(), 260u);
    EXPECT_EQ(rows2.back()["scene"], kStage);
    EXPECT_EQ(rows2.back()["objects"].value("Lift", 0), liftsBefore + 1);
    EXPECT_EQ(rows2.back()["objects"]["WalkEnemy"], rows[239]["objects"]["WalkEnemy"]);
}
