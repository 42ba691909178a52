// The running scene: the start-up preload and scene loading, the frame's walk over the
// object list, the fade between scenes, the hand-over to the render passes, and the
// editor's windows and debug lines.
#include "game/core/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/math/MathConstants.h"
#include "framework/math/Matrix.h"
#include "framework/math/WorldBox.h"
#include "framework/platform/RyKeyCodes.h"
#include "game/core/CameraComponent.h"
#include "game/core/GameHost.h"
#include "game/core/GameObject.h"
#include "game/core/ModelComponent.h"
#include "game/core/ObjectFactory.h"
#include "game/core/ResourceFactory.h"
#include "game/editor/EditorCamera.h"

namespace {

constexpr float kFadeStep = 0.01f;
// Bright enough to bloom: the selection glows whatever colours surround it.
const Color kSelectionColor(2.4f, 1.2f, 0.1f, 1.0f);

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

void SceneManager::SetDebugMode(bool value)
{
    debugMode = value;
    if (!value) {
        selectedObject.reset();
    }
}

void SceneManager::Update()
{
    // Every frame, in use or not, so that it keeps its own place between uses.
    if (editorCamera) {
        editorCamera->Update();
    }

    // The player's pause and the editor's hold the scene alike; the editor's Step lets one
    // frame through its own hold only.
    const bool editorHolds = debugMode && editorPaused && !editorStep;
    editorStep = false;
    if (!paused && !editorHolds) {
        UpdateObjects();
    }

    // Escape in an editor text field only leaves the field.
    GameHost& host = GameHost::GetInstance();
    if (host.Input().Held(RyKey::Escape) && !host.IsKeyboardTakenByEditor()) {
        Release();
        host.RequestEnd();
    }

    CommitCamera();
}

void SceneManager::UpdateObjects()
{
    RyShaderHub::GetInstance().ClearPointLights();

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
    if (const std::shared_ptr<GameObject> selected = selectedObject.lock()) {
        DrawSelection(*selected);
        hub.unlit.Bind();
        hub.unlit.SetTexture(RyGraphicsDevice::GetInstance().WhiteTexture());
    }
    context.SetDepthStencilState(hub.depthOff);
    if (!debugLines.empty()) {
        hub.unlit.SetWorldMatrix(Matrix::Identity());
        hub.unlit.DrawVertexArray(debugLines, RyTopology::LineList);
        debugLines.clear();
    }
    context.SetDepthStencilState(hub.depthTestWrite);
}

void SceneManager::DrawSelection(const GameObject& selected)
{
    if (selected.modelComponent) {
        selected.modelComponent->DrawOutline(Vector3(kSelectionColor.r, kSelectionColor.g, kSelectionColor.b));
    }
    // The box of its meshes; an object without any gets one of its collision radius.
    WorldBox box = WorldBox::Empty();
    if (selected.modelComponent) {
        for (const RyModelNode& node : selected.modelComponent->GetNodes()) {
            if (node.Mesh) {
                box.Include(WorldBox::AroundPlaced(node.Mesh->GetBoundingBox(), node.Transform * selected.worldMatrix));
            }
        }
    }
    if (box.min.x > box.max.x) {
        const Vector3 center = selected.worldMatrix.Translation() + Vector3(0.0f, selected.centerHeight, 0.0f);
        const Vector3 reach(selected.radius, selected.radius, selected.radius);
        box.Include(center - reach);
        box.Include(center + reach);
    }
    const Vector3& a = box.min;
    const Vector3& b = box.max;
    const Vector3 corners[8] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}, {a.x, a.y, b.z},
                                {a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
    for (int i = 0; i < 4; ++i) {
        AddDebugLine(corners[i], corners[(i + 1) % 4], kSelectionColor);
        AddDebugLine(corners[i + 4], corners[(i + 1) % 4 + 4], kSelectionColor);
        AddDebugLine(corners[i], corners[i + 4], kSelectionColor);
    }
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
    LoadSceneFrom(ResourceFactory::GetInstance().GetJson(path), path);
}

void SceneManager::LoadSceneFrom(const Json& scene, const std::string& path)
{
    Release();
    selectedObject.reset();
    targetCamera.reset();
    gameOver = false;
    gameClear = false;
    scenePath = path;
    loadedScene = scene;
    loadedEntries.clear();
    ++loadCount;

    if (scene.IsNull()) {
        return;
    }
    for (const Json& entry : scene["GameObjects"].ArrayItems()) {
        LoadedEntry made;
        std::shared_ptr<GameObject> object = MakeEntryObject(entry, made);
        if (object) {
            AppendToList(object);
        }
        loadedEntries.push_back(std::move(made));
    }
}

std::shared_ptr<GameObject> SceneManager::MakeEntryObject(const Json& entry, LoadedEntry& made)
{
    made = LoadedEntry();
    std::shared_ptr<GameObject> object = ObjectFactory::CreateObject(entry["ClassName"].StringValue());
    if (!object) {
        return nullptr;
    }
    Json merged = entry;
    ResourceFactory::GetInstance().MergePrefab(merged);
    SceneManager& scene = GetInstance();
    const size_t before = scene.objects.size();
    object->Deserialize(merged);
    // What the object added while it loaded sits at the end of the list.
    auto it = scene.objects.begin();
    std::advance(it, std::min(before, scene.objects.size()));
    for (; it != scene.objects.end(); ++it) {
        made.spawned.push_back(*it);
    }
    made.object = object;
    return object;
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
