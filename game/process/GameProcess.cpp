/*
 * Shared helpers for scene flow objects: a bobbing offset for prompts and a centred, untinted
 * sprite draw.
 */
#include "game/process/GameProcess.h"

#include <cmath>

#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyTexture.h"

GameProcess::~GameProcess() = default;

Matrix GameProcess::BobMatrix(float phase, const Matrix& restMatrix)
{
    // The offset is applied before the rest matrix. At phase π/2 the picture sits 3 up, and at
    // 3π/2 it sits 3 down.
    return Matrix::Translation(0.0f, 3.0f * std::sin(phase), 0.0f) * restMatrix;
}

void GameProcess::DrawPicture(const std::shared_ptr<RyTexture>& texture, const Matrix& transform)
{
    if (!texture) {
        return;
    }
    RySpriteRenderer& sprite = RyShaderHub::GetInstance().sprite;
    const float width = static_cast<float>(texture->Width());
    const float height = static_cast<float>(texture->Height());
    sprite.SetMatrix(transform);
    sprite.DrawImage(texture, 0, 0, static_cast<int>(width), static_cast<int>(height),
                     RySpriteRect{0.0f, 0.0f, width, height}, Vector4(1.0f, 1.0f, 1.0f, 1.0f), Vector2(0.5f, 0.5f));
}
