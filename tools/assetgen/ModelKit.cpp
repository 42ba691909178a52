/*
 * Provides the pieces shared by the generated models: palettes, the four shared materials and
 * their two textures, shape helpers that place one primitive between two points, and the authoring
 * rig. The shape helpers each set the builder's transform, add one shape and reset it, so they
 * leave no placement behind for the next shape. A Rig collects parts with parent links and writes
 * each one at once as a root node in its composed rest pose. A clip is then authored as BeginClip,
 * then Key followed by Turn/Shift edits on that newest key, then EndClip. EndClip composes every
 * key into model space, inserts extra keys for wide turns and hands one track per part to the
 * writer.
 */
#include "ModelKit.h"

#include "AssetFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Any element other than Light gets the Dark palette.
Palette ElementPalette(Element element)
{
    if (element == Element::Light) {
        return {{0.96f, 0.95f, 0.91f, 1},
                {0.94f, 0.80f, 0.46f, 1},
                {0.62f, 0.58f, 0.52f, 1},
                {1.0f, 0.88f, 0.38f, 1},
                {1.0f, 0.80f, 0.30f}};
    }
    return {{0.24f, 0.2f, 0.3f, 1},
            {0.5f, 0.28f, 0.78f, 1},
            {0.12f, 0.1f, 0.16f, 1},
            {1.0f, 0.30f, 0.88f, 1},
            {1.0f, 0.20f, 0.80f}};
}

Palette PropPalette()
{
    return {{0.58f, 0.60f, 0.66f, 1},
            {0.90f, 0.78f, 0.50f, 1},
            {0.30f, 0.31f, 0.36f, 1},
            {1.0f, 0.93f, 0.70f, 1},
            {1.0f, 0.85f, 0.55f}};
}

// Both textures are written before any material is added, so when either write fails the function
// returns false with nothing added to the writer and `materials` left untouched.
bool AddPaletteMaterials(GltfWriter& writer, const std::string& folder, const Palette& palette,
                         ModelMaterials* materials)
{
    // The textures are near white and carry only shading; the factors carry the colour, so
    // one pair of textures serves every material of the model.
    if (!WritePanelTexture(folder + "/Panel.png", 64, {1, 1, 1, 1}))
        return false;
    if (!WriteGlowTexture(folder + "/Glow.png", 32, {1, 1, 1, 1}, {0.82f, 0.82f, 0.82f, 1}))
        return false;
    GltfMaterial body;
    body.name = "Body";
    body.baseColor = palette.body;
    body.metallic = 0.2f;
    body.roughness = 0.5f;
    body.baseColorTexture = "Panel.png";
    // Trim and joint start as copies of body, so they also take "Panel.png". Glow is built from a
    // fresh GltfMaterial, so every field it does not set keeps its default.
    GltfMaterial trim = body;
    trim.name = "Trim";
    trim.baseColor = palette.trim;
    trim.metallic = 0.6f;
    trim.roughness = 0.35f;
    GltfMaterial joint = body;
    joint.name = "Joint";
    joint.baseColor = palette.joint;
    joint.metallic = 0.4f;
    joint.roughness = 0.7f;
    GltfMaterial glow;
    glow.name = "Glow";
    glow.baseColor = palette.glow;
    glow.emissive = palette.emissive;
    glow.metallic = 0.0f;
    glow.roughness = 1.0f;
    glow.baseColorTexture = "Glow.png";
    // Indices come back in the order body, trim, joint, glow, as the writer assigns them.
    materials->body = writer.AddMaterial(body);
    materials->trim = writer.AddMaterial(trim);
    materials->joint = writer.AddMaterial(joint);
    materials->glow = writer.AddMaterial(glow);
    return true;
}

// The capsule is centred on the midpoint and its +Y axis is turned onto the segment. Its full
// height is length + 2 * radius, so the caps reach past both points. For example, from (0,0,0) to
// (0,1,0) with radius 0.1 gives height 1.2, centred at y 0.5, spanning y -0.1 to 1.1. The ring
// count is fixed at 6.
void AddLimb(MeshBuilder& mesh, const Vec3& from, const Vec3& to, float radius, int segments)
{
    Vec3 axis = to - from;
    float length = Length(axis);
    mesh.SetTransform((from + to) * 0.5f, QuatFromTo({0, 1, 0}, axis));
    mesh.AddCapsule({0, 0, 0}, radius, length + 2 * radius, segments, 6);
    mesh.ResetTransform();
}

