#pragma once

#include <array>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "framework/graphics/RyConstantBlock.h"
#include "framework/graphics/RyShaderBlocks.h"

class RyInputLayout;
class RyShaderProgram;
class RyTexture;

// Full-screen passes of the frame's post-process: tinted copy, Gaussian blur, the bright
// filter, the blur chain of the bloom and the closing combine. Each pass samples with the
// hub's linear clamp sampler and draws with depth off.
class RyScreenFilter {
public:
    static constexpr int kBlurLevels = 5;
    // The bloom's Gaussian (weight exp(-k*k/18) at texel offset k) spans 31 texels; a blur
    // direction reads it in at most kRyBlurTaps bilinear fetches.
    static constexpr int kKernelTexels = 31;
    static constexpr int kMaxBlurTaps = kRyBlurTaps;
    using BlurPair = std::pair<std::shared_ptr<RyTexture>, std::shared_ptr<RyTexture>>;
    using BlurChain = std::array<BlurPair, kBlurLevels>;

    bool Init();
    void Release();
    bool IsReady() const { return colorProgram != nullptr; }

    // texture x color into the bound target (the bound blend state applies).
    void DrawColored(const std::shared_ptr<RyTexture>& texture, const Vector4& color);
    // One Gaussian direction of texture into the bound target; direction (1,0) or (0,1).
    // taps bilinear fetches: 16 read all 31 texels of the Gaussian, fewer (8 or 4) only the
    // middle 2 * taps - 1 of them, with the weights scaled to add up to 1 again.
    void DrawBlurred(const std::shared_ptr<RyTexture>& texture, const Vector2& direction, int taps = kMaxBlurTaps);
    // Everything of source above 1.0 into destination (a render target).
    void BrightPass(const std::shared_ptr<RyTexture>& destination, const std::shared_ptr<RyTexture>& source);
    // Level i: pair i's first texture gets a copy of the source (level 0) or of level i-1,
    // blurred across through pair i's second texture. Level i's result is pair i's first.
    // The first `levels` levels only, each blur direction `taps` fetches.
    void BuildBlurChain(const BlurChain& pairs, const std::shared_ptr<RyTexture>& source, int levels = kBlurLevels,
                        int taps = kMaxBlurTaps);
    // Into the bound target: the scene, stretched over it, with the first `levels` levels'
    // results added on, each step rounded as an 8-bit target rounds a draw (the same
    // picture as DrawColored of the scene and then of each level with additive blending).
    // The bound blend state applies to the whole, with the scene's alpha.
    void Combine(const std::shared_ptr<RyTexture>& scene, const BlurChain& pairs, int levels = kBlurLevels);

    // The Gaussian's 31 texel offsets (-15 to 15 texels along direction, as texture
    // coordinates of a texture of size TW x TH in xy) and normalised weights (z).
    static std::array<Vector4, kKernelTexels> ComputeBlurWeights(float textureWidth, float textureHeight,
                                                                 const Vector2& direction);
    // The bilinear fetches DrawBlurred makes: the middle 2 * taps - 1 texels of the Gaussian
    // (taps 1 to 16), their weights scaled to add up to 1, in neighbouring pairs (the last
    // texel alone), each pair fetched at the point that splits its weight. Unused entries
    // are zero.
    static cbBlur ComputeBlurTaps(float textureWidth, float textureHeight, const Vector2& direction, int taps);

    RyConstantBlock<cbColor>& ColorBlock() { return colorBlock; }
    RyConstantBlock<cbBlur>& BlurBlock() { return blurBlock; }
    const std::shared_ptr<RyShaderProgram>& ColorProgram() const { return colorProgram; }
    // The 16-fetch blur.
    const std::shared_ptr<RyShaderProgram>& BlurProgram() const { return blurProgram; }
    const std::shared_ptr<RyShaderProgram>& BrightProgram() const { return brightProgram; }
    const std::string& ErrorLog() const { return errorLog; }

private:
    // The full-screen strip with program, the layout, samplers and depth state around it;
    // textures go to slots t0, t1, t2, t103, t104, t105 in this order.
    void DrawFullScreen(const std::shared_ptr<RyShaderProgram>& program,
                        std::initializer_list<std::shared_ptr<RyTexture>> textures);
    // The variant of a shader for a number (taps, levels), built on first use; null when it
    // does not compile.
    std::shared_ptr<RyShaderProgram> Variant(std::map<int, std::shared_ptr<RyShaderProgram>>& variants,
                                             const char* file, const char* define, int value);

    std::shared_ptr<RyInputLayout> inputLayout;
    std::shared_ptr<RyShaderProgram> colorProgram;
    RyConstantBlock<cbColor> colorBlock;
    std::shared_ptr<RyShaderProgram> blurProgram;
    std::map<int, std::shared_ptr<RyShaderProgram>> blurVariants;
    RyConstantBlock<cbBlur> blurBlock;
    std::shared_ptr<RyShaderProgram> brightProgram;
    std::map<int, std::shared_ptr<RyShaderProgram>> combineVariants;
    std::string errorLog;
};
