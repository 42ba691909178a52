#pragma once

#include <cstdint>
#include <memory>

#include "framework/math/Matrix.h"
#include "game/core/GameObject.h"

class RyTexture;

// A scene object that runs the flow of one kind of scene (the title, a stage).
class GameProcess : public GameObject {
public:
    // Values of clickLock.
    static constexpr int32_t kClickFree = 0;
    static constexpr int32_t kClickLocked = 2;

    static constexpr const char* kSelectSound = "Data/Audio/SE/Select.wav";

    ~GameProcess() override;

    // A click has asked for a scene change and the left button has not yet gone back to
    // rest, so the same click cannot ask again.
    int32_t clickLock = kClickFree;

protected:
    // The prompt's place this frame: 3 pixels up and down around its rest position.
    static Matrix BobMatrix(float phase, const Matrix& restMatrix);
    // The whole picture at its own size, centred on (0, 0) of the transform, unchanged in
    // colour. Nothing for a picture that did not load.
    static void DrawPicture(const std::shared_ptr<RyTexture>& texture, const Matrix& transform);
};
