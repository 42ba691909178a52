#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/RyConstantBlock.h"
#include "framework/graphics/RyDrawLights.h"
#include "framework/graphics/RyShaderBlocks.h"
#include "framework/graphics/RyTextureLookup.h"

class RyInputLayout;
class RyMesh;
class RyShaderProgram;
class RyTexture;
struct RyMaterial;

// The lit model shader: metallic-roughness lighting with the directional light, up to 100
// point lights and the shadow map, plus dissolve, the red damage flash and the outline pass.
// Texture units: 0 base colour, 1 emissive, 2 metallic-roughness, t101 dissolve,
// t102 shadow map (bound by the frame). Each draw walks only the point lights of the light
// table (set by SetLightTable) that reach the mesh's bounds.
class RyLitModelShader {
public:
    static constexpr const char* kDissolveTexturePath = "Data/Texture/Dissolve.png";

    // Creates the programs, the layout and both blocks, and asks textures for the dissolve
    // picture. False (everything released) when a GPU object cannot be made.
    bool Init(const RyTextureLookup& textures);
    void Release();
    bool IsReady() const { return mainProgram != nullptr; }

    // Main pass: programs, layout, cbObject at b0, cbMaterial at b1 and the draw's lights at b9,
    // dissolve at t101.
    void Bind();
    // Outline pass (the caller culls front faces around it).
    void BindOutline();

    void SetWorldMatrix(const Matrix& world) { objectBlock.Edit().g_mW = world; }
    void SetDissolveThreshold(float threshold) { objectBlock.Edit().g_dissolveThreshold = threshold; }
    // Colour of the dissolve edge and of the outline.
    void SetColor(const Vector3& edgeColor) { objectBlock.Edit().color = edgeColor; }
    void SetDispRed(bool on) { objectBlock.Edit().DispRed = on ? 1 : 0; }

    // The point-light table the draws pick their lights from (the hub's light block); null
    // for none.
    void SetLightTable(const cbLight* table) { lightTable = table; }
    // The camera block whose view the draws are culled against (the hub's); null: no culling.
    // A mesh whose bounds, grown by the outline's push, lie wholly outside the view draws
    // nothing it could have put on screen, so it is skipped.
    void SetCameraBlock(const cbCamera* block) { cameraBlock = block; }
    // Quality settings, High's by default: the 3x3 shadow filter (off: one compare, from the
    // next Bind), the most point lights one draw walks, and whether outlines are drawn.
    void SetSoftShadows(bool on) { softShadows = on; }
    void SetPointLightLimit(int limit) { pointLightLimit = limit; }
    void SetOutlinesEnabled(bool on) { outlinesEnabled = on; }
    bool OutlinesEnabled() const { return outlinesEnabled; }

    // Draws every non-empty subset with its material; nothing for a null mesh.
    void DrawMesh(const std::shared_ptr<RyMesh>& mesh, const std::vector<RyMaterial>& materials);
    // Draws every non-empty subset with the outline program; nothing for a null mesh or with
    // outlines off.
    void DrawMeshOutline(const std::shared_ptr<RyMesh>& mesh);

    RyConstantBlock<cbObject>& ObjectBlock() { return objectBlock; }
    RyConstantBlock<cbMaterial>& MaterialBlock() { return materialBlock; }
    RyDrawLights& DrawLights() { return drawLights; }
    const std::shared_ptr<RyTexture>& DissolveTexture() const { return dissolveTexture; }
    const std::shared_ptr<RyShaderProgram>& MainProgram() const { return mainProgram; }
    const std::shared_ptr<RyShaderProgram>& OutlineProgram() const { return outlineProgram; }
    // The compiler's or linker's message of the last failed Init.
    const std::string& ErrorLog() const { return errorLog; }

private:
    std::shared_ptr<RyShaderProgram> mainProgram;
    // The one-compare shadow variant, built on first use.
    std::shared_ptr<RyShaderProgram> hardShadowProgram;
    std::shared_ptr<RyInputLayout> inputLayout;
    std::shared_ptr<RyShaderProgram> outlineProgram;
    std::shared_ptr<RyTexture> dissolveTexture;
    RyConstantBlock<cbObject> objectBlock;
    RyConstantBlock<cbMaterial> materialBlock;
    RyDrawLights drawLights;
    const cbLight* lightTable = nullptr;
    const cbCamera* cameraBlock = nullptr;

    // The mesh at the object block's world matrix cannot reach the screen.
    bool OutsideView(const RyMesh& mesh) const;
    bool softShadows = true;
    int pointLightLimit = kRyMaxPointLights;
    bool outlinesEnabled = true;
    std::string errorLog;
};
