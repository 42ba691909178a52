#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/gpu/RyGpuTypes.h"
#include "framework/graphics/RyConstantBlock.h"
#include "framework/graphics/RyShaderBlocks.h"
#include "framework/graphics/RyUnlitVertex.h"

class RyInputLayout;
class RyMesh;
class RyShaderProgram;
class RyTexture;
struct RyMaterial;

// The unlit textured shader of effects, trails, the sky sphere and debug lines. Texels whose
// alpha is at or below g_AlphaTestThreshold (0 by default) leave no pixel.
class RyUnlitShader {
public:
    // Program, both layouts and the block; false (all released) on failure.
    bool Init();
    void Release();
    bool IsReady() const { return program != nullptr; }

    // Program, the RyUnlitVertex layout and cbPerObject at b0.
    void Bind();
    // Texture at pixel slot 0; the white texture for null or a texture without a view.
    void SetTexture(const std::shared_ptr<RyTexture>& texture);

    // Uploads the block when changed, binds the RyUnlitVertex layout and draws the vertices.
    void DrawVertexArray(const std::vector<RyUnlitVertex>& vertices, RyTopology topology);
    void DrawVertexArray(const RyUnlitVertex* vertices, int count, RyTopology topology);
    // A mesh drawn unlit, each non-empty subset with its base-colour texture; nothing for null.
    void DrawMesh(const std::shared_ptr<RyMesh>& mesh, const std::vector<RyMaterial>& materials);

    void SetWorldMatrix(const Matrix& world) { block.Edit().g_mW = world; }
    void SetUVOffset(const Vector2& offset) { block.Edit().g_UVOffset = offset; }
    void SetUVTiling(const Vector2& tiling) { block.Edit().g_UVTiling = tiling; }
    void SetAlphaTestThreshold(float threshold) { block.Edit().g_AlphaTestThreshold = threshold; }
    // Uploads the block now when it changed (draws do this too).
    void Commit() { block.Commit(); }

    RyConstantBlock<cbPerObject>& Block() { return block; }
    const std::shared_ptr<RyShaderProgram>& Program() const { return program; }
    const std::string& ErrorLog() const { return errorLog; }

private:
    std::shared_ptr<RyShaderProgram> program;
    std::shared_ptr<RyInputLayout> unlitLayout;
    std::shared_ptr<RyInputLayout> meshLayout;
    RyConstantBlock<cbPerObject> block;
    std::string errorLog;
};
