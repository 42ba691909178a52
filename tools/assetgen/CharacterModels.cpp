// The player and the ordinary enemies, each written in its Light and its Dark form: their
// meshes, the nodes the game looks up by name, and their animation clips.
//
// Index of this file:
// [SECTION] Player
// [SECTION] Walking and shield-carrying enemies
// [SECTION] Flying enemy
#include "CharacterModels.h"

#include "ModelKit.h"

namespace {

// [SECTION] Player
// Player: a slim armoured pilot about 2 units tall with a back pack of two thrusters.
// Feet at the origin, facing +Z; the right arm carries the blaster.

bool WritePlayer(const std::string& dataDir, Element element)
{
    std::string folder = dataDir + "/Player/Player" + ElementName(element);
    GltfWriter writer;
    ModelMaterials m;
    if (!AddPaletteMaterials(writer, folder, ElementPalette(element), &m))
        return false;
    Rig rig(writer);

    // Body, pivot at the hips (0, 0.98, 0).
    MeshBuilder body;
    body.SetMaterial(m.joint);
    body.AddBevelBox({0, 0.02f, 0}, {0.42f, 0.2f, 0.28f}, 0.05f);
    body.AddBevelBox({0, 0.18f, 0}, {0.32f, 0.2f, 0.22f}, 0.04f);
    body.SetMaterial(m.body);
    body.AddBevelBox({0, 0.43f, 0}, {0.62f, 0.38f, 0.38f}, 0.08f);
    body.SetMaterial(m.trim);
    body.AddBevelBox({0, 0.45f, 0.16f}, {0.42f, 0.26f, 0.1f}, 0.04f);
    body.AddBevelBox({0, 0.0f, 0.12f}, {0.2f, 0.14f, 0.08f}, 0.03f);
    body.SetMaterial(m.glow);
    body.AddSphere({0, 0.44f, 0.22f}, 0.075f, 10, 6);
    // Back pack with two nozzles pointing down.
    body.SetMaterial(m.body);
    body.AddBevelBox({0, 0.42f, -0.27f}, {0.42f, 0.42f, 0.2f}, 0.06f);
    body.SetMaterial(m.trim);
    body.AddBevelBox({0, 0.62f, -0.29f}, {0.3f, 0.08f, 0.16f}, 0.03f);
    for (float x : {-0.12f, 0.12f}) {
        body.SetMaterial(m.joint);
        body.AddFrustum({x, 0.08f, -0.31f}, 0.085f, 0.065f, 0.16f, 10);
        body.SetMaterial(m.glow);
        body.AddCylinder({x, 0.05f, -0.31f}, 0.065f, 0.03f, 10);
    }
    int bodyPart = rig.AddPart("Body", &body, -1, {0, 0.98f, 0});

    MeshBuilder head;
    head.SetMaterial(m.joint);
    head.AddCylinder({0, -0.06f, 0}, 0.08f, 0.12f, 10);
    head.SetMaterial(m.body);
    head.AddBevelBox({0, 0.17f, 0}, {0.3f, 0.3f, 0.32f}, 0.09f);
    head.SetMaterial(m.glow);
    head.AddBevelBox({0, 0.18f, 0.14f}, {0.25f, 0.08f, 0.07f}, 0.02f);
    head.SetMaterial(m.trim);
    AddSideFin(head, {{0.08f, 0.3f}, {-0.2f, 0.4f}, {-0.22f, 0.3f}}, 0, 0.05f);
    int headPart = rig.AddPart("Head", &head, bodyPart, {0, 0.66f, 0});

    // Arms hang from the shoulders along -Y.
    auto arm = [&](bool right) {
        float side = right ? 1.0f : -1.0f;
        MeshBuilder mesh;
        mesh.SetMaterial(m.trim);
        mesh.AddBevelBox({0.04f * side, 0.03f, 0}, {0.2f, 0.16f, 0.25f}, 0.05f);
        mesh.SetMaterial(m.joint);
        AddLimb(mesh, {0, -0.06f, 0}, {0, -0.32f, 0}, 0.07f);
        mesh.SetMaterial(m.body);
        mesh.AddBevelBox({0, -0.47f, 0}, {0.15f, 0.27f, 0.17f}, 0.04f);
        mesh.SetMaterial(m.joint);
        mesh.AddSphere({0, -0.64f, 0}, 0.065f, 8, 5);
        if (right) {
            // Blaster along the forearm; its muzzle leads when the arm points forward.
            mesh.SetMaterial(m.trim);
            AddBarrel(mesh, {0, -0.34f, 0.1f}, {0, -0.7f, 0.1f}, 0.04f, 10);
            mesh.SetMaterial(m.glow);
            AddBarrel(mesh, {0, -0.7f, 0.1f}, {0, -0.74f, 0.1f}, 0.05f, 10);
        }
        return mesh;
    };
    MeshBuilder rightArmMesh = arm(true);
    MeshBuilder leftArmMesh = arm(false);
    int rightArm = rig.AddPart("RightArm", &rightArmMesh, bodyPart, {0.41f, 0.56f, 0});
    int leftArm = rig.AddPart("LeftArm", &leftArmMesh, bodyPart, {-0.41f, 0.56f, 0});

    // Legs from the hip joints down to the soles at y = 0.
    MeshBuilder leg;
    leg.SetMaterial(m.joint);
    AddLimb(leg, {0, 0, 0}, {0, -0.42f, 0}, 0.085f);
    leg.SetMaterial(m.body);
    leg.AddBevelBox({0, -0.22f, 0.02f}, {0.17f, 0.3f, 0.19f}, 0.05f);
    leg.SetMaterial(m.trim);
    leg.AddSphere({0, -0.46f, 0.04f}, 0.07f, 8, 5);
    leg.SetMaterial(m.body);
    leg.AddBevelBox({0, -0.68f, 0}, {0.15f, 0.36f, 0.17f}, 0.04f);
    leg.SetMaterial(m.trim);
    leg.AddBevelBox({0, -0.88f, 0.05f}, {0.18f, 0.12f, 0.32f}, 0.04f);
    int rightLeg = rig.AddPart("RightLeg", &leg, -1, {0.15f, 0.94f, 0});
    int leftLeg = rig.AddPart("LeftLeg", &leg, -1, {-0.15f, 0.94f, 0});

    // Sparks leave the back pack, between the two nozzles.
    rig.AddPart("thruster", nullptr, bodyPart, {0, 0.04f, -0.36f});

    auto walkPose = [&](float amount) {
        rig.Shift(bodyPart, {0, -0.04f * amount, 0});
        rig.Turn(bodyPart, RotX(14 * amount));
        rig.Turn(headPart, RotX(-10 * amount));
        rig.Turn(rightArm, RotX(28 * amount) * RotZ(12 * amount));
        rig.Turn(leftArm, RotX(28 * amount) * RotZ(-12 * amount));
        rig.Turn(rightLeg, RotX(-16 * amount));
        rig.Turn(leftLeg, RotX(14 * amount));
    };

    // Played once when walking starts and then held: the pilot leans into a thruster glide.
    rig.BeginClip("Walk");
    rig.Key(0);
    rig.Key(6);
    walkPose(0.7f);
    rig.Key(12);
    walkPose(1.0f);
    rig.EndClip();

    // Back to standing from any pose; also the pose at load.
    rig.BeginClip("WalkEnd");
    rig.Key(0);
    walkPose(0.35f);
    rig.Key(10);
    rig.EndClip();

    // About 60 frames of air time: crouch, push off, tuck, reach for the ground.
    rig.BeginClip("Jump");
    rig.Key(0);
    rig.Shift(bodyPart, {0, -0.1f, 0});
    rig.Turn(bodyPart, RotX(12));
    rig.Turn(rightLeg, RotX(-14));
    rig.Turn(leftLeg, RotX(-14));
    rig.Turn(rightArm, RotX(20));
    rig.Turn(leftArm, RotX(20));
    rig.Key(8);
    rig.Turn(bodyPart, RotX(-6));
    rig.Turn(headPart, RotX(-8));
    rig.Turn(rightArm, RotZ(38) * RotX(-15));
    rig.Turn(leftArm, RotZ(-38) * RotX(-15));
    rig.Turn(rightLeg, RotX(12));
    rig.Turn(leftLeg, RotX(6));
    rig.Key(30);
    rig.Shift(bodyPart, {0, 0.06f, 0});
    rig.Turn(bodyPart, RotX(16));
    rig.Turn(rightArm, RotZ(20) * RotX(-30));
    rig.Turn(leftArm, RotZ(-20) * RotX(-30));
    rig.Turn(rightLeg, RotX(-42));
    rig.Turn(leftLeg, RotX(-24));
    rig.Key(52);
    rig.Turn(bodyPart, RotX(6));
    rig.Turn(rightArm, RotZ(28));
    rig.Turn(leftArm, RotZ(-28));
    rig.Turn(rightLeg, RotX(-10));
    rig.Turn(leftLeg, RotX(-6));
    rig.Key(60);
    rig.EndClip();

    // Aiming: blaster arm straight ahead, the other arm steadying it.
    auto aimPose = [&]() {
        rig.Turn(bodyPart, RotY(-8));
        rig.Turn(headPart, RotY(8));
        rig.Turn(rightArm, RotX(-86) * RotZ(-6));
        rig.Turn(leftArm, RotX(-55) * RotZ(24));
        rig.Turn(rightLeg, RotX(-6));
        rig.Turn(leftLeg, RotX(8));
    };
    rig.BeginClip("Attack");
    rig.Key(0);
    rig.Key(7);
    aimPose();
    rig.Key(12);
    aimPose();
    rig.EndClip();

    return WriteModel(writer, folder + "/player.gltf");
}

// [SECTION] Walking and shield-carrying enemies
// Enemies share a two-legged frame: a hunched torso on legs, a domed head with a glowing
// visor, and a chest gun whose muzzle sits at about (0, 1, 1).

struct Walker {
    int body, head, rightArm, leftArm, rightLeg, leftLeg;
};

MeshBuilder WalkerLeg(const ModelMaterials& m)
{
    MeshBuilder leg;
    leg.SetMaterial(m.joint);
    leg.AddSphere({0, 0, 0}, 0.15f, 10, 6);
    leg.SetMaterial(m.body);
    AddTurnedBox(leg, {0, -0.24f, 0.04f}, {0.26f, 0.42f, 0.3f}, RotX(-8), 0.08f);
    leg.SetMaterial(m.trim);
    leg.AddBevelBox({0, -0.47f, 0.12f}, {0.2f, 0.16f, 0.14f}, 0.05f);
    leg.SetMaterial(m.body);
    AddTurnedBox(leg, {0, -0.62f, 0.0f}, {0.22f, 0.32f, 0.24f}, RotX(8), 0.06f);
    leg.SetMaterial(m.trim);
    leg.AddBevelBox({0, -0.82f, 0.06f}, {0.28f, 0.14f, 0.44f}, 0.05f);
    return leg;
}

MeshBuilder WalkerHead(const ModelMaterials& m, bool crest)
{
    MeshBuilder head;
    head.SetMaterial(m.body);
    head.SetTransform({0, 0.16f, 0}, Quat{}, {1, 0.8f, 1.05f});
    head.AddSphere({0, 0, 0}, 0.3f, 14, 8);
    head.ResetTransform();
    head.SetMaterial(m.joint);
    head.AddBevelBox({0, 0.15f, 0.2f}, {0.46f, 0.16f, 0.2f}, 0.06f);
    head.SetMaterial(m.glow);
    head.AddBevelBox({0, 0.15f, 0.25f}, {0.38f, 0.08f, 0.14f}, 0.03f);
    head.SetMaterial(m.trim);
    if (crest) {
        AddSideFin(head, {{0.2f, 0.38f}, {-0.3f, 0.5f}, {-0.32f, 0.36f}, {0.1f, 0.3f}}, 0, 0.06f);
    } else {
        for (float x : {-0.22f, 0.22f})
            AddTurnedBox(head, {x, 0.34f, -0.05f}, {0.06f, 0.22f, 0.1f}, RotZ(x > 0 ? -25.0f : 25.0f), 0.02f);
    }
    return head;
}

void WalkerTorso(MeshBuilder& body, const ModelMaterials& m, float width)
{
    body.SetMaterial(m.joint);
    body.AddBevelBox({0, 0.0f, 0}, {0.5f, 0.22f, 0.36f}, 0.06f);
    body.SetMaterial(m.body);
    body.AddBevelBox({0, 0.42f, -0.04f}, {width, 0.66f, 0.7f}, 0.16f);
    body.SetMaterial(m.trim);
    body.AddBevelBox({0, 0.2f, 0.24f}, {width * 0.8f, 0.12f, 0.26f}, 0.04f);
    body.AddBevelBox({0, 0.62f, -0.36f}, {width * 0.6f, 0.3f, 0.14f}, 0.05f);
    // Chest gun: its muzzle is at body (0, 0.1, 0.94), i.e. model (0, 1, 0.94).
    body.SetMaterial(m.joint);
    AddBarrel(body, {0, 0.1f, 0.25f}, {0, 0.1f, 0.86f}, 0.08f, 10);
    body.SetMaterial(m.glow);
    AddBarrel(body, {0, 0.1f, 0.86f}, {0, 0.1f, 0.94f}, 0.1f, 10);
    body.AddSphere({0, 0.45f, 0.31f}, 0.07f, 8, 5);
}

// Wait (loop), Walk (loop) and Attack (once, 80 frames: the shot leaves near frame 59).
void WalkerClips(Rig& rig, const Walker& w, bool shieldArm)
{
    rig.BeginClip("Wait");
    rig.Key(0);
    rig.Key(40);
    rig.Shift(w.body, {0, -0.03f, 0});
    rig.Turn(w.head, RotY(14));
    rig.Turn(w.rightArm, RotX(-4));
    rig.Turn(w.leftArm, RotX(-4));
    rig.Key(80);
    rig.EndClip();

    auto stride = [&](float s) {
        rig.Turn(w.rightLeg, RotX(-24 * s));
        rig.Turn(w.leftLeg, RotX(24 * s));
        rig.Turn(w.body, RotZ(3 * s) * RotX(6));
        if (!shieldArm)
            rig.Turn(w.rightArm, RotX(18 * s));
        rig.Turn(w.leftArm, RotX(-18 * s));
    };
    auto passing = [&]() {
        rig.Shift(w.body, {0, 0.04f, 0});
        rig.Turn(w.body, RotX(6));
    };
    rig.BeginClip("Walk");
    rig.Key(0);
    stride(1);
    rig.Key(10);
    passing();
    rig.Key(20);
    stride(-1);
    rig.Key(30);
    passing();
    rig.Key(40);
    stride(1);
    rig.EndClip();

    rig.BeginClip("Attack");
    rig.Key(0);
    rig.Key(20);
    rig.Turn(w.body, RotX(-10));
    rig.Shift(w.body, {0, -0.05f, 0});
    rig.Turn(w.head, RotX(-8));
    if (shieldArm) {
        // The shield swings aside to clear the gun.
        rig.Shift(w.rightArm, {0.18f, 0, -0.12f});
        rig.TurnInParent(w.rightArm, RotY(18));
    } else {
        rig.Turn(w.rightArm, RotX(-35) * RotZ(20));
    }
    rig.Turn(w.leftArm, RotX(-35) * RotZ(-20));
    rig.Turn(w.rightLeg, RotX(-8));
    rig.Turn(w.leftLeg, RotX(10));
    rig.Key(54, true);
    rig.Shift(w.body, {0, -0.02f, 0});
    rig.Key(60);
    rig.Turn(w.body, RotX(8));
    rig.Shift(w.body, {0, 0, -0.08f});
    if (shieldArm) {
        rig.Shift(w.rightArm, {0.18f, 0, -0.12f});
        rig.TurnInParent(w.rightArm, RotY(18));
    }
    rig.Key(68, true);
    rig.Key(80);
    rig.EndClip();
}

bool WriteWalkEnemy(const std::string& dataDir, Element element)
{
    std::string folder = dataDir + "/Enemy/WalkEnemy" + ElementName(element);
    GltfWriter writer;
    ModelMaterials m;
    if (!AddPaletteMaterials(writer, folder, ElementPalette(element), &m))
        return false;
    Rig rig(writer);
    Walker w{};
    MeshBuilder body;
    WalkerTorso(body, m, 0.86f);
    w.body = rig.AddPart("Body", &body, -1, {0, 0.9f, 0});
    MeshBuilder head = WalkerHead(m, false);
    w.head = rig.AddPart("Head", &head, w.body, {0, 0.8f, 0.06f});
    auto claw = [&](float side) {
        MeshBuilder mesh;
        mesh.SetMaterial(m.trim);
        mesh.AddSphere({0, 0, 0}, 0.14f, 10, 6);
        mesh.SetMaterial(m.joint);
        AddLimb(mesh, {0, -0.05f, 0}, {0.05f * side, -0.38f, 0.08f}, 0.07f);
        mesh.SetMaterial(m.body);
        mesh.AddBevelBox({0.05f * side, -0.5f, 0.1f}, {0.18f, 0.22f, 0.2f}, 0.05f);
        return mesh;
    };
    MeshBuilder rightClaw = claw(1), leftClaw = claw(-1);
    w.rightArm = rig.AddPart("RightArm", &rightClaw, w.body, {0.52f, 0.6f, 0.02f});
    w.leftArm = rig.AddPart("LeftArm", &leftClaw, w.body, {-0.52f, 0.6f, 0.02f});
    MeshBuilder leg = WalkerLeg(m);
    w.rightLeg = rig.AddPart("RightLeg", &leg, -1, {0.26f, 0.9f, 0});
    w.leftLeg = rig.AddPart("LeftLeg", &leg, -1, {-0.26f, 0.9f, 0});
    WalkerClips(rig, w, false);
    return WriteModel(writer, folder + "/WalkEnemy.gltf");
}

// The shield-carrying enemy: heavier, with its left arm a gun and its right arm holding the
// shield. "RightArm" is the grip: the shield model is drawn there unscaled, facing the node's
// +Z, and its hit sphere is centred there, so the grip sits in front of the chest.
bool WriteShieldEnemy(const std::string& dataDir, Element element)
{
    std::string folder = dataDir + "/Enemy/ShieldEnemy" + ElementName(element);
    GltfWriter writer;
    ModelMaterials m;
    if (!AddPaletteMaterials(writer, folder, ElementPalette(element), &m))
        return false;
    Rig rig(writer);
    Walker w{};
    MeshBuilder body;
    WalkerTorso(body, m, 1.0f);
    body.SetMaterial(m.trim);
    for (float x : {-0.56f, 0.56f})
        body.AddBevelBox({x, 0.62f, -0.02f}, {0.3f, 0.2f, 0.42f}, 0.06f);
    w.body = rig.AddPart("Body", &body, -1, {0, 0.9f, 0});
    MeshBuilder head = WalkerHead(m, true);
    w.head = rig.AddPart("Head", &head, w.body, {0, 0.8f, 0.06f});

    const Vec3 grip{0.26f, 1.06f, 0.8f};
    const Vec3 shoulder{0.58f, 1.5f, 0.0f};
    MeshBuilder shieldArm;
    shieldArm.SetMaterial(m.joint);
    Vec3 elbow = Vec3{0.32f, 0.06f, -0.42f};
    AddLimb(shieldArm, shoulder - grip, elbow, 0.08f);
    AddLimb(shieldArm, elbow, {0, 0, -0.1f}, 0.07f);
    shieldArm.SetMaterial(m.body);
    shieldArm.AddBevelBox({0, 0, -0.16f}, {0.18f, 0.2f, 0.2f}, 0.05f);
    w.rightArm = rig.AddPart("RightArm", &shieldArm, w.body, grip - Vec3{0, 0.9f, 0});

    MeshBuilder gunArm;
    gunArm.SetMaterial(m.trim);
    gunArm.AddSphere({0, 0, 0}, 0.15f, 10, 6);
    gunArm.SetMaterial(m.joint);
    AddLimb(gunArm, {0, -0.05f, 0}, {0, -0.36f, 0}, 0.08f);
    gunArm.SetMaterial(m.body);
    AddBarrel(gunArm, {0, -0.3f, 0}, {0, -0.66f, 0}, 0.1f, 10);
    gunArm.SetMaterial(m.glow);
    AddBarrel(gunArm, {0, -0.66f, 0}, {0, -0.72f, 0}, 0.12f, 10);
    w.leftArm = rig.AddPart("LeftArm", &gunArm, w.body, {-0.58f, 0.6f, 0.0f}, RotX(-70));

    MeshBuilder leg = WalkerLeg(m);
    w.rightLeg = rig.AddPart("RightLeg", &leg, -1, {0.28f, 0.9f, 0});
    w.leftLeg = rig.AddPart("LeftLeg", &leg, -1, {-0.28f, 0.9f, 0});
    WalkerClips(rig, w, true);
    return WriteModel(writer, folder + "/ShieldEnemy.gltf");
}

// [SECTION] Flying enemy
// The flying enemy: an orb drone with a visor, a segmented halo and two swept fins. Its
// origin is its centre; the gun fires from (0, 0, 1).
bool WriteFlyEnemy(const std::string& dataDir, Element element)
{
    std::string folder = dataDir + "/Enemy/FlyEnemy" + ElementName(element);
    GltfWriter writer;
    ModelMaterials m;
    if (!AddPaletteMaterials(writer, folder, ElementPalette(element), &m))
        return false;
    Rig rig(writer);

    MeshBuilder body;
    body.SetMaterial(m.body);
    body.AddSphere({0, 0, 0}, 0.48f, 16, 10);
    body.SetMaterial(m.joint);
    body.AddCylinder({0, -0.07f, 0}, 0.5f, 0.1f, 16);
    body.SetMaterial(m.trim);
    body.SetTransform({0, 0.16f, 0.32f}, RotX(60));
    body.AddFrustum({0, 0, 0}, 0.2f, 0.16f, 0.12f, 12);
    body.ResetTransform();
    body.SetMaterial(m.glow);
    body.AddSphere({0, 0.2f, 0.4f}, 0.12f, 10, 6);
    body.SetMaterial(m.joint);
    AddBarrel(body, {0, -0.08f, 0.3f}, {0, -0.02f, 0.86f}, 0.07f, 10);
    body.SetMaterial(m.glow);
    AddBarrel(body, {0, -0.02f, 0.86f}, {0, -0.01f, 0.94f}, 0.09f, 10);
    body.SetMaterial(m.trim);
    body.SetTransform({0, -0.36f, 0}, RotX(180));
    body.AddCone({0, 0, 0}, 0.2f, 0.4f, 10);
    body.ResetTransform();
    int bodyPart = rig.AddPart("Body", &body, -1, {0, 0, 0});

    MeshBuilder ring;
    // Twelve plates close into a halo; every other one glows.
    for (int i = 0; i < 12; ++i) {
        Quat turn = RotY(30.0f * i);
        ring.SetMaterial(i % 2 == 0 ? m.trim : m.glow);
        AddTurnedBox(ring, Rotate(turn, {0, 0, 0.66f}), {0.36f, 0.09f, 0.1f}, turn, 0.02f);
    }
    int ringPart = rig.AddPart("Ring", &ring, bodyPart, {0, -0.04f, 0}, RotX(12));

    // Swept fins; the left one is the right one mirrored.
    auto wing = [&](float side) {
        MeshBuilder mesh;
        mesh.SetMaterial(m.body);
        mesh.SetTransform({0.1f * side, 0, 0}, RotZ(side * -8), {side, 1, 1});
        mesh.AddPrism({{0, -0.08f}, {0.5f, 0.02f}, {0.62f, 0.22f}, {0.1f, 0.12f}}, 0.06f);
        mesh.ResetTransform();
        mesh.SetMaterial(m.glow);
        mesh.AddBevelBox({0.66f * side, 0.16f, 0}, {0.1f, 0.1f, 0.1f}, 0.02f);
        return mesh;
    };
    MeshBuilder rightWing = wing(1), leftWing = wing(-1);
    int rightWingPart = rig.AddPart("RightWing", &rightWing, bodyPart, {0.3f, 0.02f, -0.1f}, RotY(-12));
    int leftWingPart = rig.AddPart("LeftWing", &leftWing, bodyPart, {-0.3f, 0.02f, -0.1f}, RotY(12));

    rig.BeginClip("None");
    rig.Key(0);
    rig.EndClip();

    // Wings spread, the halo spins up, recoil at the shot (frame ~59), settle.
    rig.BeginClip("Shoot");
    rig.Key(0);
    rig.Key(20);
    rig.Turn(bodyPart, RotX(-8));
    rig.Turn(ringPart, RotY(60));
    rig.Turn(rightWingPart, RotZ(22));
    rig.Turn(leftWingPart, RotZ(-22));
    rig.Key(50);
    rig.Turn(bodyPart, RotX(-10));
    rig.Turn(ringPart, RotY(150));
    rig.Turn(rightWingPart, RotZ(32));
    rig.Turn(leftWingPart, RotZ(-32));
    rig.Key(58, true);
    rig.Key(62);
    rig.Shift(bodyPart, {0, 0.04f, -0.14f});
    rig.Turn(bodyPart, RotX(8));
    rig.Turn(ringPart, RotY(170));
    rig.Turn(rightWingPart, RotZ(-10));
    rig.Turn(leftWingPart, RotZ(10));
    // The halo repeats every 60 degrees, so ending at 180 degrees looks like the rest pose.
    rig.Key(80);
    rig.Turn(ringPart, RotY(180));
    rig.EndClip();
    return WriteModel(writer, folder + "/FlyEnemy.gltf");
}

}  // namespace

bool WriteCharacterModels(const std::string& dataDir)
{
    bool ok = true;
    for (Element element : {Element::Light, Element::Dark}) {
        ok = WritePlayer(dataDir, element) && ok;
        ok = WriteWalkEnemy(dataDir, element) && ok;
        ok = WriteFlyEnemy(dataDir, element) && ok;
        ok = WriteShieldEnemy(dataDir, element) && ok;
    }
    return ok;
}