void AddBarrel(MeshBuilder& mesh, const Vec3& from, const Vec3& to, float radius, int segments)
{
    AddTaper(mesh, from, to, radius, radius, segments);
}

// Unlike AddLimb, the frustum's base sits at `from` rather than at the midpoint, and it grows
// along the turned +Y by the segment's length. That puts r0 at `from` and r1 at `to`.
void AddTaper(MeshBuilder& mesh, const Vec3& from, const Vec3& to, float r0, float r1, int segments)
{
    Vec3 axis = to - from;
    mesh.SetTransform(from, QuatFromTo({0, 1, 0}, axis));
    mesh.AddFrustum({0, 0, 0}, r0, r1, Length(axis), segments, true);
    mesh.ResetTransform();
}

void AddTurnedBox(MeshBuilder& mesh, const Vec3& center, const Vec3& size, const Quat& rotation, float bevel)
{
    mesh.SetTransform(center, rotation);
    mesh.AddBevelBox({0, 0, 0}, size, bevel);
    mesh.ResetTransform();
}

void AddSideFin(MeshBuilder& mesh, const std::vector<Vec2>& outlineZY, float x, float thickness)
{
    // The prism is built in XY and extruded along Z; turning it by -90 degrees about Y puts
    // its X on +Z and its extrusion on X.
    mesh.SetTransform({x, 0, 0}, RotY(-90));
    mesh.AddPrism(outlineZY, thickness);
    mesh.ResetTransform();
}

// Errors are printed with the same "assetgen:" prefix as the other tools' messages.
bool WriteModel(GltfWriter& writer, const std::string& path)
{
    if (writer.Write(path))
        return true;
    std::fprintf(stderr, "assetgen: %s\n", writer.Error().c_str());
    return false;
}

// Any parent index that is not an existing part becomes -1, a root. This is why a parent always
// has a lower index than its child, which Compose relies on.
int Rig::AddPart(const std::string& name, const MeshBuilder* mesh, int parent, const Vec3& translation,
                 const Quat& rotation)
{
    Part part;
    part.name = name;
    part.parent = parent >= 0 && parent < static_cast<int>(parts.size()) ? parent : -1;
    part.translation = translation;
    part.rotation = Normalize(rotation);
    parts.push_back(part);
    // The node's rest pose is the composed model-space pose.
    std::vector<Local> rest;
    for (const Part& p : parts)
        rest.push_back({p.translation, p.rotation});
    std::vector<Vec3> positions;
    std::vector<Quat> rotations;
    Compose(rest, &positions, &rotations);
    // The node index is kept because EndClip's tracks address nodes, not part indices.
    parts.back().node = writer.AddNode(name, mesh, positions.back(), rotations.back());
    return static_cast<int>(parts.size()) - 1;
}

// `locals` must line up with `parts` index for index, because each entry's parent is read from
// parts[i]. A child's position is its parent's position plus its translation turned by the
// parent's rotation. Example: a parent at (0,1,0), turned so +X maps to +Y, with a child
// translation of (1,0,0), places the child at (0,2,0).
void Rig::Compose(const std::vector<Local>& locals, std::vector<Vec3>* positions, std::vector<Quat>* rotations) const
{
    positions->assign(locals.size(), Vec3{});
    rotations->assign(locals.size(), Quat{});
    // Parents are always added before their children, so one pass in order suffices.
    for (size_t i = 0; i < locals.size(); ++i) {
        int parent = parts[i].parent;
        if (parent < 0) {
            (*positions)[i] = locals[i].translation;
            (*rotations)[i] = locals[i].rotation;
        } else {
            (*positions)[i] = (*positions)[parent] + Rotate((*rotations)[parent], locals[i].translation);
            (*rotations)[i] = Normalize((*rotations)[parent] * locals[i].rotation);
        }
    }
}

// Starting a clip discards any keys left over from a clip that was never ended.
void Rig::BeginClip(const std::string& name)
{
    clipName = name;
    times.clear();
    keys.clear();
}

// With `copyPrevious` but no earlier key, the key falls back to the rest pose. The pose is copied,
// so later edits to it do not reach the previous key.
void Rig::Key(float time, bool copyPrevious)
{
    std::vector<Local> pose;
    if (copyPrevious && !keys.empty()) {
        pose = keys.back();
    } else {
        for (const Part& p : parts)
            pose.push_back({p.translation, p.rotation});
    }
    times.push_back(time);
    keys.push_back(pose);
}

