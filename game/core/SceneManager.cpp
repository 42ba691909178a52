#include "game/core/SceneManager.h"

#include <cmath>

#include <imgui.h>
#include <imgui_internal.h>

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyRenderTargetScope.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyTexture.h"
#include "framework/math/MathConstants.h"
#include "framework/math/Matrix.h"
#include "framework/platform/RyKeyCodes.h"
#include "framework/platform/RyKeyState.h"
#include "game/core/CameraComponent.h"
#include "game/core/GameHost.h"
#include "game/core/GameObject.h"
#include "game/core/ObjectFactory.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneEntryText.h"
#include "game/editor/EditorCamera.h"

namespace {

constexpr float kFadeStep = 0.01f;

std::shared_ptr<RyTexture> MakeColorTarget(uint32_t width, uint32_t height)
{
    auto texture = std::make_shared<RyTexture>();
    texture->CreateColorTarget(width, height, RyFormat::R16G16B16A16_FLOAT, 1);
    return texture;
}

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

    sceneTarget = MakeColorTarget(kScreenWidth, kScreenHeight);
    brightTarget = MakeColorTarget(kScreenWidth, kScreenHeight);
    sceneDepth = std::make_shared<RyTexture>();
    sceneDepth->CreateDepthTarget(kScreenWidth, kScreenHeight, RyFormat::R24G8_TYPELESS, 1);
    for (int i = 0; i < kBlurLevels; ++i) {
        const uint32_t width = kScreenWidth >> (i + 1);
        const uint32_t height = kScreenHeight >> (i + 1);
        blurTargets[i].first = MakeColorTarget(width, height);
        blurTargets[i].second = MakeColorTarget(width, height);
    }
}

void SceneManager::ImGuiUpdate()
{
    if (!debugMode) {
        return;
    }
    // Windows can only be built inside an ImGui frame; without one (the editor failed to
    // start, or a caller outside the main loop) there is nothing to show them in.
    ImGuiContext* context = ImGui::GetCurrentContext();
    if (context == nullptr || !context->WithinFrameScope) {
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
    const bool escape = (RyGetAsyncKeyState(RyKey::Escape) & RyKey::DownBit) != 0;
    if (escape && !GameHost::GetInstance().IsKeyboardTakenByEditor()) {
        Release();
        GameHost::GetInstance().RequestEnd();
    }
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
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    RyGpuContext& context = device.Context();
    RyShaderHub& hub = RyShaderHub::GetInstance();

    hub.shadow.Begin();
    for (const auto& object : objects) {
        object->DrawShadow();
    }
    hub.shadow.End();

    CommitCamera();

    {
        RyRenderTargetScope scope;
        if (sceneTarget && sceneDepth) {
            context.SetRenderTargets(sceneTarget->RTV(), sceneDepth->DSV());
            const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            context.ClearRenderTargetView(sceneTarget->RTV(), black);
            context.ClearDepthStencilView(sceneDepth->DSV(), 1.0f, 0);
        }

        hub.CommitLight();

        const std::shared_ptr<RyTexture>& shadowMap = hub.shadow.ShadowMap();
        context.SetShaderResource(RyShaderHub::kShadowMapSlot, shadowMap ? shadowMap->SRV() : nullptr);
        hub.model.Bind();
        for (const auto& object : objects) {
            object->Draw();
        }
        context.SetShaderResource(RyShaderHub::kShadowMapSlot, nullptr);

        hub.unlit.Bind();
        hub.unlit.SetTexture(device.WhiteTexture());
        context.SetDepthStencilState(hub.depthTestNoWrite);
        context.SetRasterizerState(hub.cullNone);
        for (const auto& object : objects) {
            object->DrawEffect();
        }
        context.SetDepthStencilState(hub.depthTestWrite);
        context.SetRasterizerState(hub.cullBack);

        hub.sprite.Begin(false, true);
        for (const auto& object : objects) {
            object->Draw2D();
        }
        if (fadeAlpha > 0.0f && blackTexture) {
            hub.sprite.SetMatrix(Matrix::Identity());
            const int width = static_cast<int>(blackTexture->Width());
            const int height = static_cast<int>(blackTexture->Height());
            hub.sprite.DrawImage(blackTexture, 0, 0, width, height,
                                 RySpriteRect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)},
                                 Vector4(1.0f, 1.0f, 1.0f, fadeAlpha), Vector2(0.5f, 0.5f));
        }
        hub.sprite.End();

        if (debugMode) {
            DrawDebugOverlay();
        }
    }

    DrawPostProcess();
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

void SceneManager::DrawPostProcess()
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    const Vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
    hub.filter.DrawColored(sceneTarget, white);
    hub.filter.BrightPass(brightTarget, sceneTarget);
    hub.filter.BuildBlurChain(blurTargets, brightTarget);
    context.SetBlendState(hub.blendAdd);
    for (const auto& pair : blurTargets) {
        hub.filter.DrawColored(pair.first, white);
    }
    context.SetBlendState(hub.blendAlpha);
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
