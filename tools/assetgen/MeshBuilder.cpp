// The mesh builder: placement and UV settings with the vertices they produce, triangles
// and quads wound to face along their normals, and the solid shapes (boxes, bevelled boxes,
// surfaces of revolution, cylinders, cones, spheres, capsules and prisms).
//
// Index of this file:
// [SECTION] Settings and vertices
// [SECTION] Triangles and quads
// [SECTION] Solid shapes
#include "MeshBuilder.h"

#include <algorithm>

namespace {

// [SECTION] Settings and vertices
// Position within [min, min + size] mapped to [0, 1] (size 0 maps to 0.5).
float Unit(float value, float min, float size)
{
    // Degenerate extents map to the middle rather than dividing by zero; for a normal extent,
    // value 3 with min 2 and size 4 gives 0.25.
    return size > 1e-6f ? (value - min) / size : 0.5f;
}

// The two coordinates of `p` in the plane most facing `n`, chosen so that up stays up.
Vec2 PlaneCoords(const Vec3& p, const Vec3& n)
{
    // The largest normal component picks the projection plane. Ties go to Y first, then X: n =
    // (0.7, 0.7, 0) projects onto the top plane.
    float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    if (ay >= ax && ay >= az)
        return {p.x, p.z};
    // The side planes return -p.y as the second coordinate, so v falls as height rises. This
    // matches the 1 - v convention used for prism caps.
    if (ax >= az)
        return {p.z, -p.y};
    return {p.x, -p.y};
}

}  // namespace

void MeshBuilder::SetUvPerFace()
{
    // Only vertices added after this call are affected. From then on each shape's own UVs are kept
    // instead of the world projection.
    uvWorld = false;
}

void MeshBuilder::SetUvWorld(float tileSize)
{
    uvWorld = true;
    // Tile sizes at or below 1e-6, including zero and negatives, become 1 so AddVertex never
    // divides by zero. With tile 2, a world x of 3 gives u = 1.5.
    uvTile = tileSize > 1e-6f ? tileSize : 1.0f;
}

void MeshBuilder::SetMaterial(int newMaterial)
{
    // Negative materials clamp to 0. The value picks the primitive that later vertices go into
    // through Current().
    material = newMaterial < 0 ? 0 : newMaterial;
}

void MeshBuilder::SetTransform(const Vec3& newTranslation, const Quat& newRotation, const Vec3& newScale)
{
    translation = newTranslation;
    // The rotation is normalised once here so AddVertex can rotate directly. Changing the
    // transform moves only later geometry, never vertices already added.
    rotation = Normalize(newRotation);
    scale = newScale;
}

void MeshBuilder::ResetTransform()
{
    // Restores zero translation, a default-constructed rotation and unit scale.
    SetTransform({0, 0, 0}, Quat{}, {1, 1, 1});
}

MeshBuilder::Primitive& MeshBuilder::Current()
{
    // There is one primitive per material index, found by linear search. A new material appends an
    // empty primitive, which can move the others. The shapes that hold this reference therefore
    // never change material before they finish with it.
    for (Primitive& primitive : primitives) {
        if (primitive.material == material)
            return primitive;
    }
    primitives.push_back(Primitive{});
    primitives.back().material = material;
    return primitives.back();
}

bool MeshBuilder::IsEmpty() const
{
    // Counts triangles, not vertices. A builder whose triangles were all dropped for having no
    // area still reports empty, even though it holds vertices.
    for (const Primitive& primitive : primitives) {
        if (!primitive.indices.empty())
            return false;
    }
    return true;
}

size_t MeshBuilder::VertexCount() const
{
    // Includes vertices whose triangles were dropped as degenerate.
    size_t count = 0;
    for (const Primitive& primitive : primitives)
        count += primitive.positions.size();
    return count;
}

