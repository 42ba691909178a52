#pragma once

#include <array>
#include <functional>
#include <list>
#include <memory>

#include "framework/graphics/RyRenderQuality.h"
#include "framework/graphics/RyScreenFilter.h"

class GameObject;
class RyTexture;

// The render passes of a scene's frame and the off-screen targets they draw into. Draw is the
// one place where a frame's passes are put in order:
//   shadow       every object's DrawShadow into the light's depth map;
//   scene        into the half-float scene target with its own depth buffer: the lit models
//                with their outlines (Draw, the shadow map bound), the effects (DrawEffect:
//                depth tested but not written, no culling), the sprites (Draw2D), the fade
//                over them and the overlay;
//   post-process onto the bound target (the back buffer): the scene's parts above 1.0 (bright
//                pass) blurred at five sizes (blur chain), then the scene with each size
//                added on, in one full-screen pass (combine).
// The graphics quality (RyRenderQuality) chooses how much of this is drawn. Below full render
// scale the scene target is smaller than the screen: it holds the 3D scene only, the combine
// stretches it over the screen, and the sprites and the fade are drawn after it at full size.
class ScenePasses {
public:
    using ObjectList = std::list<std::shared_ptr<GameObject>>;

    // What a frame draws besides its objects, each at its place among the passes.
    struct Frame {
        // Drawn over the sprites at its own size from the top-left corner, with this alpha;
        // nothing at 0 or without a texture.
        std::shared_ptr<RyTexture> fadeTexture;
        float fadeAlpha = 0.0f;
        // Last into the scene target (the debug lines); empty for none.
        std::function<void()> overlay;
    };

    // The scene target and its depth, the bright target and the blur chain (each level half
    // the size of the one before) for a screen of this size at the quality's render scale.
    void CreateTargets(int width, int height);

    // The graphics setting (Auto by default). Each Draw reads it, so a change shows from the
    // next frame on, with nothing reloaded.
    void SetQuality(RyRenderQuality quality) { requestedQuality = quality; }
    RyRenderQuality Quality() const { return requestedQuality; }
    // The setting with Auto made concrete for the GL renderer: Low on a software rasteriser
    // (said once on standard error), High otherwise.
    RyRenderQuality ResolvedQuality();

    // The whole frame: the shadow pass, the scene pass, the post-process. The view is the one
    // the scene's update put into the shaders' camera block.
    void Draw(const ObjectList& objects, const Frame& frame);

    // The passes Draw runs, one at a time (the benchmark times them alone), with the preset
    // of the last ApplyQuality.
    void ApplyQuality();
    void ShadowPass(const ObjectList& objects);
    void ScenePass(const ObjectList& objects, const Frame& frame);
    void PostProcess();
    // One full-screen copy of the scene target onto the bound target (the benchmark's unit
    // of full-screen cost).
    void CopyScene();

private:
    bool SpritesInScene() const { return preset.renderScalePercent >= 100; }
    void LitModels(const ObjectList& objects);
    void Effects(const ObjectList& objects);
    void Sprites(const ObjectList& objects, const Frame& frame);

    std::shared_ptr<RyTexture> sceneTarget;
    std::shared_ptr<RyTexture> sceneDepth;
    std::shared_ptr<RyTexture> brightTarget;
    std::array<RyScreenFilter::BlurPair, RyScreenFilter::kBlurLevels> blurTargets;
    int screenWidth = 0;
    int screenHeight = 0;
    // The render scale the targets were made for.
    int targetScalePercent = 100;
    RyRenderQuality requestedQuality = RyRenderQuality::Auto;
    RyRenderQuality autoQuality = RyRenderQuality::Auto;  // Auto resolved, once
    RyQualityPreset preset;
    // Whether the last scene pass drew nothing into the scene target.
    bool sceneIsEmpty = false;
};
