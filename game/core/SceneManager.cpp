// The running scene: the start-up preload and scene loading, the frame's walk over the
// object list, the fade between scenes, the hand-over to the render passes, and the
// editor's windows and debug lines.
#include "game/core/SceneManager.h"

#include <cmath>

#include <imgui.h>

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/math/MathConstants.h"
#include "framework/math/Matrix.h"
#include "framework/platform/RyKeyCodes.h"
#include "game/core/CameraComponent.h"
#include "game/core/GameHost.h"
#include "game/core/GameObject.h"
#include "game/core/ObjectFactory.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneEntryText.h"
#include "game/editor/EditorCamera.h"

namespace {

constexpr float kFadeStep = 0.01f;

}  // namespace

SceneManager& SceneManager::GetInstance()
{
    static SceneManager instance;
    return instance;
}

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

void SceneManager::Init()
{
    ResourceFactory& factory = ResourceFactory::GetInstance();
    for (const Json& entry : factory.GetJson(kModelListPath)["GameModels"].ArrayItems()) {
        factory.GetModel(entry["ModelFileName"].StringValue());
    }
    for (const Json& entry : factory.GetJson(kTextureListPath)["GameTextures"].ArrayItems()) {
        factory.GetTexture(entry["TextureName"].StringValue());
    }

    editorCamera = std::make_shared<EditorCamera>();

    blackTexture = factory.GetTexture(kBlackTexturePath);
    LoadScene(kTitleScenePath);

    passes.CreateTargets(kScreenWidth, kScreenHeight);
}