uint32_t MeshBuilder::AddVertex(const Vec3& localPosition, const Vec3& localNormal, const Vec2& uv)
{
    // The returned index is local to this material's primitive. That is why every triangle helper
    // indexes into the same primitive that Current() gives.
    Primitive& primitive = Current();
    // Scale is applied in local space first, then the rotation, then the translation.
    Vec3 position = Rotate(rotation, Mul(localPosition, scale)) + translation;
    // Normals transform by the inverse scale so that squashed shapes still light correctly.
    Vec3 inverseScaled{scale.x != 0 ? localNormal.x / scale.x : 0.0f, scale.y != 0 ? localNormal.y / scale.y : 0.0f,
                       scale.z != 0 ? localNormal.z / scale.z : 0.0f};
    // Example of the inverse-scale rule: with scale (2, 1, 1), normal (0.707, 0.707, 0) becomes
    // (0.354, 0.707, 0), which normalises to (0.447, 0.894, 0). That is the steeper slope of the
    // stretched surface.
    Vec3 normal = Normalize(Rotate(rotation, inverseScaled));
    Vec2 finalUv = uv;
    if (uvWorld) {
        // Projects the transformed position and normal, so tiling carries across shapes placed
        // apart. In this mode the uv argument is ignored.
        Vec2 plane = PlaneCoords(position, normal);
        finalUv = {plane.x / uvTile, plane.y / uvTile};
    }
    primitive.positions.push_back(position);
    primitive.normals.push_back(normal);
    primitive.uvs.push_back(finalUv);
    return static_cast<uint32_t>(primitive.positions.size() - 1);
}

namespace {

// [SECTION] Triangles and quads
// Appends triangle (a, b, c) so that it faces the same way as its vertex normals; triangles
// without area are dropped (they appear at the poles of spheres and the tips of cones).
void AddOrientedTriangle(MeshBuilder::Primitive& p, uint32_t a, uint32_t b, uint32_t c)
{
    // The cross product's length is twice the triangle's area. Collinear or coincident corners
    // fall under the threshold.
    Vec3 faceNormal = Cross(p.positions[b] - p.positions[a], p.positions[c] - p.positions[a]);
    if (Length(faceNormal) < 1e-10f)
        return;
    // Swapping b and c reverses the winding, so (b - a) x (c - a) ends up pointing along the
    // summed vertex normals.
    Vec3 vertexNormal = p.normals[a] + p.normals[b] + p.normals[c];
    if (Dot(faceNormal, vertexNormal) < 0)
        std::swap(b, c);
    p.indices.push_back(a);
    p.indices.push_back(b);
    p.indices.push_back(c);
}

}  // namespace

void MeshBuilder::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c)
{
    // All three vertices are appended even if AddOrientedTriangle later drops the triangle for
    // having no area.
    Vec3 n = Normalize(Cross(b - a, c - a));
    // Winding decides the side; with a mirroring scale the computed normal flips with it.
    Vec3 pts[3] = {a, b, c};
    // The apex gets the top-centre of the texture, and a and b get the bottom corners.
    Vec2 uvs[3] = {{0, 1}, {1, 1}, {0.5f, 0}};
    Primitive& p = Current();
    uint32_t idx[3];
    for (int i = 0; i < 3; ++i)
        idx[i] = AddVertex(pts[i], n, uvs[i]);
    AddOrientedTriangle(p, idx[0], idx[1], idx[2]);
}

void MeshBuilder::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d)
{
    AddFlatQuadUv(a, b, c, d, {0, 1}, {1, 1}, {1, 0}, {0, 0});
}

void MeshBuilder::AddFlatQuadUv(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec2& ua,
                                const Vec2& ub, const Vec2& uc, const Vec2& ud)
{
    // If a, b and c are collinear, the normal comes from a, c and d instead. For example, b lying
    // on the segment a-c still gives the quad's real facing.
    Vec3 n = Normalize(Cross(b - a, c - a));
    if (Length(Cross(b - a, c - a)) < 1e-12f)
        n = Normalize(Cross(c - a, d - a));
    Primitive& p = Current();
    uint32_t ia = AddVertex(a, n, ua);
    uint32_t ib = AddVertex(b, n, ub);
    uint32_t ic = AddVertex(c, n, uc);
    uint32_t id = AddVertex(d, n, ud);
    // The quad is split along the diagonal a-c, and each half is oriented by its own area.
    AddOrientedTriangle(p, ia, ib, ic);
    AddOrientedTriangle(p, ia, ic, id);
}

