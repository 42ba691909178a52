#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/gpu/RyGpuTypes.h"
#include "framework/graphics/RyConstantBlock.h"
#include "framework/graphics/RyShaderBlocks.h"
#include "framework/graphics/RyScreenVertex.h"

class RyInputLayout;
class RySamplerState;
class RyShaderProgram;
class RyTexture;

// Part of a sprite's texture, in texels.
struct RySpriteRect {
    float left = 0.0f, top = 0.0f, width = 0.0f, height = 0.0f;
};

// Textured rectangles in screen pixels: origin at the centre of the viewport, y up. Texels
// with alpha below 0.1 are cut.
class RySpriteRenderer {
public:
    // Program, layout, both blocks and its four states; false (all released) on failure.
    bool Init();
    void Release();
    bool IsReady() const { return program != nullptr; }

    // Opens a batch: the projection from the first viewport, saves the depth state,
    // rasterizer and pixel sampler 0, and binds its own. Nothing when already open.
    void Begin(bool linearFilter, bool depthOff);
    void SetMatrix(const Matrix& transform) { spriteBlock.Edit().g_mTransform = transform; }
    // Draws nothing for a null texture or one without a view or size. Opens and closes its
    // own batch when none is open. A colour, once given, stays for later draws without one.
    void DrawImage(const std::shared_ptr<RyTexture>& texture, int x, int y, int width, int height,
                   const std::optional<RySpriteRect>& source = std::nullopt,
                   const std::optional<Vector4>& color = std::nullopt, const Vector2& pivot = Vector2(0.0f, 0.0f));
    // Closes the batch and restores the three saved states; nothing when not open.
    void End();
    bool IsBegun() const { return isBegun; }

    // The strip DrawImage draws, for a texture of size (TW, TH).
    static void BuildQuad(int x, int y, int width, int height, const std::optional<RySpriteRect>& source,
                          float textureWidth, float textureHeight, const Vector2& pivot, RyScreenVertex out[4]);

    RyConstantBlock<cbSprite>& SpriteBlock() { return spriteBlock; }
    RyConstantBlock<cbProjection>& ProjectionBlock() { return projectionBlock; }
    const std::shared_ptr<RyShaderProgram>& Program() const { return program; }
    const std::string& ErrorLog() const { return errorLog; }

private:
    std::shared_ptr<RyShaderProgram> program;
    std::shared_ptr<RyInputLayout> inputLayout;
    RyConstantBlock<cbSprite> spriteBlock;
    RyConstantBlock<cbProjection> projectionBlock;
    bool isBegun = false;
    std::shared_ptr<RyDepthStencilState> depthOffState;
    std::shared_ptr<RyRasterizerState> noCullState;
    std::shared_ptr<RySamplerState> pointSampler;
    std::shared_ptr<RySamplerState> linearSampler;
    std::shared_ptr<RyDepthStencilState> savedDepthState;
    std::shared_ptr<RyRasterizerState> savedRasterizerState;
    std::shared_ptr<RySamplerState> savedSampler;
    std::string errorLog;
};