void SceneManager::ImGuiUpdate()
{
    if (!debugMode) {
        return;
    }
    // Windows can only be built inside an ImGui frame; without one (the editor failed to
    // start, or a caller outside the main loop) there is nothing to show them in.
    if (ImGui::GetCurrentContext() == nullptr || !GameHost::GetInstance().IsEditorFrameOpen()) {
        return;
    }
    const std::shared_ptr<GameObject> selected = selectedObject.lock();

    // New windows all open at the same place; on a first run (no saved layout) the inspector
    // would cover the object list.
    ImGui::SetNextWindowPos(ImVec2(20.0f, 20.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(260.0f, 300.0f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Scene")) {
        ImGui::Checkbox("DebugMode", &debugMode);
        ImGui::Checkbox("EditorCamera", &editorCameraMode);
        if (ImGui::CollapsingHeader("ObjectList", ImGuiTreeNodeFlags_DefaultOpen)) {
            for (const auto& object : objects) {
                // Untagged objects (the sky, the game-flow processes) are nothing to pick.
                if (object->tag == 0) {
                    continue;
                }
                ImGui::PushID(object.get());
                if (ImGui::Selectable(object->name.c_str(), object == selected)) {
                    selectedObject = object;
                }
                ImGui::PopID();
            }
        }
    }
    ImGui::End();

    ImGui::SetNextWindowPos(ImVec2(900.0f, 20.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(360.0f, 420.0f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Inspecter") && selected) {
        selected->ImGuiUpdate();
        ImGui::Separator();
        // Every setting the object's class writes, ready to paste as a scene entry's keys.
        if (ImGui::Button("JSON全体コピー")) {
            ImGui::SetClipboardText(SceneEntryText::Entry(*selected).c_str());
        }
    }
    ImGui::End();
}

void SceneManager::Update()
{
    RyShaderHub::GetInstance().ClearPointLights();

    // Every frame, in use or not, so that it keeps its own place between uses.
    if (editorCamera) {
        editorCamera->Update();
    }

    // Objects appended during the walk are reached by it: a list's end moves with them.
    const std::shared_ptr<GameObject> selected = selectedObject.lock();
    const unsigned generation = listGeneration;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        const std::shared_ptr<GameObject> object = *it;  // alive through its own Update
        if (object != selected) {
            object->Update();
        }
        if (generation != listGeneration) {
            break;  // an object emptied the list (a scene load): the rest is gone
        }
    }

    // The walk order may point at the objects going now, and their destructors may walk.
    const size_t before = objects.size();
    const bool wasStale = walkOrderStale;
    walkOrderStale = true;
    objects.remove_if([](const std::shared_ptr<GameObject>& object) { return !object->isAlive; });
    if (objects.size() == before) {
        walkOrderStale = wasStale;  // nothing went, and nothing ran but the test of isAlive
    }

    UpdateFade();

    // Escape in an editor text field only leaves the field.
    GameHost& host = GameHost::GetInstance();
    if (host.Input().Held(RyKey::Escape) && !host.IsKeyboardTakenByEditor()) {
        Release();
        host.RequestEnd();
    }

    CommitCamera();
}

void SceneManager::UpdateFade()
{
    // Single precision on purpose: from 0 the fade-out takes 101 frames and the fade-in 102.
    if (changeRequested) {
        if (fadeAlpha < 1.0f) {
            fadeAlpha += kFadeStep;
        }
        if (fadeAlpha >= 1.0f) {
            LoadScene(nextScenePath);
            changeRequested = false;
        }
    } else if (fadeAlpha > 0.0f) {
        fadeAlpha -= kFadeStep;
    }
}

void SceneManager::Draw()
{
    ScenePasses::Frame frame;
    frame.fadeTexture = blackTexture;
    frame.fadeAlpha = fadeAlpha;
    if (debugMode) {
        frame.overlay = [this] { DrawDebugOverlay(); };
    }
    passes.Draw(objects, frame);
}

void SceneManager::CommitCamera()
{
    if (editorCameraMode) {
        if (editorCamera) {
            editorCamera->SetToShader();
        }
    } else if (std::shared_ptr<CameraComponent> camera = targetCamera.lock()) {
        camera->SetToShader();
    }
}

void SceneManager::DrawDebugOverlay()
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    hub.unlit.Bind();
    hub.unlit.SetTexture(RyGraphicsDevice::GetInstance().WhiteTexture());
    AddDebugAxes(Vector3(0.0f, 5.0f, 5.0f), 3.0f);
    for (const auto& object : objects) {
        if ((object->tag & (Tag::Character | Tag::ElementArea)) != 0) {
            AddDebugSphere(object->collisionCenter, object->radius, Color(1.0f, 1.0f, 1.0f, 1.0f));
        }
    }
    context.SetDepthStencilState(hub.depthOff);
    if (!debugLines.empty()) {
        hub.unlit.SetWorldMatrix(Matrix::Identity());
        hub.unlit.DrawVertexArray(debugLines, RyTopology::LineList);
        debugLines.clear();
    }
    context.SetDepthStencilState(hub.depthTestWrite);
}

void SceneManager::AddObject(std::shared_ptr<GameObject> object)
{
    if (object) {
        AppendToList(std::move(object));
    }
}

void SceneManager::AppendToList(std::shared_ptr<GameObject> object)
{
    objects.push_back(std::move(object));
    if (!walkOrderStale) {
        walkOrder.push_back(WalkEntry{objects.back().get(), &objects.back()});
    }
}

void SceneManager::RebuildWalkOrder()
{
    walkOrder.clear();
    for (const std::shared_ptr<GameObject>& object : objects) {
        walkOrder.push_back(WalkEntry{object.get(), &object});
    }
    walkOrderStale = false;
}

void SceneManager::SetTargetCamera(std::shared_ptr<CameraComponent> camera)
{
    targetCamera = camera;
}

void SceneManager::ChangeScene(const std::string& sceneJsonPath)
{
    nextScenePath = sceneJsonPath;
    changeRequested = true;
}

void SceneManager::LoadScene(const std::string& path)
{
    Release();
    selectedObject.reset();
    targetCamera.reset();
    gameOver = false;
    gameClear = false;
    scenePath = path;

    ResourceFactory& factory = ResourceFactory::GetInstance();
    const Json scene = factory.GetJson(path);
    if (scene.IsNull()) {
        return;
    }
    for (const Json& entry : scene["GameObjects"].ArrayItems()) {
        std::shared_ptr<GameObject> object = ObjectFactory::CreateObject(entry["ClassName"].StringValue());
        if (!object) {
            continue;
        }
        Json merged = entry;
        factory.MergePrefab(merged);
        object->Deserialize(merged);
        AppendToList(object);
    }
}

void SceneManager::Release()
{
    ++listGeneration;
    // Moved out first: objects released here may still look at the list while they go.
    std::list<std::shared_ptr<GameObject>> released;
    released.swap(objects);
    walkOrder.clear();
    walkOrderStale = false;
    if (visitDepth > 0) {
        releasedDuringVisit.splice(releasedDuringVisit.end(), released);
    }
    released.clear();
}

void SceneManager::AddDebugLine(const Vector3& from, const Vector3& to, const Color& color)
{
    const Vector4 rgba(color.r, color.g, color.b, color.a);
    debugLines.push_back({from, Vector2(), rgba});
    debugLines.push_back({to, Vector2(), rgba});
}

void SceneManager::AddDebugAxes(const Vector3& pos, float length)
{
    AddDebugLine(pos, pos + Vector3(length, 0.0f, 0.0f), Color(1.0f, 0.0f, 0.0f, 1.0f));
    AddDebugLine(pos, pos + Vector3(0.0f, length, 0.0f), Color(0.0f, 1.0f, 0.0f, 1.0f));
    AddDebugLine(pos, pos + Vector3(0.0f, 0.0f, length), Color(0.0f, 0.0f, 1.0f, 1.0f));
}

void SceneManager::AddDebugSphere(const Vector3& center, float radius, const Color& color)
{
    for (int i = 0; i <= 32; ++i) {
        const float a = static_cast<float>(i * 11) * kDegToRad;
        const float b = static_cast<float>((i + 1) * 11) * kDegToRad;
        const float ca = std::cos(a) * radius, sa = std::sin(a) * radius;
        const float cb = std::cos(b) * radius, sb = std::sin(b) * radius;
        AddDebugLine(center + Vector3(ca, 0.0f, sa), center + Vector3(cb, 0.0f, sb), color);
        AddDebugLine(center + Vector3(ca, sa, 0.0f), center + Vector3(cb, sb, 0.0f), color);
        AddDebugLine(center + Vector3(0.0f, ca, sa), center + Vector3(0.0f, cb, sb), color);
    }
}