// [SECTION] Solid shapes
void MeshBuilder::AddBox(const Vec3& center, const Vec3& size)
{
    // Each face gets four vertices of its own, 24 in all, so the edges stay hard. For +X, u x v =
    // (0,0,-1) x (0,1,0) = (1,0,0), which is outward.
    Vec3 h = size * 0.5f;
    // Each face: outward normal n and in-plane axes u, v with Cross(u, v) = n.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& face : faces) {
        Vec3 n = face[0], u = face[1], v = face[2];
        // Mul(n, h) keeps only the half-size on the face's axis. Size (2, 4, 6) puts the +Y face
        // centre at center + (0, 2, 0).
        Vec3 c = center + Mul(n, h);
        Vec3 hu = Mul(u, h), hv = Mul(v, h);
        AddFlatQuadUv(c - hu - hv, c + hu - hv, c + hu + hv, c - hu + hv, {0, 1}, {1, 1}, {1, 0}, {0, 0});
    }
}

void MeshBuilder::AddBevelBox(const Vec3& center, const Vec3& size, float bevel)
{
    Vec3 h = size * 0.5f;
    // The bevel is capped at 95% of the smallest half-size so the flat faces keep some area. For
    // size (2, 1, 4), limit = 0.475. Negative bevels become 0 and fall back to AddBox.
    float limit = std::min(h.x, std::min(h.y, h.z)) * 0.95f;
    float b = std::max(0.0f, std::min(bevel, limit));
    if (b <= 1e-5f) {
        AddBox(center, size);
        return;
    }
    // Corner (sx, sy, sz) has three points, one on each of the three faces that meet there.
    auto point = [&](int axis, float sx, float sy, float sz) {
        // Pulls the corner in by b on all axes, then pushes the chosen axis back out to the face.
        // With h = (1,1,1), b = 0.2, corner (+,+,+) and axis 0, this gives (1, 0.8, 0.8).
        Vec3 p{sx * (h.x - b), sy * (h.y - b), sz * (h.z - b)};
        if (axis == 0)
            p.x = sx * h.x;
        if (axis == 1)
            p.y = sy * h.y;
        if (axis == 2)
            p.z = sz * h.z;
        return p;
    };
    // Taken once. polygon's AddVertex calls use the same material, so they fill this same
    // primitive.
    Primitive& prim = Current();
    // Flat polygon with planar UVs over the box; oriented outward from the centre.
    auto polygon = [&](const std::vector<Vec3>& pts) {
        Vec3 n{0, 0, 0};
        Vec3 centroid{0, 0, 0};
        for (const Vec3& p : pts)
            centroid = centroid + p;
        // The points are offsets from the box centre, so the sign of Dot(n, centroid) tells
        // outward from inward on this convex shape.
        centroid = centroid * (1.0f / pts.size());
        // Summing fan cross products gives the area-weighted normal. This works for both the
        // triangles and the quads passed in here.
        for (size_t i = 1; i + 1 < pts.size(); ++i)
            n = n + Cross(pts[i] - pts[0], pts[i + 1] - pts[0]);
        n = Normalize(n);
        if (Dot(n, centroid) < 0)
            n = -n;
        std::vector<uint32_t> idx;
        for (const Vec3& p : pts) {
            Vec2 plane = PlaneCoords(p, n);
            // UV bounds come from the whole box's corners projected onto the same plane. Faces,
            // chamfers and corners therefore share one 0..1 mapping per projection.
            Vec2 planeMin = PlaneCoords(-h, n);
            Vec2 planeMax = PlaneCoords(h, n);
            float minU = std::min(planeMin.x, planeMax.x), sizeU = std::fabs(planeMax.x - planeMin.x);
            float minV = std::min(planeMin.y, planeMax.y), sizeV = std::fabs(planeMax.y - planeMin.y);
            idx.push_back(AddVertex(center + p, n, {Unit(plane.x, minU, sizeU), Unit(plane.y, minV, sizeV)}));
        }
        // The fan from point 0 covers each polygon here, since all are convex.
        for (size_t i = 1; i + 1 < idx.size(); ++i)
            AddOrientedTriangle(prim, idx[0], idx[i], idx[i + 1]);
    };
    const float s[2] = {-1, 1};
    // Six main faces.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : s) {
            std::vector<Vec3> pts;
            // The winding of this loop does not matter, because polygon orients the result.
            const float order[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& o : order) {
                float c[3];
                c[axis] = sign;
                c[(axis + 1) % 3] = o[0];
                c[(axis + 2) % 3] = o[1];
                pts.push_back(point(axis, c[0], c[1], c[2]));
            }
            polygon(pts);
        }
    }
    // Twelve edge chamfers: between faces a and b, running along the third axis.
    for (int run = 0; run < 3; ++run) {
        // a and bAxis are the two axes whose faces meet along this edge. The edge runs along
        // `run`.
        int a = (run + 1) % 3, bAxis = (run + 2) % 3;
        for (float sa : s) {
            for (float sb : s) {
                float c0[3], c1[3];
                c0[a] = sa;
                c0[bAxis] = sb;
                c0[run] = -1;
                c1[a] = sa;
                c1[bAxis] = sb;
                c1[run] = 1;
                // The face-a points are taken at both ends, then the face-b points in reverse, so
                // the four form a loop around the chamfer strip.
                polygon({point(a, c0[0], c0[1], c0[2]), point(a, c1[0], c1[1], c1[2]),
                         point(bAxis, c1[0], c1[1], c1[2]), point(bAxis, c0[0], c0[1], c0[2])});
            }
        }
    }
    // Eight corner triangles.
    for (float sx : s) {
        for (float sy : s) {
            for (float sz : s) {
                // Joins the three face points of one corner into the triangle that closes the gap
                // between three chamfers.
                polygon({point(0, sx, sy, sz), point(1, sx, sy, sz), point(2, sx, sy, sz)});
            }
        }
    }
}

