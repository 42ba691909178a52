/*
 * Runs the end of a stage. Update watches the scene manager's game-over and clear flags, bobs the
 * prompt while either is set, and turns presses into scene change requests. Draw2D shows the
 * matching pictures. The retrying flag and the shared clickLock let one press make at most one
 * request.
 */
#include "game/process/ActionGameProcess.h"

#include "framework/audio/RyAudioSystem.h"
#include "game/core/ActionPlayerInputComponent.h"
#include "game/core/InputComponent.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"

ActionGameProcess::ActionGameProcess()
    : resultMatrix(Matrix::Translation(0.0f, 100.0f, 0.0f)),
      clickBaseMatrix(Matrix::Translation(0.0f, -100.0f, 0.0f))
{
}

ActionGameProcess::~ActionGameProcess() = default;

void ActionGameProcess::Deserialize(const Json& json)
{
    ResourceFactory& factory = ResourceFactory::GetInstance();
    if (!json["nextScene"].IsNull()) {
        nextScene = json["nextScene"].StringValue();
    }
    if (!json["ClickToTex"].IsNull()) {
        clickToTexName = json["ClickToTex"].StringValue();
        // A missing key leaves the texture empty, and DrawPicture then skips it.
        clickTex = factory.GetTexture(clickToTexName);
    }
    if (!json["ClearTex"].IsNull()) {
        clearTexName = json["ClearTex"].StringValue();
        clearTex = factory.GetTexture(clearTexName);
    }

    inputComponent = std::make_shared<ActionPlayerInputComponent>(this);
    gameOverTex = factory.GetTexture(kGameOverTexture);

    // These are set here as well as in the constructor, so a deserialized process always starts
    // from these rest places.
    resultMatrix = Matrix::Translation(0.0f, 100.0f, 0.0f);
    clickBaseMatrix = Matrix::Translation(0.0f, -100.0f, 0.0f);
}

nlohmann::json ActionGameProcess::Serialize() const
{
    nlohmann::json json = nlohmann::json::object();
    json["nextScene"] = nextScene;
    json["ClickToTex"] = clickToTexName;
    json["ClearTex"] = clearTexName;
    return json;
}

void ActionGameProcess::Update()
{
    // Input is refreshed first so that every button read below sees this frame's state.
    inputComponent->Update();

    SceneManager& scene = SceneManager::GetInstance();
    // The prompt moves only while it is shown.
    if (scene.IsGameClear() || scene.IsGameOver()) {
        bobPhase += 0.1f;
        clickMatrix = BobMatrix(bobPhase, clickBaseMatrix);
    }
    // Both in one frame: the title wins, and the lock keeps the clear from asking as well.
    if (scene.IsGameOver()) {
        // Retry is tried before the click, so a retry this frame sets retrying and the click
        // request below is skipped.
        RetryOnPress();
        ClickToChange(kTitleScene);
    }
    if (scene.IsGameClear()) {
        ClickToChange(nextScene);
    }
}

void ActionGameProcess::RetryOnPress()
{
    SceneManager& scene = SceneManager::GetInstance();
    if (retrying || scene.IsChangeRequested() ||
        (inputComponent->GetButton(kRetryButton) & InputComponent::Press) == 0) {
        return;
    }
    scene.ChangeScene(scene.GetScenePath());
    // This stays set from now on, so ClickToChange and RetryOnPress both return at once.
    retrying = true;
    RyAudioSystem::GetInstance().Play(kSelectSound, false);
}

void ActionGameProcess::ClickToChange(const std::string& path)
{
    if (retrying) {
        return;
    }
    // A click, the pad's trigger (both shoot) or the pad's A.
    const int32_t button = inputComponent->GetButton(1) | inputComponent->GetButton(3);
    if (button & InputComponent::Press) {
        if (clickLock == kClickFree) {
            SceneManager::GetInstance().ChangeScene(path);
            clickLock = kClickLocked;
            RyAudioSystem::GetInstance().Play(kSelectSound, false);
        }
    } else if (button == 0 && clickLock != kClickFree) {
        clickLock = kClickFree;
    }
}

void ActionGameProcess::Draw2D()
{
    SceneManager& scene = SceneManager::GetInstance();
    const bool over = scene.IsGameOver();
    const bool clear = scene.IsGameClear();
    if (over) {
        DrawPicture(gameOverTex, resultMatrix);
    }
    if (clear) {
        DrawPicture(clearTex, resultMatrix);
    }
    // With both flags set, both pictures land on the same spot, but the prompt is drawn once.
    if (over || clear) {
        DrawPicture(clickTex, clickMatrix);
    }
}
