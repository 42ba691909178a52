/*
 * Deserialize reads the size, picks the element's sheet and lays the quad flat. Update steps its
 * animation, DrawEffect draws it additively, and IsInArea tests a point against its rectangle.
 */
#include "game/stage/ElementFloor.h"

#include <cmath>

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/math/MathConstants.h"
#include "game/core/ResourceFactory.h"

namespace {

// 5 columns by 6 rows gives 30 cells; at 0.4 cells a frame, one pass over the sheet takes 75
// frames.
constexpr int kSheetColumns = 5;
constexpr int kSheetRows = 6;
constexpr float kCellsPerFrame = 0.4f;

}  // namespace

ElementFloor::ElementFloor() = default;

ElementFloor::~ElementFloor() = default;

void ElementFloor::Deserialize(const Json& json)
{
    GameObject::Deserialize(json);
    if (!json["SizeW"].IsNull()) {
        sizeW = static_cast<float>(json["SizeW"].NumberValue());
    }
    if (!json["SizeH"].IsNull()) {
        sizeH = static_cast<float>(json["SizeH"].NumberValue());
    }
    // Dark picks the dark sheet, and any other element picks the light one.
    quad.texture = ResourceFactory::GetInstance().GetTexture(
        element == Element::Dark ? "Data/Texture/EF/ElemntFloorDark.png" : "Data/Texture/EF/ElemntFloorLight.png");
    quad.Init(sizeW, sizeH, Vector4(1.0f, 1.0f, 1.0f, 1.0f));
    quad.SetDivision(kSheetColumns, kSheetRows);
    quad.SetFrame(0.0f);
    // The quad is drawn in its XY plane: lay it flat, its height running along world Z.
    placedMatrix = worldMatrix;
    worldMatrix = Matrix::RotationX(90.0f * kDegToRad) * worldMatrix;
    // Matching prev to the turned matrix keeps the load-time rotation from counting as movement on
    // the first frame.
    prevWorldMatrix = worldMatrix;
}

nlohmann::json ElementFloor::Serialize() const
{
    nlohmann::json json = GameObject::Serialize();
    json["SizeW"] = Json::Number(sizeW);
    json["SizeH"] = Json::Number(sizeH);
    return json;
}

void ElementFloor::Update()
{
    quad.AdvanceFrame(kCellsPerFrame, true);
}

void ElementFloor::DrawEffect()
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    // Additive blending makes the floor glow; the alpha blend is put back afterwards for the
    // objects drawn next.
    context.SetBlendState(hub.blendAdd);
    hub.unlit.SetWorldMatrix(worldMatrix);
    hub.unlit.Commit();
    quad.Draw();
    context.SetBlendState(hub.blendAlpha);
}

bool ElementFloor::IsInArea(const Vector3& position)
{
    const Vector3 center = worldMatrix.Translation();
    // Truncation toward zero shifts the bounds. A floor centred at x 2.5 with sizeW 4 covers 0 to
    // 4, and one centred at -2.5 covers -4 to 0.
    const float left = std::trunc(center.x - sizeW / 2.0f);
    const float right = std::trunc(center.x + sizeW / 2.0f);
    const float near = std::trunc(center.z - sizeH / 2.0f);
    const float far = std::trunc(center.z + sizeH / 2.0f);
    return position.x >= left && position.x <= right && position.z >= near && position.z <= far;
}