void MeshBuilder::AddRevolved(const std::vector<Vec2>& profile, const std::vector<Vec2>& profileNormals,
                              const Vec3& base, int segments)
{
    segments = std::max(3, segments);
    Primitive& p = Current();
    // Arc length along the profile gives v, so the texture is not squeezed at the poles.
    std::vector<float> arc(profile.size(), 0.0f);
    for (size_t k = 1; k < profile.size(); ++k) {
        float dr = profile[k].x - profile[k - 1].x, dy = profile[k].y - profile[k - 1].y;
        arc[k] = arc[k - 1] + std::sqrt(dr * dr + dy * dy);
    }
    // An empty or zero-length profile uses 1 as the divisor.
    float total = arc.empty() || arc.back() <= 0 ? 1.0f : arc.back();
    // The primitive may already hold vertices, so the grid indices are offset from the first ring
    // vertex. This relies on every ring vertex going consecutively into this one primitive.
    uint32_t first = 0;
    for (size_t k = 0; k < profile.size(); ++k) {
        for (int j = 0; j <= segments; ++j) {
            // j reaches `segments`, and j % segments makes that last column repeat angle 0 with u
            // = 1. The texture then wraps without running backwards across the seam.
            float angle = 2.0f * kAssetPi * static_cast<float>(j % segments) / static_cast<float>(segments);
            float c = std::cos(angle), sn = std::sin(angle);
            Vec3 pos = base + Vec3{profile[k].x * c, profile[k].y, profile[k].x * sn};
            // profileNormals is indexed like profile and must be at least as long.
            Vec3 nrm{profileNormals[k].x * c, profileNormals[k].y, profileNormals[k].x * sn};
            uint32_t index = AddVertex(pos, nrm, {static_cast<float>(j) / segments, 1.0f - arc[k] / total});
            if (k == 0 && j == 0)
                first = index;
        }
    }
    // The stride is segments + 1 because of the repeated seam column.
    uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        for (int j = 0; j < segments; ++j) {
            // Example with segments 4: stride 5, and the first quad uses first, first+1, first+6
            // and first+5.
            uint32_t i0 = first + static_cast<uint32_t>(k) * stride + j;
            uint32_t i1 = i0 + 1;
            uint32_t i2 = i0 + stride + 1;
            uint32_t i3 = i0 + stride;
            AddOrientedTriangle(p, i0, i1, i2);
            AddOrientedTriangle(p, i0, i2, i3);
        }
    }
}

