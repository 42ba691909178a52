/*
 * Tests GameObject's base behaviour: default values and owned components, JSON deserialization of
 * fields and of the scale-rotation-translation world matrix, damage and death through the OnDead
 * hook, sphere hits, and a few small operations. ConfiguredObject builds an object with every base
 * field away from its default. The Fields snapshot, with Read and ExpectFields, lets each case
 * state only the fields its JSON should change. Deserialize is run on that configured object, so
 * both applied and ignored keys show up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/math/MathConstants.h"
#include "game/core/CameraComponent.h"
#include "game/core/GameObject.h"
#include "game/core/InputComponent.h"
#include "game/core/ModelComponent.h"

namespace {

// Compares all sixteen entries within 1e-5 and names the row and column of any that differ.
void ExpectMatrixNear(const Matrix& actual, const Matrix& expected)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], 1e-5f) << "row " << r << " column " << c;
        }
    }
}

// An object with every base field away from its initial value.
std::shared_ptr<GameObject> ConfiguredObject()
{
    auto object = std::make_shared<GameObject>();
    // Rotation is in degrees; Element 1 reads as Dark, as the next test expects.
    object->Deserialize(Json::Parse(R"({"Name": "Crate", "Tag": 12, "Element": 1, "IsActive": false,
        "Radius": 3.5, "Speed": 0.25, "HP": 4, "ParticleSize": 1.5, "OutLineDraw": true,
        "CenterHight": 1.25, "Pos": [1, 2, 3], "Rot": [0, 90, 0], "Scale": [2, 2, 2]})"));
    return object;
}

// Snapshot of the plain base fields, so a case can copy them, change only what its JSON should
// touch, and compare the rest.
struct Fields {
    std::string name;
    uint32_t tag;
    int32_t element;
    bool isActive;
    float radius;
    float speed;
    int32_t hp;
    float particleSize;
    bool outlineDraw;
    float centerHeight;
};

Fields Read(const GameObject& o)
{
    return {o.name,  o.tag, o.element,      o.isActive,    o.radius,
            o.speed, o.hp,  o.particleSize, o.outlineDraw, o.centerHeight};
}

// Exact equality is intended, because unchanged fields are compared with copies of themselves.
void ExpectFields(const GameObject& o, const Fields& f)
{
    EXPECT_EQ(o.name, f.name);
    EXPECT_EQ(o.tag, f.tag);
    EXPECT_EQ(o.element, f.element);
    EXPECT_EQ(o.isActive, f.isActive);
    EXPECT_EQ(o.radius, f.radius);
    EXPECT_EQ(o.speed, f.speed);
    EXPECT_EQ(o.hp, f.hp);
    EXPECT_EQ(o.particleSize, f.particleSize);
    EXPECT_EQ(o.outlineDraw, f.outlineDraw);
    EXPECT_EQ(o.centerHeight, f.centerHeight);
}

// Records how often OnDead runs and whether the object still counted as alive when it ran.
class CountingObject : public GameObject {
public:
    void OnDead() override
    {
        ++deaths;
        aliveWhenDeathRan = isAlive;
    }
    int deaths = 0;
    bool aliveWhenDeathRan = false;
};

}  // namespace

TEST(GameObject, StartsWithTheDocumentedValuesAndItsOwnComponents)
{
    auto object = std::make_shared<GameObject>();
    EXPECT_EQ(object->worldMatrix, Matrix::Identity());
    EXPECT_EQ(object->prevWorldMatrix, Matrix::Identity());
    ExpectFields(*object, {"GameObject", 0u, Element::Light, true, 2.0f, 0.0f, 0, 2.0f, false, 0.0f});
    EXPECT_TRUE(object->isAlive);
    // Each component is created with the object and points back to it as its owner.
    ASSERT_TRUE(object->cameraComponent && object->inputComponent && object->modelComponent);
    EXPECT_EQ(object->cameraComponent->GetOwner(), object.get());
    EXPECT_EQ(object->inputComponent->GetOwner(), object.get());
    EXPECT_EQ(object->modelComponent->GetOwner(), object.get());
    EXPECT_TRUE(object->modelComponent->GetEnable());
    EXPECT_FALSE(object->modelComponent->GetModel());
}

TEST(GameObject, DeserializeReadsEveryBaseKeyAndBuildsScaleRotationTranslation)
{
    auto object = ConfiguredObject();
    ExpectFields(*object, {"Crate", 12u, Element::Dark, false, 3.5f, 0.25f, 4, 1.5f, true, 1.25f});
    // The world matrix is Scale * Rotation * Translation in row-vector order: scale first, then
    // rotate, then move.
    const Matrix expected = Matrix::Scale(2, 2, 2) * Matrix::RotationY(90 * kDegToRad) * Matrix::Translation(1, 2, 3);
    ExpectMatrixNear(object->worldMatrix, expected);
    // Row 0 is the rotated and scaled x axis, row 3 the position.
    EXPECT_NEAR(object->worldMatrix.m[0][2], -2.0f, 1e-5f);
    EXPECT_EQ(object->worldMatrix.Translation(), Vector3(1, 2, 3));
}

TEST(GameObject, RotationAppliesXThenYThenZ)
{
    auto object = std::make_shared<GameObject>();
    object->Deserialize(Json::Parse(R"({"Rot": [30, 45, 60]})"));
    // The X, Y and Z rotations multiply in that order, so X is applied first to a row vector.
    ExpectMatrixNear(object->worldMatrix, Matrix::RotationX(30 * kDegToRad) * Matrix::RotationY(45 * kDegToRad) *
                                              Matrix::RotationZ(60 * kDegToRad));

    // A second Deserialize replaces the matrix rather than combining with the earlier rotation.
    object->Deserialize(Json::Parse(R"({"Rot": [0, 90, 0]})"));
    const Vector4 row0 = object->worldMatrix.Row(0);
    const Vector4 row2 = object->worldMatrix.Row(2);
    EXPECT_NEAR(row0.x, 0.0f, 1e-6f);
    // RotationY(90 degrees) sends x to -z and z to x, leaving y and w untouched.
    EXPECT_NEAR(row0.z, -1.0f, 1e-6f);
    EXPECT_NEAR(row2.x, 1.0f, 1e-6f);
    EXPECT_NEAR(row2.z, 0.0f, 1e-6f);
    EXPECT_EQ(row0.y, 0.0f);
    EXPECT_EQ(row0.w, 0.0f);
    EXPECT_EQ(row2.w, 0.0f);
}

TEST(GameObject, TransformKeysOfAnyOtherLengthContributeIdentity)
{
    struct Case {
        const char* json;
        Matrix expected;
    };
    // Only three-element arrays are used, and anything else contributes identity for that part:
    // Pos [1, 2, 3, 4] is dropped while Scale [2, 3, 4] still applies. Entries that are not
    // numbers read as 0, so ["a", null, 3] moves to (0, 0, 3).
    const Case cases[] = {
        {R"({"Pos": [1, 2, 3]})", Matrix::Translation(1, 2, 3)},
        {R"({"Pos": [1, 2]})", Matrix::Identity()},
        {R"({"Pos": [1, 2, 3, 4], "Scale": [2, 3, 4]})", Matrix::Scale(2, 3, 4)},
        {R"({"Pos": "1, 2, 3", "Rot": {"x": 90}})", Matrix::Identity()},
        {R"({"Scale": [2], "Pos": [0, 5, 0]})", Matrix::Translation(0, 5, 0)},
        {R"({"Pos": ["a", null, 3]})", Matrix::Translation(0, 0, 3)},
        {R"({})", Matrix::Identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Start from a rotated, scaled, moved object: nothing of it may survive.
        auto object = ConfiguredObject();
        // The matrix is rebuilt from the keys alone, so even {} resets the configured transform.
        object->Deserialize(Json::Parse(c.json));
        ExpectMatrixNear(object->worldMatrix, c.expected);
    }
}

TEST(GameObject, KeysApplyOnlyWhenPresentAndWrongKindsReadAsDefaults)
{
    struct Case {
        const char* json;
        void (*change)(Fields&);
    };
    // Each lambda applies to the configured snapshot what its key should change; an empty one
    // means nothing changes. Numbers truncate into integer fields: HP 2.9 gives 2 and Tag 2.5
    // gives 2. The configured Element is Dark (1), so 5 and -1 leave it Dark, while 0 and the
    // string both give Light.
    const Case cases[] = {
        // Nothing present: every field keeps its value.
        {R"({"Unknown": 1, "name": "lower case is another key"})", [](Fields&) {}},
        {R"({"Name": null, "Tag": null, "Radius": null, "Speed": null, "HP": null, "IsActive": null})", [](Fields&) {}},
        // "Speed" is read only when it is a number.
        {R"({"Speed": "fast"})", [](Fields&) {}},
        {R"({"Speed": true})", [](Fields&) {}},
        {R"({"Speed": 0.5})", [](Fields& f) { f.speed = 0.5f; }},
        // Every other key of the wrong kind gives 0, false or "".
        {R"({"Radius": "big"})", [](Fields& f) { f.radius = 0.0f; }},
        {R"({"Name": 5})", [](Fields& f) { f.name = ""; }},
        {R"({"IsActive": 1})", [](Fields& f) { f.isActive = false; }},
        {R"({"OutLineDraw": "yes"})", [](Fields& f) { f.outlineDraw = false; }},
        {R"({"HP": [3]})", [](Fields& f) { f.hp = 0; }},
        {R"({"HP": 2.9})", [](Fields& f) { f.hp = 2; }},
        {R"({"Tag": 2.5})", [](Fields& f) { f.tag = 2u; }},
        {R"({"CenterHight": {}})", [](Fields& f) { f.centerHeight = 0.0f; }},
        {R"({"ParticleSize": 0.5})", [](Fields& f) { f.particleSize = 0.5f; }},
        // Only the two elements are taken; a string reads as 0, which is Light.
        {R"({"Element": 5})", [](Fields&) {}},
        {R"({"Element": -1})", [](Fields&) {}},
        {R"({"Element": 0})", [](Fields& f) { f.element = Element::Light; }},
        {R"({"Element": "Dark"})", [](Fields& f) { f.element = Element::Light; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto object = ConfiguredObject();
        // Starting from the configured object makes both a reset to 0 and a kept value visible.
        Fields expected = Read(*object);
        c.change(expected);
        object->Deserialize(Json::Parse(c.json));
        ExpectFields(*object, expected);
    }
}

TEST(GameObject, NullJsonChangesNothingAndNonObjectsOnlyResetTheTransform)
{
    struct Case {
        const char* text;
        bool resetsTransform;
    };
    // A broken document reads as null; a document that is not an object has no keys.
    const Case cases[] = {{"null", false}, {"{broken", false}, {"[1, 2, 3]", true}, {"\"text\"", true}, {"7", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto object = ConfiguredObject();
        const Fields before = Read(*object);
        const Matrix matrix = object->worldMatrix;
        // Null leaves the fields and the matrix alone; an array, string or number is read as an
        // object without keys, so the fields stay but the transform resets to identity, as with
        // {}.
        object->Deserialize(Json::Parse(c.text));
        ExpectFields(*object, before);
        EXPECT_EQ(object->worldMatrix, c.resetsTransform ? Matrix::Identity() : matrix);
    }
}

TEST(GameObject, DamageCostsOnePointAndDiesThroughOnDeadOnce)
{
    auto object = std::make_shared<CountingObject>();
    object->hp = 2;
    // Any damage costs exactly one point: 5 takes hp from 2 to 1.
    object->Damage(5);
    EXPECT_EQ(object->hp, 1);
    EXPECT_TRUE(object->isAlive);
    EXPECT_EQ(object->deaths, 0);
    // Reaching 0 kills the object and runs OnDead once.
    object->Damage(1);
    EXPECT_EQ(object->hp, 0);
    EXPECT_FALSE(object->isAlive);
    EXPECT_EQ(object->deaths, 1);
    EXPECT_TRUE(object->aliveWhenDeathRan) << "OnDead runs before the object is marked dead";

    auto fresh = std::make_shared<CountingObject>();
    // A fresh object starts at hp 0, so one hit leaves -1 and kills it.
    fresh->Damage(1);
    EXPECT_EQ(fresh->hp, -1);
    EXPECT_FALSE(fresh->isAlive);
    EXPECT_EQ(fresh->deaths, 1);
}

TEST(GameObject, SphereHitIncludesTouchingAndIgnoresInactiveObjects)
{
    auto object = std::make_shared<GameObject>();
    object->radius = 2.0f;
    object->collisionCenter = Vector3(3, 0, 0);
    // Distance 3 equals the radii 2 + 1, so touching counts as a hit, while 0.99 falls short. The
    // hit is measured from collisionCenter, not from the world matrix.
    EXPECT_TRUE(object->HitCheckBySphere({Vector3(0, 0, 0), 1.0f}));
    EXPECT_FALSE(object->HitCheckBySphere({Vector3(0, 0, 0), 0.99f}));
    EXPECT_TRUE(object->HitCheckBySphere({Vector3(3, 0, 0), 0.0f}));
    object->isActive = false;
    // An inactive object reports no hit, even with the sphere fully around it.
    EXPECT_FALSE(object->HitCheckBySphere({Vector3(3, 0, 0), 5.0f}));
}

TEST(GameObject, SmallBaseOperations)
{
    auto object = std::make_shared<GameObject>();
    object->isActive = false;
    object->Activate();
    EXPECT_TRUE(object->isActive);
    // Calling Activate on an already active object keeps it active.
    object->Activate();
    EXPECT_TRUE(object->isActive);

    const Matrix moved = Matrix::RotationZ(0.5f) * Matrix::Translation(4, 5, 6);
    object->SetMatrix(moved);
    EXPECT_EQ(object->worldMatrix, moved);
    // The object's own position is expected to be outside IsInArea.
    EXPECT_FALSE(object->IsInArea(Vector3(4, 5, 6)));

    // Without a model every mesh test misses and leaves the results as they were.
    RayResult ray;
    // The ray result keeps its initial distance of FLT_MAX.
    EXPECT_FALSE(object->HitCheckByRay({Vector3(), Vector3(0, 0, 1), 100.0f}, ray));
    EXPECT_EQ(ray.distance, FLT_MAX);
    BumpResult bump;
    // The push vector stays zero.
    EXPECT_FALSE(object->HitCheckBySphereToMesh({Vector3(4, 5, 6), 1.0f}, bump));
    EXPECT_EQ(bump.push, Vector3());
}
