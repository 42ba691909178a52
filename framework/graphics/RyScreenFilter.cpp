/*
 * Runs the post-process passes as full-screen triangle strips. Init compiles the colour, 16-tap
 * blur and bright programs. Blur and combine variants for other counts are compiled on first use
 * and cached per define value. Each pass writes its constant block to binding 0 before
 * DrawFullScreen draws, which sets the sampler, depth state, program and texture slots around the
 * draw. The bloom runs BrightPass into a target, then BuildBlurChain over the pairs, then Combine
 * of the scene with the chain's results.
 */
#include "framework/graphics/RyScreenFilter.h"

#include <algorithm>
#include <cmath>

#include "framework/gpu/RyInputLayout.h"
#include "framework/gpu/RyShaderProgram.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyRenderTargetScope.h"
#include "framework/graphics/RyScreenVertex.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyShaderSource.h"
#include "framework/graphics/RyTexture.h"

namespace {
// Vertex attribute locations 0 and 1 read position and UV at their offsets within RyScreenVertex.
const RyInputElement kScreenLayout[] = {
    {0, RyFormat::R32G32B32_FLOAT, offsetof(RyScreenVertex, Pos)},
    {1, RyFormat::R32G32_FLOAT, offsetof(RyScreenVertex, UV)},
};

// Clip-space strip; v = 1 at the bottom, as texture row 0 is the top.
const RyScreenVertex kFullScreenQuad[4] = {
    {Vector3(-1.0f, -1.0f, 0.0f), Vector2(0.0f, 1.0f)},
    {Vector3(-1.0f, 1.0f, 0.0f), Vector2(0.0f, 0.0f)},
    {Vector3(1.0f, -1.0f, 0.0f), Vector2(1.0f, 1.0f)},
    {Vector3(1.0f, 1.0f, 0.0f), Vector2(1.0f, 0.0f)},
};

// The texture slots of a full-screen pass's inputs, in order; t0 to t2 are sampled through
// s0, t103 on through s11.
constexpr int kInputSlots[] = {0, 1, 2, 103, 104, 105};
constexpr int kExtraSamplerSlot = 11;

// Usable means the texture can be sampled. Drawable means it can be rendered into.
bool Usable(const std::shared_ptr<RyTexture>& texture)
{
    return texture && texture->HasSRV();
}

bool Drawable(const std::shared_ptr<RyTexture>& texture)
{
    return texture && texture->RTV();
}

RyViewport ViewportOf(const RyTexture& texture)
{
    // Only width and height are set; the other fields keep RyViewport's defaults, so the pass
    // covers the whole texture.
    RyViewport viewport;
    viewport.width = static_cast<float>(texture.Width());
    viewport.height = static_cast<float>(texture.Height());
    return viewport;
}

void BindTarget(const std::shared_ptr<RyTexture>& texture)
{
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    // No depth buffer is bound, because every pass draws with depth off.
    context.SetRenderTargets(texture->RTV(), nullptr);
    context.SetViewport(ViewportOf(*texture));
}
}  // namespace

bool RyScreenFilter::Init()
{
    // Releases first, so calling Init again starts from empty caches and an empty log.
    Release();
    std::string log;
    colorProgram = RyShaderProgram::Create(RyShaderSource("filter.vert"), RyShaderSource("filter_color.frag"), log);
    errorLog += log;
    if (colorProgram)
        inputLayout = RyInputLayout::Create(kScreenLayout, 2);
    bool ok = colorProgram && inputLayout && colorBlock.Create();
    if (ok) {
        // Compiles the maximum-tap variant up front. This also caches it in blurVariants, so
        // DrawBlurred at 16 taps reuses it.
        blurProgram = Variant(blurVariants, "filter_blur.frag", "TAPS", kMaxBlurTaps);
        ok = blurProgram && blurBlock.Create();
    }
    if (ok) {
        brightProgram =
            RyShaderProgram::Create(RyShaderSource("filter.vert"), RyShaderSource("filter_bright.frag"), log);
        errorLog += log;
        ok = brightProgram != nullptr;
    }
    // Release clears errorLog, so the log is kept aside and put back. This keeps the compile
    // errors readable through ErrorLog after a failure.
    if (!ok) {
        log = errorLog;
        Release();
        errorLog = log;
        return false;
    }
    return true;
}

void RyScreenFilter::Release()
{
    inputLayout.reset();
    colorProgram.reset();
    colorBlock.Release();
    blurProgram.reset();
    blurVariants.clear();
    blurBlock.Release();
    brightProgram.reset();
    combineVariants.clear();
    errorLog.clear();
}

