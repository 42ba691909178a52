#include "PropModels.h"

#include "AssetFiles.h"
#include "ModelKit.h"

namespace {

// A single-node model with the palette materials; `build` fills the mesh.
template <typename Build>
bool WriteSingleNode(const std::string& folder, const std::string& file, const std::string& nodeName,
                     const Palette& palette, Build build)
{
    GltfWriter writer;
    ModelMaterials m;
    if (!AddPaletteMaterials(writer, folder, palette, &m))
        return false;
    MeshBuilder mesh;
    build(mesh, m);
    writer.AddNode(nodeName, &mesh);
    return WriteModel(writer, folder + "/" + file);
}

// Orbiting hit-point shield, also carried by the shield enemy: a kite shield about 1.25 tall,
// origin at its centre, face toward +Z.
void BuildShield(MeshBuilder& mesh, const ModelMaterials& m)
{
    const std::vector<Vec2> face = {{0, 0.62f},  {0.46f, 0.4f},    {0.42f, -0.22f},
                                    {0, -0.64f}, {-0.42f, -0.22f}, {-0.46f, 0.4f}};
    mesh.SetMaterial(m.trim);
    mesh.SetTransform({0, 0, -0.03f}, Quat{}, {1.1f, 1.08f, 1});
    mesh.AddPrism(face, 0.1f);
    mesh.ResetTransform();
    mesh.SetMaterial(m.body);
    mesh.SetTransform({0, 0, 0.02f});
    mesh.AddPrism(face, 0.1f);
    mesh.ResetTransform();
    mesh.SetMaterial(m.glow);
    mesh.SetTransform({0, 0.02f, 0.08f});
    mesh.AddPrism({{0, 0.3f}, {0.17f, 0}, {0, -0.34f}, {-0.17f, 0}}, 0.04f);
    mesh.ResetTransform();
    mesh.SetMaterial(m.trim);
    mesh.AddSphere({0, 0.02f, 0.1f}, 0.07f, 8, 5);
    mesh.SetMaterial(m.joint);
    mesh.AddBevelBox({0, 0, -0.12f}, {0.12f, 0.4f, 0.08f}, 0.02f);
}

// Boss3rd's tower shield, authored small (about 0.8 x 1.1) because the boss draws it three
// times larger. Origin at the grip, face toward +Z.
void BuildTowerShield(MeshBuilder& mesh, const ModelMaterials& m)
{
    const std::vector<Vec2> face = {{-0.4f, 0.55f}, {0.4f, 0.55f}, {0.42f, -0.25f}, {0, -0.58f}, {-0.42f, -0.25f}};
    mesh.SetMaterial(m.trim);
    mesh.SetTransform({0, 0, -0.02f}, Quat{}, {1.08f, 1.06f, 1});
    mesh.AddPrism(face, 0.07f);
    mesh.ResetTransform();
    mesh.SetMaterial(m.body);
    mesh.SetTransform({0, 0, 0.015f});
    mesh.AddPrism(face, 0.07f);
    mesh.ResetTransform();
    mesh.SetMaterial(m.glow);
    mesh.AddBevelBox({0, 0.02f, 0.06f}, {0.08f, 0.72f, 0.03f}, 0.01f);
    mesh.AddBevelBox({0, 0.18f, 0.06f}, {0.5f, 0.08f, 0.03f}, 0.01f);
    mesh.SetMaterial(m.trim);
    mesh.AddSphere({0, 0.18f, 0.08f}, 0.06f, 8, 5);
    mesh.SetMaterial(m.joint);
    mesh.AddBevelBox({0, 0, -0.08f}, {0.1f, 0.3f, 0.06f}, 0.02f);
}

// Sword bullet: blade along +Z (its flight direction), 1.8 long, origin at the hilt.
void BuildSword(MeshBuilder& mesh, const ModelMaterials& m)
{
    mesh.SetMaterial(m.joint);
    AddBarrel(mesh, {0, 0, -0.3f}, {0, 0, 0.02f}, 0.035f, 8);
    mesh.SetMaterial(m.trim);
    mesh.AddSphere({0, 0, -0.32f}, 0.06f, 8, 5);
    mesh.AddBevelBox({0, 0, 0.05f}, {0.36f, 0.07f, 0.08f}, 0.02f);
    mesh.SetMaterial(m.body);
    mesh.SetTransform({0, 0, 0}, RotY(-90));
    mesh.AddPrism({{0.08f, -0.08f}, {1.5f, -0.06f}, {1.8f, 0}, {1.5f, 0.06f}, {0.08f, 0.08f}}, 0.035f);
    mesh.SetMaterial(m.glow);
    mesh.AddPrism({{0.12f, -0.025f}, {1.45f, -0.02f}, {1.65f, 0}, {1.45f, 0.02f}, {0.12f, 0.025f}}, 0.05f);
    mesh.ResetTransform();
}

// Fixed turret: origin at the base, barrel along +Z, muzzle at (0, 0.8, 1.0).
void BuildCannon(MeshBuilder& mesh, const ModelMaterials& m)
{
    mesh.SetMaterial(m.joint);
    mesh.AddFrustum({0, 0, 0}, 0.7f, 0.55f, 0.3f, 14);
    mesh.SetMaterial(m.body);
    mesh.AddCylinder({0, 0.3f, 0}, 0.34f, 0.25f, 12);
    mesh.AddBevelBox({0, 0.8f, -0.08f}, {0.72f, 0.56f, 0.74f}, 0.14f);
    mesh.SetMaterial(m.trim);
    mesh.AddBevelBox({0, 1.1f, -0.1f}, {0.5f, 0.1f, 0.5f}, 0.03f);
    mesh.AddCylinder({0, 0.26f, 0}, 0.6f, 0.06f, 14);
    mesh.SetMaterial(m.joint);
    AddBarrel(mesh, {0, 0.8f, 0.2f}, {0, 0.8f, 0.9f}, 0.13f, 12);
    mesh.SetMaterial(m.trim);
    AddBarrel(mesh, {0, 0.8f, 0.55f}, {0, 0.8f, 0.65f}, 0.16f, 12);
    mesh.SetMaterial(m.glow);
    AddBarrel(mesh, {0, 0.8f, 0.9f}, {0, 0.8f, 1.0f}, 0.17f, 12);
    mesh.AddBevelBox({0, 0.88f, 0.3f}, {0.3f, 0.08f, 0.06f}, 0.02f);
}

// Rotating turret: origin at the base; bullets leave at height 1, radius 1, all around.
void BuildSpinCannon(MeshBuilder& mesh, const ModelMaterials& m, bool boss)
{
    mesh.SetMaterial(m.joint);
    mesh.AddFrustum({0, 0, 0}, boss ? 0.85f : 0.75f, 0.55f, 0.35f, 16);
    mesh.SetMaterial(m.body);
    mesh.AddCylinder({0, 0.35f, 0}, 0.4f, 0.3f, 12);
    mesh.AddFrustum({0, 0.65f, 0}, 0.5f, 0.58f, 0.35f, 16);
    mesh.AddFrustum({0, 1.0f, 0}, 0.58f, 0.4f, 0.3f, 16);
    mesh.SetMaterial(m.trim);
    mesh.AddCylinder({0, 0.95f, 0}, 0.62f, 0.1f, 16);
    for (int i = 0; i < 8; ++i) {
        Quat turn = RotY(45.0f * i);
        Vec3 dir = Rotate(turn, {0, 0, 1});
        mesh.SetMaterial(m.joint);
        AddBarrel(mesh, dir * 0.5f + Vec3{0, 1.0f, 0}, dir * 0.92f + Vec3{0, 1.0f, 0}, 0.08f, 8);
        mesh.SetMaterial(m.glow);
        AddBarrel(mesh, dir * 0.92f + Vec3{0, 1.0f, 0}, dir * 0.98f + Vec3{0, 1.0f, 0}, 0.1f, 8);
    }
    mesh.SetMaterial(m.glow);
    mesh.AddSphere({0, 1.38f, 0}, 0.22f, 10, 6);
    if (boss) {
        // The boss's turrets wear a crown of spikes so they read as part of its arsenal.
        mesh.SetMaterial(m.trim);
        for (int i = 0; i < 6; ++i) {
            Quat turn = RotY(30.0f + 60.0f * i);
            mesh.SetTransform(Rotate(turn, {0, 1.25f, 0.34f}), turn * RotX(30));
            mesh.AddCone({0, 0, 0}, 0.09f, 0.55f, 6);
            mesh.ResetTransform();
        }
    }
}

// Lift: a 4 x 4 platform whose flat top is at y = 0 (the origin is the top centre).
void BuildLift(MeshBuilder& mesh, const ModelMaterials& m)
{
    mesh.SetMaterial(m.body);
    mesh.AddBevelBox({0, -0.25f, 0}, {4.0f, 0.5f, 4.0f}, 0.06f);
    mesh.SetMaterial(m.trim);
    mesh.AddBevelBox({0, -0.55f, 0}, {3.4f, 0.2f, 3.4f}, 0.05f);
    mesh.SetMaterial(m.glow);
    for (int i = 0; i < 4; ++i) {
        Quat turn = RotY(90.0f * i);
        AddTurnedBox(mesh, Rotate(turn, {0, -0.28f, 2.0f}), {3.0f, 0.1f, 0.06f}, turn, 0.02f);
    }
    for (float x : {-1.2f, 1.2f}) {
        for (float z : {-1.2f, 1.2f}) {
            mesh.SetMaterial(m.joint);
            mesh.AddFrustum({x, -0.9f, z}, 0.22f, 0.32f, 0.25f, 10);
            mesh.SetMaterial(m.glow);
            mesh.AddCylinder({x, -0.95f, z}, 0.2f, 0.05f, 10);
        }
    }
}

// Floating box: a 1.6 unit bevelled cube centred on its origin with glowing seams.
void BuildFloatingBox(MeshBuilder& mesh, const ModelMaterials& m)
{
    mesh.SetMaterial(m.body);
    mesh.AddBevelBox({0, 0, 0}, {1.6f, 1.6f, 1.6f}, 0.2f);
    mesh.SetMaterial(m.glow);
    mesh.AddBevelBox({0, 0, 0}, {1.64f, 0.12f, 1.64f}, 0.04f);
    mesh.SetMaterial(m.trim);
    for (float x : {-0.62f, 0.62f}) {
        for (float y : {-0.62f, 0.62f}) {
            for (float z : {-0.62f, 0.62f})
                mesh.AddBevelBox({x, y, z}, {0.46f, 0.46f, 0.46f}, 0.08f);
        }
    }
}

}  // namespace