void MeshBuilder::AddFrustum(const Vec3& baseCenter, float bottomRadius, float topRadius, float height, int segments,
                             bool caps)
{
    segments = std::max(3, segments);
    // Side normal of a frustum: perpendicular to the slanted edge.
    Vec2 n{height, bottomRadius - topRadius};
    float len = std::sqrt(n.x * n.x + n.y * n.y);
    // The length is zero only when height is 0 and both radii match, which leaves a zero normal.
    if (len > 0)
        n = {n.x / len, n.y / len};
    // Two rings with the same normal: the side is smooth around the axis but flat along its slant.
    AddRevolved({{bottomRadius, 0}, {topRadius, height}}, {n, n}, baseCenter, segments);
    if (!caps)
        return;
    Primitive& p = Current();
    const float radii[2] = {bottomRadius, topRadius};
    const float heights[2] = {0, height};
    const float normalsY[2] = {-1, 1};
    for (int cap = 0; cap < 2; ++cap) {
        // Zero-radius ends, such as a cone's tip, get no cap.
        if (radii[cap] <= 1e-6f)
            continue;
        Vec3 nrm{0, normalsY[cap], 0};
        // Cap vertices are separate from the side's, with an axial normal, so the rim stays a hard
        // edge.
        uint32_t centerIndex = AddVertex(baseCenter + Vec3{0, heights[cap], 0}, nrm, {0.5f, 0.5f});
        uint32_t ringStart = 0;
        for (int j = 0; j < segments; ++j) {
            float angle = 2.0f * kAssetPi * j / segments;
            float c = std::cos(angle), sn = std::sin(angle);
            uint32_t index = AddVertex(baseCenter + Vec3{radii[cap] * c, heights[cap], radii[cap] * sn}, nrm,
                                       {0.5f + 0.5f * c, 0.5f - 0.5f * sn});
            if (j == 0)
                ringStart = index;
        }
        for (int j = 0; j < segments; ++j) {
            // Caps need no seam column, since their UVs are radial, so the modulo closes the ring.
            uint32_t a = ringStart + j, b = ringStart + (j + 1) % segments;
            AddOrientedTriangle(p, centerIndex, a, b);
        }
    }
}

void MeshBuilder::AddCylinder(const Vec3& baseCenter, float radius, float height, int segments, bool caps)
{
    // Equal radii make the side normal purely radial.
    AddFrustum(baseCenter, radius, radius, height, segments, caps);
}

void MeshBuilder::AddCone(const Vec3& baseCenter, float radius, float height, int segments)
{
    // Only the base cap is built, because the zero top radius is skipped.
    AddFrustum(baseCenter, radius, 0.0f, height, segments, true);
}

void MeshBuilder::AddSphere(const Vec3& center, float radius, int segments, int rings)
{
    // At least two rings, so there are always both poles and an equator.
    rings = std::max(2, rings);
    std::vector<Vec2> profile, normals;
    for (int k = 0; k <= rings; ++k) {
        float phi = -0.5f * kAssetPi + kAssetPi * k / rings;
        Vec2 n{std::cos(phi), std::sin(phi)};
        // The poles are forced exactly onto the axis. Their triangles then have no area and are
        // dropped, leaving a fan of triangles at each tip.
        if (k == 0)
            n = {0, -1};
        if (k == rings)
            n = {0, 1};
        normals.push_back(n);
        profile.push_back({radius * n.x, radius * n.y});
    }
    AddRevolved(profile, normals, center, segments);
}

void MeshBuilder::AddCapsule(const Vec3& center, float radius, float height, int segments, int rings)
{
    // Example: rings 5 gives half 2, so each hemisphere has three profile points.
    int half = std::max(1, rings / 2);
    // Example: height 3 and radius 0.5 give straight 1, with poles at ±1.5. Heights below 2 ×
    // radius give 0, which is a sphere with a doubled equator.
    float straight = std::max(0.0f, height * 0.5f - radius);
    std::vector<Vec2> profile, normals;
    // Lower hemisphere from the pole to the equator, then the upper one from the equator to
    // its pole; the equator appears twice and the band between is the straight middle.
    for (int hemi = 0; hemi < 2; ++hemi) {
        float offset = hemi == 0 ? -straight : straight;
        for (int k = 0; k <= half; ++k) {
            // The lower hemisphere runs phi from -π/2 to 0 and the upper one from 0 to π/2.
            float phi = hemi == 0 ? -0.5f * kAssetPi + 0.5f * kAssetPi * k / half : 0.5f * kAssetPi * k / half;
            Vec2 n{std::cos(phi), std::sin(phi)};
            if (hemi == 0 && k == 0)
                n = {0, -1};
            if (hemi == 1 && k == half)
                n = {0, 1};
            normals.push_back(n);
            profile.push_back({radius * n.x, radius * n.y + offset});
        }
    }
    AddRevolved(profile, normals, center, segments);
}

