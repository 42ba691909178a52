#include "framework/graphics/RyBillboardQuad.h"

#include <algorithm>

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyTexture.h"

void RyBillboardQuad::Init(float width, float height, const Vector4& color)
{
    const float w = width * 0.5f;
    const float h = height * 0.5f;
    vertices[0] = {Vector3(-w, -h, 0.0f), Vector2(0.0f, 1.0f), color};
    vertices[1] = {Vector3(-w, h, 0.0f), Vector2(0.0f, 0.0f), color};
    vertices[2] = {Vector3(w, -h, 0.0f), Vector2(1.0f, 1.0f), color};
    vertices[3] = {Vector3(w, h, 0.0f), Vector2(1.0f, 0.0f), color};
}

void RyBillboardQuad::SetDivision(int newColumns, int newRows)
{
    // A sheet of zero columns or rows would divide by zero in SetFrame.
    columns = std::max(1, newColumns);
    rows = std::max(1, newRows);
}

void RyBillboardQuad::SetFrame(float x)
{
    // Negative (and NaN) frames show frame 0; huge ones must not overflow the int below.
    if (!(x >= 0.0f))
        x = 0.0f;
    x = std::min(x, 1.0e9f);
    const int f = static_cast<int>(x);
    const int c = f % columns;
    const int r = f / columns;
    const float uL = static_cast<float>(c) / columns;
    const float uR = static_cast<float>(c + 1) / columns;
    const float vT = static_cast<float>(r) / rows;
    const float vB = static_cast<float>(r + 1) / rows;
    vertices[0].UV = Vector2(uL, vB);
    vertices[1].UV = Vector2(uL, vT);
    vertices[2].UV = Vector2(uR, vB);
    vertices[3].UV = Vector2(uR, vT);
    frame = x;
}

void RyBillboardQuad::AdvanceFrame(float speed, bool loop)
{
    const float count = static_cast<float>(columns * rows);
    float x = frame + speed;
    if (x >= count)
        x = loop ? 0.0f : count - 1.0f;
    SetFrame(x);
}

bool RyBillboardQuad::IsLastFrame() const
{
    return frame >= static_cast<float>(columns * rows - 1);
}

void RyBillboardQuad::Draw(int pixelSlot)
{
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    std::shared_ptr<RyTexture> bound = texture && texture->HasSRV() ? texture : device.WhiteTexture();
    device.Context().SetShaderResource(pixelSlot, bound ? bound->SRV() : nullptr);
    // Through the unlit shader rather than the device directly: it binds the layout of
    // these vertices (a mesh drawn before may have left its own) and uploads g_mW.
    RyShaderHub::GetInstance().unlit.DrawVertexArray(vertices, 4, RyTopology::TriangleStrip);
}