// Only the newest key changes. Calls before the first Key, or with an unknown part, do nothing.
// Turns stack, and each new one is applied in the part's already-turned axes.
void Rig::Turn(int part, const Quat& turn)
{
    if (keys.empty() || part < 0 || part >= static_cast<int>(parts.size()))
        return;
    Local& local = keys.back()[part];
    local.rotation = Normalize(local.rotation * turn);
}

// Multiplying on the left applies the turn in the parent's frame, so the part swings about its
// pivot in the parent's axes whatever its own rest rotation.
void Rig::TurnInParent(int part, const Quat& turn)
{
    if (keys.empty() || part < 0 || part >= static_cast<int>(parts.size()))
        return;
    Local& local = keys.back()[part];
    local.rotation = Normalize(turn * local.rotation);
}

// The translation is stored relative to the parent's axes, so the offset moves the pivot in that
// frame and the children follow through Compose.
void Rig::Shift(int part, const Vec3& offset)
{
    if (keys.empty() || part < 0 || part >= static_cast<int>(parts.size()))
        return;
    keys.back()[part].translation = keys.back()[part].translation + offset;
}

// The whole rig is composed just to read one part, from the rest pose before any key and from the
// newest key afterwards.
Vec3 Rig::ModelPosition(int part) const
{
    std::vector<Vec3> positions;
    std::vector<Quat> rotations;
    if (keys.empty()) {
        std::vector<Local> rest;
        for (const Part& p : parts)
            rest.push_back({p.translation, p.rotation});
        Compose(rest, &positions, &rotations);
    } else {
        Compose(keys.back(), &positions, &rotations);
    }
    return positions[part];
}

Quat Rig::ModelRotation(int part) const
{
    std::vector<Vec3> positions;
    std::vector<Quat> rotations;
    if (keys.empty()) {
        std::vector<Local> rest;
        for (const Part& p : parts)
            rest.push_back({p.translation, p.rotation});
        Compose(rest, &positions, &rotations);
    } else {
        Compose(keys.back(), &positions, &rotations);
    }
    return rotations[part];
}

// Tracks are pushed in part order, so track i belongs to part i, which lets `emit` fill them by
// the same index.
void Rig::EndClip()
{
    GltfAnimation animation;
    animation.name = clipName;
    for (const Part& p : parts) {
        GltfNodeTrack track;
        track.node = p.node;
        animation.tracks.push_back(track);
    }
    // Each emitted sample holds composed model-space values, because every node is written as a
    // root.
    auto emit = [&](float time, const std::vector<Local>& locals) {
        std::vector<Vec3> positions;
        std::vector<Quat> rotations;
        Compose(locals, &positions, &rotations);
        for (size_t i = 0; i < parts.size(); ++i) {
            animation.tracks[i].times.push_back(time);
            animation.tracks[i].translations.push_back(positions[i]);
            animation.tracks[i].rotations.push_back(rotations[i]);
        }
    };
    for (size_t k = 0; k < keys.size(); ++k) {
        if (k > 0) {
            // Split wide turns so that the game's straight blend stays close to a true turn.
            float widest = 0;
            for (size_t i = 0; i < parts.size(); ++i) {
                // The absolute dot treats q and -q as the same rotation. The angle is
                // 2·acos(|dot|), and min() keeps rounding above 1 out of acos.
                float d = std::fabs(Dot(keys[k - 1][i].rotation, keys[k][i].rotation));
                widest = std::max(widest, 2.0f * std::acos(std::min(1.0f, d)) * 180.0f / kAssetPi);
            }
            // One step for every 30 degrees of the widest turn. A 75-degree turn gives ceil(2.5) =
            // 3 steps, so two samples are inserted at 1/3 and 2/3, each under 30 degrees apart.
            // With no turn there is 1 step and nothing is inserted.
            int steps = std::max(1, static_cast<int>(std::ceil(widest / 30.0f)));
            for (int s = 1; s < steps; ++s) {
                float f = static_cast<float>(s) / steps;
                std::vector<Local> mid(parts.size());
                for (size_t i = 0; i < parts.size(); ++i) {
                    // Interpolating the local poses and composing afterwards makes children follow
                    // their parents' arcs instead of cutting straight across in model space.
                    mid[i].translation = Lerp(keys[k - 1][i].translation, keys[k][i].translation, f);
                    mid[i].rotation = Slerp(keys[k - 1][i].rotation, keys[k][i].rotation, f);
                }
                emit(times[k - 1] + (times[k] - times[k - 1]) * f, mid);
            }
        }
        emit(times[k], keys[k]);
    }
    writer.AddAnimation(animation);
}
