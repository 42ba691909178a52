#pragma once

#include <memory>
#include <string>

#include "framework/math/Matrix.h"
#include "game/process/GameProcess.h"

class RyTexture;

// A stage's flow: once the player has died (game over) or a boss has gone (clear), shows the
// matching picture with a bobbing prompt and on a click goes back to the title or on to the
// next stage. After a game over, R loads the lost stage again instead.
class ActionGameProcess : public GameProcess {
public:
    static constexpr const char* kGameOverTexture = "Data/Texture/Logo/GameOver.png";
    static constexpr const char* kTitleScene = "Data/Json/Scene/Title.json";

    ActionGameProcess();
    ~ActionGameProcess() override;

    // "nextScene", "ClickToTex" and "ClearTex" (no base keys); takes the player's input.
    void Deserialize(const Json& json) override;
    // The three keys read, no base keys.
    nlohmann::json Serialize() const override;
    void Update() override;
    // The result picture above the centre and the prompt below it, only once there is a result.
    void Draw2D() override;

    std::shared_ptr<RyTexture> clearTex;
    std::shared_ptr<RyTexture> gameOverTex;
    std::shared_ptr<RyTexture> clickTex;
    Matrix resultMatrix;
    Matrix clickBaseMatrix;
    Matrix clickMatrix;
    float bobPhase = 0.0f;
    std::string nextScene;
    std::string clickToTexName;  // the pictures' files as read
    std::string clearTexName;
    // R has asked for the stage again; the process asks for nothing after that.
    bool retrying = false;

    // The input component's button that retries (R, or the pad's Y).
    static constexpr int kRetryButton = 4;

private:
    // A fresh press of R asks for the scene that is running, unless a change is pending.
    void RetryOnPress();
    // A fresh left click asks for the scene at path; the lock keeps one click to one request.
    void ClickToChange(const std::string& path);
};