std::shared_ptr<RyShaderProgram> RyScreenFilter::Variant(std::map<int, std::shared_ptr<RyShaderProgram>>& variants,
                                                         const char* file, const char* define, int value)
{
    // A failed compile is cached as null too, so a variant that does not compile is not retried on
    // later calls.
    auto found = variants.find(value);
    if (found != variants.end())
        return found->second;
    std::string log;
    // For example, file "filter_blur.frag" with TAPS and 8 gets the line "#define TAPS 8" added.
    const std::string defines = std::string("#define ") + define + " " + std::to_string(value) + "\n";
    std::shared_ptr<RyShaderProgram> program =
        RyShaderProgram::Create(RyShaderSource("filter.vert"), RyShaderSourceWithDefines(file, defines), log);
    errorLog += log;
    variants[value] = program;
    return program;
}

void RyScreenFilter::DrawFullScreen(const std::shared_ptr<RyShaderProgram>& program,
                                    std::initializer_list<std::shared_ptr<RyTexture>> textures)
{
    if (!program)
        return;
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    RyGpuContext& context = device.Context();
    RyShaderHub& hub = RyShaderHub::GetInstance();
    // The caller's depth state is restored after the draw.
    std::shared_ptr<RyDepthStencilState> savedDepth = context.GetDepthStencilState();
    context.SetDepthStencilState(hub.depthOff);
    context.SetSampler(0, hub.samplerLinearClamp);
    // Inputs four to six sit at t103 to t105, which sample through s11, so that sampler is needed
    // only then.
    if (textures.size() > 3)
        context.SetSampler(kExtraSamplerSlot, hub.samplerLinearClamp);
    context.SetProgram(program);
    context.SetInputLayout(inputLayout);
    size_t input = 0;
    for (const std::shared_ptr<RyTexture>& texture : textures)
        context.SetShaderResource(kInputSlots[input++], texture->SRV());
    device.DrawVertexArray(RyTopology::TriangleStrip, 4, kFullScreenQuad, sizeof(RyScreenVertex));
    // Only the slots just used are unbound, so no input stays bound after the pass.
    for (size_t i = 0; i < input; ++i)
        context.SetShaderResource(kInputSlots[i], nullptr);
    // Sampler 0 is set to the hub's anisotropic wrap sampler, not to whatever was bound before the
    // pass.
    context.SetSampler(0, hub.samplerAnisoWrap);
    context.SetDepthStencilState(savedDepth);
}

void RyScreenFilter::DrawColored(const std::shared_ptr<RyTexture>& texture, const Vector4& color)
{
    if (!Usable(texture))
        return;
    // Edit changes the CPU copy and Commit uploads it; the buffer is then bound to slot 0, where
    // the colour shader reads it.
    colorBlock.Edit().g_color = color;
    colorBlock.Commit();
    RyGraphicsDevice::GetInstance().Context().SetConstantBuffer(0, colorBlock.Buffer().Buffer());
    DrawFullScreen(colorProgram, {texture});
}

std::array<Vector4, RyScreenFilter::kKernelTexels>
RyScreenFilter::ComputeBlurWeights(float textureWidth, float textureHeight, const Vector2& direction)
{
    std::array<Vector4, kKernelTexels> kernel;
    // A zero-sized texture would give infinite offsets; sample in place instead.
    const float du = textureWidth > 0.0f ? direction.x / textureWidth : 0.0f;
    const float dv = textureHeight > 0.0f ? direction.y / textureHeight : 0.0f;
    // half is 15, so k runs from -15 to 15 across the 31 texels.
    const int half = kKernelTexels / 2;
    float sum = 0.0f;
    for (int k = -half; k <= half; ++k) {
        // k = 0 gives 1 and k = 3 gives exp(-0.5), about 0.61. k = 15 gives about 4e-6.
        const float weight = std::exp(-static_cast<float>(k * k) / 18.0f);
        kernel[k + half] = Vector4(k * du, k * dv, weight, 0.0f);
        sum += weight;
    }
    // Divides by the sum so the 31 weights add up to 1.
    for (Vector4& tap : kernel)
        tap.z /= sum;
    return kernel;
}

