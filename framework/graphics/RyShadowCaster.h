#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/gpu/RyGpuTypes.h"
#include "framework/graphics/RyConstantBlock.h"
#include "framework/graphics/RyShaderBlocks.h"
#include "framework/math/BoundingBox.h"

class RyGpuView;
class RyInputLayout;
class RyMesh;
class RyShaderProgram;
class RyShadowFocus;
class RyTexture;
struct RyMaterial;

// Renders the directional light's depth map at the start of each frame: a 50 x 50 unit
// square centred 20 units ahead of the target camera, seen straight down.
class RyShadowCaster {
public:
    static constexpr uint32_t kMapSize = 1024;

    // Programs, layout, block and the two map-sized targets; false (all released) on failure.
    bool Init();
    void Release();
    bool IsReady() const { return program != nullptr; }
    // Makes the map size x size texels (kMapSize by default) from the next Begin; the light
    // covers the same area. Keeps the map it has when the new one cannot be made, or while
    // the pass is open.
    void SetMapSize(uint32_t size);
    uint32_t MapSize() const { return mapSize; }

    // The viewer the shadow area follows (held weakly; an expired one centres it on the origin).
    void SetTarget(const std::weak_ptr<RyShadowFocus>& target) { this->target = target; }

    // Saves the bound targets and viewport, binds and clears the map, places the light,
    // writes g_DL_mLightVP into the hub's light block and binds the shadow program.
    // Does nothing while the pass is already open.
    void Begin();
    void SetWorldMatrix(const Matrix& world) { block.Edit().g_mW = world; }
    // Draws every non-empty subset, cut out by its base-colour alpha; nothing for a null mesh
    // or one wholly beside the map.
    void DrawMesh(const std::shared_ptr<RyMesh>& mesh, const std::vector<RyMaterial>& materials);
    // Restores what Begin saved; nothing when the pass is not open.
    void End();
    bool IsOpen() const { return isOpen; }

    // Light placement of Begin, for a viewer transform (null = none): the light's view x
    // orthographic projection.
    static Matrix ComputeLightViewProjection(const Matrix* focusMatrix);
    // Whether a mesh with these local bounds, placed by world, lies wholly beside the square
    // the light's (orthographic) view projection maps onto the map: it would draw nothing.
    static bool BesideTheMap(const BoundingBox& meshBox, const Matrix& world, const Matrix& lightViewProjection);

    // The depth map to bind at pixel slot 102 for the main pass (compared with LESS_EQUAL
    // through the hub's comparison sampler). The colour target holds the same z / w.
    const std::shared_ptr<RyTexture>& ShadowMap() const { return depthTarget; }
    const std::shared_ptr<RyTexture>& ColorTarget() const { return colorTarget; }
    RyConstantBlock<cbShadowObject>& Block() { return block; }
    const std::shared_ptr<RyShaderProgram>& Program() const { return program; }
    const std::string& ErrorLog() const { return errorLog; }

private:
    std::shared_ptr<RyShaderProgram> program;
    std::shared_ptr<RyInputLayout> inputLayout;
    RyConstantBlock<cbShadowObject> block;
    std::shared_ptr<RyTexture> colorTarget;
    std::shared_ptr<RyTexture> depthTarget;
    std::shared_ptr<RyGpuView> savedTarget;
    std::shared_ptr<RyGpuView> savedDepth;
    RyViewport savedViewport;
    bool isOpen = false;
    uint32_t mapSize = kMapSize;
    std::weak_ptr<RyShadowFocus> target;
    std::string errorLog;
};
