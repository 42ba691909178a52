#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "framework/graphics/RyConstantBlock.h"
#include "framework/graphics/RyShaderBlocks.h"

class RyInputLayout;
class RyShaderProgram;
class RyTexture;

// Full-screen passes of the frame's post-process: tinted copy, 31-tap Gaussian blur, the
// bright filter, and the five-level blur chain of the bloom. Each pass samples with the
// hub's linear clamp sampler and draws with depth off.
class RyScreenFilter {
public:
    static constexpr int kBlurLevels = 5;
    using BlurPair = std::pair<std::shared_ptr<RyTexture>, std::shared_ptr<RyTexture>>;

    bool Init();
    void Release();
    bool IsReady() const { return colorProgram != nullptr; }

    // texture x color into the bound target (the bound blend state applies).
    void DrawColored(const std::shared_ptr<RyTexture>& texture, const Vector4& color);
    // One Gaussian direction of texture into the bound target; direction (1,0) or (0,1).
    void DrawBlurred(const std::shared_ptr<RyTexture>& texture, const Vector2& direction);
    // Everything of source above 1.0 into destination (a render target).
    void BrightPass(const std::shared_ptr<RyTexture>& destination, const std::shared_ptr<RyTexture>& source);
    // Level i: pair i's first texture gets a copy of the source (level 0) or of level i-1,
    // blurred across through pair i's second texture. Level i's result is pair i's first.
    void BuildBlurChain(const std::array<BlurPair, kBlurLevels>& pairs, const std::shared_ptr<RyTexture>& source);

    // The 31 offsets and normalised weights for a texture of size TW x TH.
    static cbBlur ComputeBlurWeights(float textureWidth, float textureHeight, const Vector2& direction);

    RyConstantBlock<cbColor>& ColorBlock() { return colorBlock; }
    RyConstantBlock<cbBlur>& BlurBlock() { return blurBlock; }
    const std::shared_ptr<RyShaderProgram>& ColorProgram() const { return colorProgram; }
    const std::shared_ptr<RyShaderProgram>& BlurProgram() const { return blurProgram; }
    const std::shared_ptr<RyShaderProgram>& BrightProgram() const { return brightProgram; }
    const std::string& ErrorLog() const { return errorLog; }

private:
    // The full-screen strip with program, the layout, samplers and depth state around it.
    void DrawFullScreen(const std::shared_ptr<RyShaderProgram>& program, const std::shared_ptr<RyTexture>& texture);

    std::shared_ptr<RyInputLayout> inputLayout;
    std::shared_ptr<RyShaderProgram> colorProgram;
    RyConstantBlock<cbColor> colorBlock;
    std::shared_ptr<RyShaderProgram> blurProgram;
    RyConstantBlock<cbBlur> blurBlock;
    std::shared_ptr<RyShaderProgram> brightProgram;
    std::string errorLog;
};