cbBlur RyScreenFilter::ComputeBlurTaps(float textureWidth, float textureHeight, const Vector2& direction, int taps)
{
    // Clamping means 0 asks for 1 fetch and 20 for 16.
    taps = std::clamp(taps, 1, kMaxBlurTaps);
    const std::array<Vector4, kKernelTexels> kernel = ComputeBlurWeights(textureWidth, textureHeight, direction);
    // The kernel is centred at index 15. Taps = 4 keeps indices 12 to 18, seven texels; taps = 16
    // keeps 0 to 30.
    const int first = kKernelTexels / 2 - (taps - 1);
    const int last = kKernelTexels / 2 + (taps - 1);
    // kept is the weight of the retained texels, used to scale them back up to a sum of 1.
    float kept = 0.0f;
    for (int i = first; i <= last; ++i)
        kept += kernel[i].z;
    cbBlur block;
    for (Vector4& tap : block.g_offset)
        tap = Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    int count = 0;
    // The 2 * taps - 1 texels form taps - 1 neighbouring pairs plus the last texel alone, so count
    // ends at exactly taps.
    for (int i = first; i <= last; i += 2) {
        const Vector4& a = kernel[i];
        if (i == last) {
            block.g_offset[count++] = Vector4(a.x, a.y, a.z / kept, 0.0f);
            break;
        }
        const Vector4& b = kernel[i + 1];
        const float weight = a.z + b.z;
        // One bilinear fetch at this fraction of the way from a to b mixes the two texels in the
        // ratio a.z to b.z. Equal weights give the midpoint.
        const float toSecond = b.z / weight;
        block.g_offset[count++] =
            Vector4(a.x + (b.x - a.x) * toSecond, a.y + (b.y - a.y) * toSecond, weight / kept, 0.0f);
    }
    return block;
}

void RyScreenFilter::DrawBlurred(const std::shared_ptr<RyTexture>& texture, const Vector2& direction, int taps)
{
    if (!Usable(texture))
        return;
    // Clamped here as well because the variant is keyed by taps, which keeps TAPS within 1 to 16.
    taps = std::clamp(taps, 1, kMaxBlurTaps);
    blurBlock.Edit() =
        ComputeBlurTaps(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()), direction, taps);
    blurBlock.Commit();
    RyGraphicsDevice::GetInstance().Context().SetConstantBuffer(0, blurBlock.Buffer().Buffer());
    DrawFullScreen(Variant(blurVariants, "filter_blur.frag", "TAPS", taps), {texture});
}

void RyScreenFilter::BrightPass(const std::shared_ptr<RyTexture>& destination, const std::shared_ptr<RyTexture>& source)
{
    if (!Drawable(destination) || !Usable(source))
        return;
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    // The scope puts the caller's render targets back; the viewport is saved and restored
    // separately.
    RyRenderTargetScope scope;
    const RyViewport savedViewport = context.GetViewport();
    BindTarget(destination);
    DrawFullScreen(brightProgram, {source});
    context.SetViewport(savedViewport);
}

void RyScreenFilter::BuildBlurChain(const BlurChain& pairs, const std::shared_ptr<RyTexture>& source, int levels,
                                    int taps)
{
    if (!Usable(source))
        return;
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    RyRenderTargetScope scope;
    const RyViewport savedViewport = context.GetViewport();
    const Vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
    // Runs at most kBlurLevels levels; zero or negative levels run none.
    for (int i = 0; i < std::min(levels, kBlurLevels); ++i) {
        const std::shared_ptr<RyTexture>& first = pairs[i].first;
        const std::shared_ptr<RyTexture>& second = pairs[i].second;
        // A missing level ends the chain: the levels below it would have nothing to read.
        if (!Drawable(first) || !Drawable(second))
            break;
        BindTarget(first);
        // A white DrawColored is a plain copy of the source or of the previous level's result,
        // stretched over this target's viewport.
        DrawColored(i == 0 ? source : pairs[i - 1].first, white);
        BindTarget(second);
        // A horizontal pass goes into second, then a vertical pass goes back into first, so first
        // ends up holding this level's result.
        DrawBlurred(first, Vector2(1.0f, 0.0f), taps);
        BindTarget(first);
        DrawBlurred(second, Vector2(0.0f, 1.0f), taps);
    }
    context.SetViewport(savedViewport);
}

void RyScreenFilter::Combine(const std::shared_ptr<RyTexture>& scene, const BlurChain& pairs, int levels)
{
    if (!Usable(scene))
        return;
    levels = std::clamp(levels, 0, kBlurLevels);
    // Stops at the first unusable level, so LEVELS matches the levels actually bound.
    for (int i = 0; i < levels; ++i) {
        if (!Usable(pairs[i].first)) {
            levels = i;
            break;
        }
    }
    // For example, levels = 3 compiles or reuses the variant with "#define LEVELS 3".
    std::shared_ptr<RyShaderProgram> program = Variant(combineVariants, "filter_combine.frag", "LEVELS", levels);
    // The unused inputs are bound too (to the scene): the shader names every slot.
    auto level = [&](int i) { return i < levels ? pairs[i].first : scene; };
    // Six inputs fill t0 to t2 and t103 to t105, so DrawFullScreen also sets sampler s11.
    DrawFullScreen(program, {scene, level(0), level(1), level(2), level(3), level(4)});
}
