#pragma once

#include <memory>

#include "framework/graphics/RyUnlitVertex.h"
#include "framework/math/Vector4.h"

class RyTexture;

// A textured quad in the XY plane of its world matrix, centred on the origin, with
// sprite-sheet animation: frames run left to right, then top to bottom.
class RyBillboardQuad {
public:
    void Init(float width, float height, const Vector4& color);
    // Sheet layout; values below 1 count as 1.
    void SetDivision(int columns, int rows);
    // Shows frame x (truncated); negative values show frame 0.
    void SetFrame(float x);
    // Moves speed frames on; past the last frame it wraps to 0 when looping, else holds
    // the last frame.
    void AdvanceFrame(float speed, bool loop);
    bool IsLastFrame() const;
    // Binds the texture (white when null) at the pixel slot and draws the quad through the
    // unlit shader, which the caller has bound with g_mW set.
    void Draw(int pixelSlot = 0);

    int Columns() const { return columns; }
    int Rows() const { return rows; }
    float Frame() const { return frame; }
    const RyUnlitVertex* Vertices() const { return vertices; }

    // Set directly by the owner.
    std::shared_ptr<RyTexture> texture;

private:
    int columns = 1;
    int rows = 1;
    float frame = 0.0f;
    RyUnlitVertex vertices[4];
};
