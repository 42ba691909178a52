#pragma once

#include "AssetMath.h"

#include <cstdint>
#include <vector>

// Builds the triangle mesh of one model node from primitives, in game space (Y up, +X right,
// +Z forward; GltfWriter mirrors it into the file). Every shape gets outward normals and
// UVs spread over [0, 1] (the dissolve effect samples its noise at the model UVs, so UVs must
// not collapse to a point).
//
// Winding: a triangle (a, b, c) faces the side that Cross(b - a, c - a) points to. AddTriangle
// and AddQuad take their points in that order; every built-in shape already follows it.
//
// Usage:
//   MeshBuilder mesh;
//   mesh.SetMaterial(bodyMaterial);                   // index from GltfWriter::AddMaterial
//   mesh.AddBevelBox({0, 1, 0}, {1, 2, 0.6f}, 0.1f);  // centre, full size, bevel
//   mesh.SetTransform({0.5f, 1.6f, 0}, RotZ(90));     // applies to the shapes added next
//   mesh.AddCylinder({0, 0, 0}, 0.1f, 0.8f, 12);      // base centre, radius, height along +Y
//   mesh.ResetTransform();
//   writer.AddNode("Body", &mesh);
//
// Shapes added with different materials become separate glTF primitives of the same mesh.
class MeshBuilder {
public:
    struct Primitive {
        int material = 0;
        std::vector<Vec3> positions;
        std::vector<Vec3> normals;
        std::vector<Vec2> uvs;
        std::vector<uint32_t> indices;
    };

    // How box-like faces get their UVs: each face spans [0, 1] (the default, right for
    // characters and props), or UV = position / tileSize along the face (stage geometry, so a
    // texture repeats at a fixed size in the world).
    void SetUvPerFace();
    void SetUvWorld(float tileSize);

    // Material of the shapes added next (index returned by GltfWriter::AddMaterial).
    void SetMaterial(int material);

    // Placement of the shapes added next: scale first, then rotation, then translation.
    // Non-uniform scale is allowed (normals are corrected).
    void SetTransform(const Vec3& translation, const Quat& rotation = Quat{}, const Vec3& scale = {1, 1, 1});
    void ResetTransform();

    // Axis-aligned (before the transform) box, given by its centre and full size.
    void AddBox(const Vec3& center, const Vec3& size);
    // Box with its edges and corners cut by `bevel` (clamped to below half the smallest side).
    void AddBevelBox(const Vec3& center, const Vec3& size, float bevel);
    // Cylinder standing on `baseCenter`, along +Y.
    void AddCylinder(const Vec3& baseCenter, float radius, float height, int segments, bool caps = true);
    // Truncated cone along +Y: bottomRadius at the base, topRadius at baseCenter + height.
    void AddFrustum(const Vec3& baseCenter, float bottomRadius, float topRadius, float height, int segments,
                    bool caps = true);
    // Cone along +Y with its tip at baseCenter + (0, height, 0).
    void AddCone(const Vec3& baseCenter, float radius, float height, int segments);
    void AddSphere(const Vec3& center, float radius, int segments, int rings);
    // Capsule along Y centred on `center`; `height` is the full height including the caps.
    void AddCapsule(const Vec3& center, float radius, float height, int segments, int rings);
    // Convex polygon in the local XY plane (counter-clockwise seen from +Z), extruded along Z
    // from -depth / 2 to +depth / 2. Good for blades, fins, wedges and ramps.
    void AddPrism(const std::vector<Vec2>& outline, float depth);
    // Flat triangle and quad; the normal follows the winding rule above.
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);

    // Turns every triangle and normal inward (for a sky dome seen from inside).
    void FlipInsideOut();

    const std::vector<Primitive>& Primitives() const { return primitives; }
    bool IsEmpty() const;
    size_t VertexCount() const;

private:
    Primitive& Current();
    uint32_t AddVertex(const Vec3& localPosition, const Vec3& localNormal, const Vec2& uv);
    void AddFlatQuadUv(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec2& ua, const Vec2& ub,
                       const Vec2& uc, const Vec2& ud);
    void AddRevolved(const std::vector<Vec2>& profile, const std::vector<Vec2>& profileNormals, const Vec3& base,
                     int segments);

    std::vector<Primitive> primitives;
    int material = 0;
    Vec3 translation{0, 0, 0};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
    bool uvWorld = false;
    float uvTile = 1.0f;
};
