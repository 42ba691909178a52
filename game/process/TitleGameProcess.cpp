/*
 * Runs the title screen. Deserialize loads the three pictures, takes the title's input component
 * and restarts the music. Update bobs the prompt and turns a fresh click into one scene change
 * request, with clickLock blocking repeats until release. Draw2D layers the pictures.
 */
#include "game/process/TitleGameProcess.h"

#include "framework/audio/RyAudioSystem.h"
#include "game/core/InputComponent.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"
#include "game/core/TitlePlayerInputComponent.h"

TitleGameProcess::TitleGameProcess()
    : logoMatrix(Matrix::Translation(0.0f, 100.0f, 0.0f)),
      clickBaseMatrix(Matrix::Translation(0.0f, -100.0f, 0.0f))
{
}

TitleGameProcess::~TitleGameProcess() = default;

void TitleGameProcess::Deserialize(const Json& json)
{
    if (!json["nextScene"].IsNull()) {
        nextScene = json["nextScene"].StringValue();
    }

    ResourceFactory& factory = ResourceFactory::GetInstance();
    titleTex = factory.GetTexture(kTitleTexture);
    logoTex = factory.GetTexture(kLogoTexture);
    clickTex = factory.GetTexture(kClickTexture);

    inputComponent = std::make_shared<TitlePlayerInputComponent>(this);

    logoMatrix = Matrix::Translation(0.0f, 100.0f, 0.0f);
    clickBaseMatrix = Matrix::Translation(0.0f, -100.0f, 0.0f);

    // Back on the title the music starts again from the top.
    RyAudioSystem& audio = RyAudioSystem::GetInstance();
    // Every sound is stopped first, so the music then starts from its beginning.
    audio.StopAll();
    audio.Play(kMusic, true, SoundGroup::Music);
}

nlohmann::json TitleGameProcess::Serialize() const
{
    nlohmann::json json = nlohmann::json::object();
    json["nextScene"] = nextScene;
    return json;
}

void TitleGameProcess::Update()
{
    inputComponent->Update();

    // The phase grows by 0.1 per frame, so the prompt swings once about every 63 frames.
    bobPhase += 0.1f;
    clickMatrix = BobMatrix(bobPhase, clickBaseMatrix);

    SceneManager& scene = SceneManager::GetInstance();
    const int32_t button = inputComponent->GetButton(1);
    if (button & InputComponent::Press) {
        // The editor uses the mouse for itself, and a change already on its way needs no second.
        if (!scene.IsChangeRequested() && !scene.IsDebugMode() && clickLock == kClickFree) {
            scene.ChangeScene(nextScene);
            clickLock = kClickLocked;
            RyAudioSystem::GetInstance().Play(kSelectSound, false);
        }
    } else if (button == 0 && clickLock != kClickFree) {
        clickLock = kClickFree;
    }
}

void TitleGameProcess::Draw2D()
{
    // Drawn first so the logo and the prompt appear over it.
    DrawPicture(titleTex, Matrix::Identity());
    DrawPicture(logoTex, logoMatrix);
    DrawPicture(clickTex, clickMatrix);
}
