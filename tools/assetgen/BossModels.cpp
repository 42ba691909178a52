// The three boss models, each written in its Light and its Dark form from one node list:
// their meshes, the nodes the game looks up by name, and their animation clips.
//
// Index of this file:
// [SECTION] Boss1st (golem)
// [SECTION] Boss2nd (turret)
// [SECTION] Boss3rd (sword knight)
#include "BossModels.h"

#include "ModelKit.h"

namespace {

// [SECTION] Boss1st (golem)
// Boss1st: a hulking golem about 5 units tall. Its arms hang from the shoulders 3 units
// along the arm's -Y (the arm trails run from the shoulder to that point); the glowing chest
// core sits where the homing volley leaves, about (0, 3.5, 1.5).

bool WriteBoss1st(const std::string& dataDir, Element element)
{
    std::string folder = dataDir + "/Boss/Boss1st" + ElementName(element);
    GltfWriter writer;
    ModelMaterials m;
    if (!AddPaletteMaterials(writer, folder, ElementPalette(element), &m))
        return false;
    Rig rig(writer);

    MeshBuilder body;
    body.SetMaterial(m.joint);
    body.AddBevelBox({0, 0.05f, 0}, {1.5f, 0.6f, 1.1f}, 0.15f);
    body.AddBevelBox({0, 0.55f, 0}, {1.2f, 0.5f, 0.9f}, 0.12f);
    body.SetMaterial(m.body);
    body.AddBevelBox({0, 1.35f, -0.05f}, {2.6f, 1.5f, 1.6f}, 0.32f);
    body.SetMaterial(m.trim);
    body.AddBevelBox({0, 1.45f, 0.68f}, {1.5f, 1.0f, 0.3f}, 0.12f);
    body.AddBevelBox({0, 0.2f, 0.55f}, {0.9f, 0.5f, 0.2f}, 0.08f);
    for (float x : {-0.7f, 0.0f, 0.7f}) {
        AddSideFin(body, {{-0.6f, 1.8f}, {-1.35f, 2.6f}, {-1.2f, 1.5f}, {-0.7f, 1.2f}}, x, 0.14f);
    }
    body.SetMaterial(m.glow);
    body.AddSphere({0, 1.6f, 0.82f}, 0.3f, 14, 8);
    for (float x : {-0.5f, 0.5f})
        body.AddBevelBox({x, 1.05f, 0.84f}, {0.28f, 0.1f, 0.06f}, 0.02f);
    int bodyPart = rig.AddPart("Body", &body, -1, {0, 1.9f, 0});

    MeshBuilder head;
    head.SetMaterial(m.body);
    head.AddBevelBox({0, 0.32f, 0.05f}, {0.8f, 0.7f, 0.8f}, 0.18f);
    head.SetMaterial(m.glow);
    head.AddBevelBox({0, 0.36f, 0.45f}, {0.56f, 0.12f, 0.06f}, 0.03f);
    head.SetMaterial(m.trim);
    for (float side : {-1.0f, 1.0f}) {
        head.SetTransform({0.38f * side, 0.55f, 0}, RotZ(-side * 35) * RotX(-20));
        head.AddCone({0, 0, 0}, 0.13f, 0.7f, 8);
        head.ResetTransform();
    }
    int headPart = rig.AddPart("Head", &head, bodyPart, {0, 2.2f, 0.1f});

    auto arm = [&](float side) {
        MeshBuilder mesh;
        mesh.SetMaterial(m.trim);
        mesh.AddBevelBox({0.18f * side, 0.12f, 0}, {0.95f, 0.62f, 1.05f}, 0.18f);
        mesh.SetMaterial(m.joint);
        AddLimb(mesh, {0, -0.2f, 0}, {0, -1.3f, 0}, 0.28f);
        mesh.SetMaterial(m.body);
        mesh.AddBevelBox({0, -1.85f, 0.02f}, {0.62f, 1.05f, 0.66f}, 0.14f);
        mesh.SetMaterial(m.trim);
        mesh.AddBevelBox({0, -2.62f, 0.02f}, {0.8f, 0.72f, 0.8f}, 0.16f);
        mesh.SetMaterial(m.glow);
        mesh.AddBevelBox({0, -2.62f, 0.02f}, {0.84f, 0.14f, 0.84f}, 0.04f);
        mesh.SetMaterial(m.joint);
        mesh.AddBevelBox({0, -2.98f, 0.02f}, {0.6f, 0.1f, 0.6f}, 0.03f);
        return mesh;
    };
    MeshBuilder rightArmMesh = arm(1), leftArmMesh = arm(-1);
    int rightArm = rig.AddPart("RightArm", &rightArmMesh, bodyPart, {1.62f, 1.8f, 0});
    int leftArm = rig.AddPart("LeftArm", &leftArmMesh, bodyPart, {-1.62f, 1.8f, 0});

    MeshBuilder leg;
    leg.SetMaterial(m.joint);
    AddLimb(leg, {0, 0.1f, 0}, {0, -0.9f, 0}, 0.3f);
    leg.SetMaterial(m.body);
    leg.AddBevelBox({0, -0.45f, 0.05f}, {0.72f, 0.8f, 0.8f}, 0.16f);
    leg.SetMaterial(m.trim);
    leg.AddSphere({0, -0.95f, 0.12f}, 0.3f, 10, 6);
    leg.SetMaterial(m.body);
    leg.AddBevelBox({0, -1.35f, 0}, {0.66f, 0.7f, 0.72f}, 0.14f);
    leg.SetMaterial(m.trim);
    leg.AddBevelBox({0, -1.75f, 0.15f}, {0.85f, 0.3f, 1.2f}, 0.1f);
    int rightLeg = rig.AddPart("RightLeg", &leg, -1, {0.72f, 1.9f, 0});
    int leftLeg = rig.AddPart("LeftLeg", &leg, -1, {-0.72f, 1.9f, 0});

    auto shootPose = [&](float a) {
        rig.Turn(bodyPart, RotX(-12 * a));
        rig.Turn(headPart, RotX(-10 * a));
        rig.Turn(rightArm, RotZ(50 * a) * RotX(-20 * a));
        rig.Turn(leftArm, RotZ(-50 * a) * RotX(-20 * a));
        rig.Turn(rightLeg, RotX(-6 * a));
        rig.Turn(leftLeg, RotX(6 * a));
    };
    auto lungePose = [&](float s) {
        // s = 1: right fist swinging forward; s = -1: left.
        rig.Shift(bodyPart, {0, -0.25f, 0});
        rig.Turn(bodyPart, RotX(16) * RotY(14 * s));
        rig.Turn(rightArm, RotX(s > 0 ? -75.0f : 35.0f));
        rig.Turn(leftArm, RotX(s > 0 ? 35.0f : -75.0f));
        rig.Turn(rightLeg, RotX(-22 * s));
        rig.Turn(leftLeg, RotX(22 * s));
    };

    // Recovery after a volley or a marker; also the pose at load.
    rig.BeginClip("ShootEnd");
    rig.Key(0);
    shootPose(0.6f);
    rig.Key(30);
    rig.EndClip();

    rig.BeginClip("AttackReady");
    rig.Key(0);
    rig.Key(25);
    rig.Shift(bodyPart, {0, -0.3f, 0});
    rig.Turn(bodyPart, RotX(18));
    rig.Turn(headPart, RotX(-12));
    rig.Turn(rightArm, RotX(50) * RotZ(20));
    rig.Turn(leftArm, RotX(50) * RotZ(-20));
    rig.Turn(rightLeg, RotX(-18));
    rig.Turn(leftLeg, RotX(20));
    rig.Key(40, true);
    rig.Shift(bodyPart, {0, -0.05f, 0});
    rig.EndClip();

    // Played six times in a row while the boss lunges: one swing with each fist.
    rig.BeginClip("Attack");
    rig.Key(0);
    lungePose(1);
    rig.Key(10);
    lungePose(-1);
    rig.Key(20);
    lungePose(1);
    rig.EndClip();

    rig.BeginClip("AttackEnd");
    rig.Key(0);
    lungePose(1);
    rig.Key(12);
    rig.Shift(bodyPart, {0, -0.15f, 0});
    rig.Turn(bodyPart, RotX(8));
    rig.Key(30);
    rig.EndClip();

    // Wind-up before the homing volley and each marker: the chest core opens up.
    rig.BeginClip("Shoot");
    rig.Key(0);
    rig.Key(25);
    shootPose(1.0f);
    rig.Key(40, true);
    rig.Turn(bodyPart, RotX(-3));
    rig.EndClip();

    return WriteModel(writer, folder + "/Boss1st.gltf");
}

// [SECTION] Boss2nd (turret)
// Boss2nd: a domed turret with four cannon arms, 3 units long, held horizontally at
// shoulder height 1.1 so that its volleys cross the player's body. Each arm node's local
// -Y points diagonally outward; bullets start at the arm tip and fly along it.

bool WriteBoss2nd(const std::string& dataDir, Element element)
{
    std::string folder = dataDir + "/Boss/Boss2nd" + ElementName(element);
    GltfWriter writer;
    ModelMaterials m;
    if (!AddPaletteMaterials(writer, folder, ElementPalette(element), &m))
        return false;
    Rig rig(writer);

    MeshBuilder body;
    body.SetMaterial(m.joint);
    body.AddFrustum({0, 0, 0}, 1.9f, 1.5f, 0.55f, 20);
    body.SetMaterial(m.body);
    body.SetTransform({0, 1.05f, 0}, Quat{}, {1, 0.62f, 1});
    body.AddSphere({0, 0, 0}, 1.65f, 20, 10);
    body.ResetTransform();
    body.SetMaterial(m.trim);
    body.AddCylinder({0, 0.95f, 0}, 1.7f, 0.3f, 20);
    body.SetMaterial(m.glow);
    for (int i = 0; i < 8; ++i) {
        Quat turn = RotY(22.5f + 45.0f * i);
        AddTurnedBox(body, Rotate(turn, {0, 0.4f, 1.72f}), {0.3f, 0.14f, 0.1f}, turn, 0.03f);
    }
    int bodyPart = rig.AddPart("Body", &body, -1, {0, 0, 0});

    MeshBuilder core;
    core.SetMaterial(m.trim);
    core.AddFrustum({0, 0, 0}, 0.62f, 0.4f, 1.1f, 12);
    for (int i = 0; i < 4; ++i) {
        Quat turn = RotY(45.0f + 90.0f * i);
        core.SetTransform(Rotate(turn, {0, 0.9f, 0.45f}), turn * RotX(25));
        core.AddPrism({{-0.12f, 0}, {0.12f, 0}, {0, 0.9f}}, 0.08f);
        core.ResetTransform();
    }
    core.SetMaterial(m.glow);
    core.AddSphere({0, 1.45f, 0}, 0.46f, 14, 8);
    int corePart = rig.AddPart("Core", &core, bodyPart, {0, 1.8f, 0});

    MeshBuilder arm;
    arm.SetMaterial(m.trim);
    arm.AddSphere({0, 0, 0}, 0.42f, 12, 7);
    arm.SetMaterial(m.joint);
    AddBarrel(arm, {0, -0.2f, 0}, {0, -2.6f, 0}, 0.2f, 10);
    arm.SetMaterial(m.body);
    arm.AddBevelBox({0, -1.35f, 0}, {0.55f, 1.5f, 0.55f}, 0.12f);
    arm.SetMaterial(m.glow);
    arm.AddBevelBox({0, -1.35f, 0.28f}, {0.16f, 1.2f, 0.06f}, 0.02f);
    arm.SetMaterial(m.trim);
    AddTaper(arm, {0, -2.45f, 0}, {0, -2.95f, 0}, 0.24f, 0.32f, 12);
    arm.SetMaterial(m.glow);
    AddBarrel(arm, {0, -2.95f, 0}, {0, -3.0f, 0}, 0.26f, 12);

    // Firing order front-right, front-left, back-left, back-right; yaw takes +Z to each
    // diagonal, and the base turn takes the arm's -Y onto +Z with its glow stripe on top.
    struct ArmLayout {
        const char* name;
        float yaw;
    };
    const ArmLayout arms[4] = {
        {"FrontRightArm", 45}, {"FrontLeftArm", -45}, {"BackLeftArm", -135}, {"BackRightArm", 135}};
    int armParts[4];
    Vec3 outward[4];
    for (int i = 0; i < 4; ++i) {
        Quat rest = RotY(arms[i].yaw) * RotX(-90);
        outward[i] = Rotate(RotY(arms[i].yaw), {0, 0, 1});
        armParts[i] = rig.AddPart(arms[i].name, &arm, bodyPart, outward[i] * 1.25f + Vec3{0, 1.1f, 0}, rest);
    }
    // Lifts an arm's tip by `degrees` about its horizontal tangent.
    auto lift = [&](int i, float degrees) {
        rig.TurnInParent(armParts[i], QuatAxisAngle(Cross(outward[i], {0, 1, 0}), degrees));
    };

    rig.BeginClip("None");
    rig.Key(0);
    rig.EndClip();

    // Arms rear up, the core rises, then everything locks level for the spin.
    rig.BeginClip("SpinReady");
    rig.Key(0);
    rig.Key(16);
    rig.Shift(bodyPart, {0, -0.15f, 0});
    rig.Shift(corePart, {0, 0.35f, 0});
    for (int i = 0; i < 4; ++i)
        lift(i, 28);
    rig.Key(30, true);
    for (int i = 0; i < 4; ++i)
        lift(i, 6);
    rig.Key(42);
    rig.Shift(corePart, {0, 0.2f, 0});
    rig.Key(48);
    rig.EndClip();

    // Dizzy droop after the spin, then back to rest.
    rig.BeginClip("SpinEnd");
    rig.Key(0);
    rig.Key(12);
    rig.Shift(bodyPart, {0, -0.1f, 0});
    rig.Turn(bodyPart, RotZ(4));
    for (int i = 0; i < 4; ++i)
        lift(i, -14);
    rig.Key(24);
    rig.Turn(bodyPart, RotZ(-3));
    for (int i = 0; i < 4; ++i)
        lift(i, -6);
    rig.Key(36);
    rig.EndClip();

    return WriteModel(writer, folder + "/Boss2nd.gltf");
}

// [SECTION] Boss3rd (sword knight)
// Boss3rd: a sword knight about 4.3 units tall. "Sword" is the hilt with the blade along
// +Z to its tip at 5; "LeftArm" is the shield grip in front of the left side with +Z forward
// (the shield is drawn there at three times its size). The grip stays well away from the
// sword-fan hover points behind the boss, (-4, 1, -2) and (-2, 1, -2), in every pose.

bool WriteBoss3rd(const std::string& dataDir, Element element)
{
    std::string folder = dataDir + "/Boss/Boss3rd" + ElementName(element);
    GltfWriter writer;
    ModelMaterials m;
    if (!AddPaletteMaterials(writer, folder, ElementPalette(element), &m))
        return false;
    Rig rig(writer);

    MeshBuilder body;
    body.SetMaterial(m.joint);
    body.AddBevelBox({0, 0.05f, 0}, {0.95f, 0.45f, 0.6f}, 0.1f);
    body.AddBevelBox({0, 0.45f, 0}, {0.75f, 0.45f, 0.5f}, 0.1f);
    body.SetMaterial(m.body);
    body.AddBevelBox({0, 1.05f, 0}, {1.45f, 0.95f, 0.85f}, 0.22f);
    body.SetMaterial(m.trim);
    body.AddBevelBox({0, 1.1f, 0.4f}, {0.9f, 0.6f, 0.14f}, 0.06f);
    // Tassets over the hips.
    for (float x : {-0.36f, 0.0f, 0.36f}) {
        AddTurnedBox(body, {x, -0.15f, 0.3f}, {0.3f, 0.55f, 0.08f}, RotX(-10), 0.03f);
    }
    for (float x : {-0.5f, 0.5f})
        AddTurnedBox(body, {x, -0.15f, 0}, {0.08f, 0.55f, 0.5f}, RotZ(x > 0 ? 10.0f : -10.0f), 0.03f);
    body.SetMaterial(m.glow);
    body.AddPrism({{0, 1.38f}, {0.16f, 1.12f}, {0, 0.82f}, {-0.16f, 1.12f}}, 0.96f);
    int bodyPart = rig.AddPart("Body", &body, -1, {0, 1.7f, 0});

    MeshBuilder head;
    head.SetMaterial(m.joint);
    head.AddCylinder({0, -0.1f, 0}, 0.16f, 0.2f, 10);
    head.SetMaterial(m.body);
    head.AddBevelBox({0, 0.28f, 0}, {0.5f, 0.6f, 0.56f}, 0.14f);
    head.SetMaterial(m.glow);
    head.AddBevelBox({0, 0.3f, 0.27f}, {0.36f, 0.06f, 0.05f}, 0.02f);
    head.AddBevelBox({0, 0.2f, 0.27f}, {0.06f, 0.2f, 0.05f}, 0.02f);
    head.SetMaterial(m.trim);
    AddSideFin(head, {{0.25f, 0.55f}, {-0.1f, 1.05f}, {-0.5f, 0.9f}, {-0.3f, 0.45f}}, 0, 0.08f);
    int headPart = rig.AddPart("Head", &head, bodyPart, {0, 1.6f, 0});

    // Sword arm: rest is forearm forward-down with the blade pointing ahead.
    MeshBuilder swordArm;
    swordArm.SetMaterial(m.trim);
    swordArm.AddBevelBox({0.1f, 0.08f, 0}, {0.55f, 0.42f, 0.62f}, 0.12f);
    swordArm.SetMaterial(m.joint);
    AddLimb(swordArm, {0, -0.1f, 0}, {0, -0.7f, 0}, 0.15f);
    swordArm.SetMaterial(m.body);
    swordArm.AddBevelBox({0, -1.05f, 0}, {0.3f, 0.6f, 0.32f}, 0.07f);
    swordArm.SetMaterial(m.joint);
    swordArm.AddSphere({0, -1.4f, 0}, 0.13f, 8, 5);
    int rightArm = rig.AddPart("RightArm", &swordArm, bodyPart, {0.92f, 1.45f, 0}, RotX(-30));

    MeshBuilder sword;
    sword.SetMaterial(m.joint);
    AddBarrel(sword, {0, 0, -0.4f}, {0, 0, 0.08f}, 0.06f, 8);
    sword.SetMaterial(m.trim);
    sword.AddSphere({0, 0, -0.44f}, 0.1f, 8, 5);
    sword.AddBevelBox({0, 0, 0.12f}, {0.16f, 0.95f, 0.16f}, 0.04f);
    // Blade: flat in the X = 0 plane, edges up and down, tip at z = 5.
    Quat bladeTurn = RotY(-90);
    sword.SetMaterial(m.body);
    sword.SetTransform({0, 0, 0}, bladeTurn);
    sword.AddPrism({{0.2f, -0.2f}, {4.3f, -0.14f}, {5.0f, 0}, {4.3f, 0.14f}, {0.2f, 0.2f}}, 0.08f);
    sword.SetMaterial(m.glow);
    sword.AddPrism({{0.3f, -0.06f}, {4.1f, -0.04f}, {4.5f, 0}, {4.1f, 0.04f}, {0.3f, 0.06f}}, 0.11f);
    sword.ResetTransform();
    int swordPart = rig.AddPart("Sword", &sword, rightArm, {0, -1.4f, 0}, RotX(38));

    // Shield arm: the node is the grip; the arm reaches back from it to the shoulder.
    const Vec3 grip{-1.0f, 2.25f, 1.1f};
    const Vec3 shoulder{-0.92f, 3.15f, 0};
    MeshBuilder shieldArm;
    shieldArm.SetMaterial(m.trim);
    shieldArm.AddBevelBox(shoulder - grip + Vec3{-0.1f, 0.08f, 0}, {0.55f, 0.42f, 0.62f}, 0.12f);
    shieldArm.SetMaterial(m.joint);
    Vec3 elbow = Vec3{-0.05f, 0.25f, -0.75f};
    AddLimb(shieldArm, shoulder - grip, elbow, 0.15f);
    AddLimb(shieldArm, elbow, {0, 0, -0.12f}, 0.13f);
    shieldArm.SetMaterial(m.body);
    shieldArm.AddBevelBox({0, 0, -0.3f}, {0.3f, 0.32f, 0.5f}, 0.07f);
    int leftArm = rig.AddPart("LeftArm", &shieldArm, bodyPart, grip - Vec3{0, 1.7f, 0});

    MeshBuilder leg;
    leg.SetMaterial(m.joint);
    AddLimb(leg, {0, 0.05f, 0}, {0, -0.8f, 0}, 0.17f);
    leg.SetMaterial(m.body);
    leg.AddBevelBox({0, -0.4f, 0.03f}, {0.38f, 0.7f, 0.44f}, 0.1f);
    leg.SetMaterial(m.trim);
    leg.AddSphere({0, -0.86f, 0.12f}, 0.16f, 10, 6);
    leg.SetMaterial(m.body);
    leg.AddBevelBox({0, -1.22f, 0.02f}, {0.34f, 0.66f, 0.4f}, 0.08f);
    leg.SetMaterial(m.trim);
    leg.AddBevelBox({0, -1.6f, 0.12f}, {0.4f, 0.2f, 0.7f}, 0.06f);
    int rightLeg = rig.AddPart("RightLeg", &leg, -1, {0.34f, 1.7f, 0});
    int leftLeg = rig.AddPart("LeftLeg", &leg, -1, {-0.34f, 1.7f, 0});

    auto guardPose = [&]() {
        rig.Shift(bodyPart, {0, -0.15f, 0});
        rig.Turn(bodyPart, RotX(10));
        rig.Turn(headPart, RotX(-8));
        rig.Shift(leftArm, {0.5f, -0.1f, 0.2f});
        // Sword held upright beside the shield.
        rig.Turn(rightArm, RotX(10) * RotZ(10));
        rig.Turn(swordPart, RotX(-60));
        rig.Turn(rightLeg, RotX(14));
        rig.Turn(leftLeg, RotX(-16));
    };
    auto raisedPose = [&]() {
        rig.Turn(bodyPart, RotX(-8) * RotY(-12));
        rig.Turn(headPart, RotX(6));
        rig.Turn(rightArm, RotX(-170));
        rig.Shift(leftArm, {0.2f, 0, 0.1f});
        rig.Turn(rightLeg, RotX(10));
        rig.Turn(leftLeg, RotX(-12));
    };
    auto slashPose = [&]() {
        rig.Shift(bodyPart, {0, -0.25f, 0});
        rig.Turn(bodyPart, RotX(18) * RotY(14));
        rig.Turn(headPart, RotX(-12));
        // Follow-through: the blade ends just above the ground, pointing ahead and down.
        rig.Turn(rightArm, RotX(-38) * RotZ(-15));
        rig.Turn(swordPart, RotX(27));
        rig.Shift(leftArm, {-0.1f, 0, -0.1f});
        rig.Turn(rightLeg, RotX(-24));
        rig.Turn(leftLeg, RotX(18));
    };

    rig.BeginClip("None");
    rig.Key(0);
    rig.EndClip();

    rig.BeginClip("Guard");
    rig.Key(0);
    rig.Key(24);
    guardPose();
    rig.EndClip();

    rig.BeginClip("GuardEnd");
    rig.Key(0);
    guardPose();
    rig.Key(20);
    rig.EndClip();

    rig.BeginClip("AttackReady");
    rig.Key(0);
    rig.Key(30);
    raisedPose();
    rig.Key(36, true);
    rig.EndClip();

    // The slash: from overhead through the front to a low follow-through.
    rig.BeginClip("Attack");
    rig.Key(0);
    raisedPose();
    rig.Key(6);
    rig.Shift(bodyPart, {0, -0.1f, 0});
    rig.Turn(bodyPart, RotX(6));
    rig.Turn(rightArm, RotX(-95));
    rig.Turn(swordPart, RotX(10));
    rig.Key(12);
    slashPose();
    rig.Key(24, true);
    rig.EndClip();

    rig.BeginClip("AttackEnd");
    rig.Key(0);
    slashPose();
    rig.Key(30);
    rig.EndClip();

    rig.BeginClip("ShootEnd");
    rig.Key(0);
    raisedPose();
    rig.Key(30);
    rig.EndClip();

    return WriteModel(writer, folder + "/Boss3rd.gltf");
}

}  // namespace

bool WriteBossModels(const std::string& dataDir)
{
    bool ok = true;
    for (Element element : {Element::Light, Element::Dark}) {
        ok = WriteBoss1st(dataDir, element) && ok;
        ok = WriteBoss2nd(dataDir, element) && ok;
        ok = WriteBoss3rd(dataDir, element) && ok;
    }
    return ok;
}