// Sky: a unit sphere seen from inside (node 0, unlit, sized by the scene's "Scale"), with a
// vertical gradient texture from `top` overhead through `horizon` to `below`.
bool WriteSkyModel(const std::string& folder, const Rgba& top, const Rgba& horizon, const Rgba& below)
{
    if (!WriteGradientTexture(folder + "/Sky.png", 8, 256, top, horizon, below)) {
        return false;
    }
    GltfWriter writer;
    GltfMaterial sky;
    sky.name = "Sky";
    sky.baseColorTexture = "Sky.png";
    sky.doubleSided = true;
    int material = writer.AddMaterial(sky);
    MeshBuilder mesh;
    mesh.SetMaterial(material);
    mesh.AddSphere({0, 0, 0}, 1.0f, 32, 16);
    mesh.FlipInsideOut();
    writer.AddNode("Sky", &mesh);
    return WriteModel(writer, folder + "/Sky.gltf");
}

bool WritePropModels(const std::string& dataDir)
{
    bool ok = true;
    for (Element element : {Element::Light, Element::Dark}) {
        std::string name = ElementName(element);
        Palette palette = ElementPalette(element);
        ok = WriteSingleNode(dataDir + "/Shield/" + name, "Shield.gltf", "Shield", palette, BuildShield) && ok;
        ok = WriteSingleNode(dataDir + "/Shield/Boss3rd" + name, "Shield.gltf", "Shield", palette, BuildTowerShield) &&
             ok;
        ok = WriteSingleNode(dataDir + "/Bullet/Sword" + name, "Sword.gltf", "Sword", palette, BuildSword) && ok;
    }
    Palette prop = PropPalette();
    ok = WriteSingleNode(dataDir + "/Stage/Cannon", "Cannon.gltf", "Cannon", prop, BuildCannon) && ok;
    ok = WriteSingleNode(dataDir + "/Stage/SpinCannon", "SpinCannon.gltf", "SpinCannon", prop,
                         [](MeshBuilder& mesh, const ModelMaterials& m) { BuildSpinCannon(mesh, m, false); }) &&
         ok;
    Palette bossTurret = ElementPalette(Element::Dark);
    bossTurret.body = {0.42f, 0.36f, 0.5f, 1};
    ok = WriteSingleNode(dataDir + "/Stage/BossSpinCannon", "BossSpinCannon.gltf", "BossSpinCannon", bossTurret,
                         [](MeshBuilder& mesh, const ModelMaterials& m) { BuildSpinCannon(mesh, m, true); }) &&
         ok;
    ok = WriteSingleNode(dataDir + "/Stage/Lift", "Lift.gltf", "Lift", prop, BuildLift) && ok;
    ok = WriteSingleNode(dataDir + "/Stage/FloatingBox", "FloatingBox.gltf", "FloatingBox", prop, BuildFloatingBox) &&
         ok;
    // The shared sky: deep indigo overhead, a warm gold horizon, violet below (each stage has
    // its own tint beside its models).
    ok = WriteSkyModel(dataDir + "/Stage/Sky", {0.09f, 0.08f, 0.24f, 1}, {0.98f, 0.82f, 0.56f, 1},
                       {0.16f, 0.07f, 0.2f, 1}) &&
         ok;
    return ok;
}