void MeshBuilder::AddPrism(const std::vector<Vec2>& outline, float depth)
{
    // Fewer than three points cannot enclose an area, so nothing is added.
    if (outline.size() < 3)
        return;
    float hz = depth * 0.5f;
    float minX = outline[0].x, maxX = outline[0].x, minY = outline[0].y, maxY = outline[0].y;
    for (const Vec2& p : outline) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    float sizeX = maxX - minX, sizeY = maxY - minY;
    Primitive& prim = Current();
    // Caps.
    for (int cap = 0; cap < 2; ++cap) {
        // Cap 0 sits at +depth/2 and faces +Z. Cap 1 mirrors it.
        float z = cap == 0 ? hz : -hz;
        Vec3 n{0, 0, cap == 0 ? 1.0f : -1.0f};
        std::vector<uint32_t> idx;
        for (const Vec2& p : outline) {
            // UVs stretch over the outline's bounding box, with v flipped so higher y has lower v.
            idx.push_back(AddVertex({p.x, p.y, z}, n, {Unit(p.x, minX, sizeX), 1.0f - Unit(p.y, minY, sizeY)}));
        }
        for (size_t i = 1; i + 1 < idx.size(); ++i)
            AddOrientedTriangle(prim, idx[0], idx[i], idx[i + 1]);
    }
    // Sides: one flat quad per outline edge.
    float perimeter = 0;
    // The perimeter includes the closing edge back to the first point, so u reaches 1 exactly at
    // the end.
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2& a = outline[i];
        const Vec2& b = outline[(i + 1) % outline.size()];
        perimeter += std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    }
    float run = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2& a = outline[i];
        const Vec2& b = outline[(i + 1) % outline.size()];
        float edge = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        if (edge < 1e-6f)
            continue;
        // (dy, -dx) points right of the edge direction.
        Vec3 n = Normalize(Vec3{b.y - a.y, -(b.x - a.x), 0});
        // Clockwise outlines would give inward normals; the centroid tells.
        Vec2 mid{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
        // The bounding-box centre serves as the centroid.
        Vec2 centroid{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
        if (n.x * (mid.x - centroid.x) + n.y * (mid.y - centroid.y) < 0)
            n = -n;
        // u runs along the perimeter. A square of side 1 gives each edge a quarter of the 0..1
        // range.
        float u0 = perimeter > 0 ? run / perimeter : 0, u1 = perimeter > 0 ? (run + edge) / perimeter : 1;
        run += edge;
        // Each side quad has its own vertices, so the corners between sides stay hard.
        uint32_t i0 = AddVertex({a.x, a.y, hz}, n, {u0, 0});
        uint32_t i1 = AddVertex({b.x, b.y, hz}, n, {u1, 0});
        uint32_t i2 = AddVertex({b.x, b.y, -hz}, n, {u1, 1});
        uint32_t i3 = AddVertex({a.x, a.y, -hz}, n, {u0, 1});
        AddOrientedTriangle(prim, i0, i1, i2);
        AddOrientedTriangle(prim, i0, i2, i3);
    }
}

void MeshBuilder::FlipInsideOut()
{
    // Affects every primitive added so far, not shapes added later. Swapping the last two indices
    // reverses each triangle to match its negated normals.
    for (Primitive& p : primitives) {
        for (Vec3& n : p.normals)
            n = -n;
        for (size_t i = 0; i + 2 < p.indices.size(); i += 3)
            std::swap(p.indices[i + 1], p.indices[i + 2]);
    }
}
