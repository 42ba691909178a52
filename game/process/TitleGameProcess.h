#pragma once

#include <memory>
#include <string>

#include "framework/math/Matrix.h"
#include "game/process/GameProcess.h"

class RyTexture;

// The title screen: the title picture, the logo and a bobbing click prompt, the background
// music, and on a click the change to the first stage.
class TitleGameProcess : public GameProcess {
public:
    static constexpr const char* kTitleTexture = "Data/Texture/Title/title.png";
    static constexpr const char* kLogoTexture = "Data/Texture/Title/TitleLogo.png";
    static constexpr const char* kClickTexture = "Data/Texture/Logo/ClickToStart.png";
    static constexpr const char* kMusic = "Data/Audio/BGM/BGM.wav";

    TitleGameProcess();
    ~TitleGameProcess() override;

    // Only "nextScene" is read (no base keys). Loads the pictures, takes the title's input
    // and starts the music from the top, looping; the stages leave it running.
    void Deserialize(const Json& json) override;
    // "nextScene" alone, the one key read.
    nlohmann::json Serialize() const override;
    // The prompt bobs; a fresh left click asks for nextScene unless a change is already
    // pending or the editor is on.
    void Update() override;
    // Title picture centred, logo above, prompt below; a missing picture is left out.
    void Draw2D() override;

    Matrix logoMatrix;
    Matrix clickBaseMatrix;
    Matrix clickMatrix;
    std::shared_ptr<RyTexture> titleTex;
    std::shared_ptr<RyTexture> logoTex;
    std::shared_ptr<RyTexture> clickTex;
    float bobPhase = 0.0f;
    std::string nextScene;
};
