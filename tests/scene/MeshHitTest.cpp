#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <vector>

#include "SceneTestSupport.h"
#include "game/core/GameObject.h"
#include "game/core/ModelComponent.h"

namespace {

// Objects carrying the square model of SceneTestSupport (x, y in [-1, 1] at local z = 0).
class MeshHit : public ::testing::Test {
protected:
    std::shared_ptr<GameObject> Square(const std::string& transform, float nodeX = 0.0f)
    {
        const std::string name = "Square" + std::to_string(count++);
        const std::string model = WriteSquareModel(folder, name, nodeX);
        auto object = std::make_shared<GameObject>();
        object->Deserialize(Json::Parse(R"({"ModelFileName": ")" + model + R"(", )" + transform + "}"));
        EXPECT_TRUE(object->modelComponent->GetModel()) << model;
        return object;
    }

    ScratchFolder folder;
    int count = 0;
};

}  // namespace

TEST_F(MeshHit, DeserializeTakesTheModelAndAnObjectWithoutModelFileDropsIt)
{
    auto object = Square(R"("Pos": [0, 0, 5])");
    EXPECT_EQ(object->modelComponent->GetNodes().size(), 1u);
    object->Deserialize(Json::Parse(R"({"Pos": [0, 0, 5]})"));
    EXPECT_FALSE(object->modelComponent->GetModel());
    EXPECT_TRUE(object->modelComponent->GetNodes().empty());
}

TEST_F(MeshHit, RayKeepsTheNearestHitOverSeveralObjects)
{
    auto nearObject = Square(R"("Pos": [0, 0, 5])");
    auto farObject = Square(R"("Pos": [0, 0, 10])");
    const RayInfo ray{Vector3(0, 0, 0), Vector3(0, 0, 1), 100.0f};

    for (bool farFirst : {true, false}) {
        SCOPED_TRACE(farFirst ? "far object first" : "near object first");
        RayResult result;
        result.distance = FLT_MAX;
        result.hit = false;
        (farFirst ? farObject : nearObject)->HitCheckByRay(ray, result);
        (farFirst ? nearObject : farObject)->HitCheckByRay(ray, result);
        EXPECT_TRUE(result.hit);
        EXPECT_FLOAT_EQ(result.distance, 5.0f);
        EXPECT_EQ(result.hitPos, Vector3(0, 0, 5));
    }

    // Out of range, and past the side of the square.
    RayResult result;
    EXPECT_FALSE(nearObject->HitCheckByRay({Vector3(0, 0, 0), Vector3(0, 0, 1), 5.0f}, result));
    EXPECT_FALSE(nearObject->HitCheckByRay({Vector3(1.5f, 0, 0), Vector3(0, 0, 1), 100.0f}, result));
    EXPECT_FALSE(result.hit);
}

TEST_F(MeshHit, MeshesArePlacedByNodeTransformThenWorldMatrix)
{
    // Node moved 3 along x, then the object turned 90 degrees about y and moved to z = 5:
    // the square ends up in the plane x = 0 around z = 2. The other order would put it in
    // the plane x = 3 around z = 5.
    auto object = Square(R"("Pos": [0, 0, 5], "Rot": [0, 90, 0])", 3.0f);
    RayResult result;
    EXPECT_TRUE(object->HitCheckByRay({Vector3(-10, 0, 2), Vector3(1, 0, 0), 100.0f}, result));
    EXPECT_NEAR(result.distance, 10.0f, 1e-4f);
    RayResult other;
    EXPECT_FALSE(object->HitCheckByRay({Vector3(-10, 0, 5), Vector3(1, 0, 0), 100.0f}, other));
}

TEST_F(MeshHit, SphereIsPushedOutOfTheMesh)
{
    auto object = Square(R"("Pos": [0, 0, 5])");
    BumpResult bump;
    EXPECT_TRUE(object->HitCheckBySphereToMesh({Vector3(0, 0, 4.5f), 1.0f}, bump));
    EXPECT_TRUE(bump.hit);
    EXPECT_NEAR(bump.push.x, 0.0f, 1e-5f);
    EXPECT_NEAR(bump.push.y, 0.0f, 1e-5f);
    EXPECT_NEAR(bump.push.z, -0.5f, 1e-5f);

    BumpResult clear;
    EXPECT_FALSE(object->HitCheckBySphereToMesh({Vector3(0, 0, 3.5f), 1.0f}, clear));
    EXPECT_FALSE(clear.hit);
    EXPECT_EQ(clear.push, Vector3());
}

// Sphere tests keep the placed mesh boxes between calls; every later move of the object or of
// one of its nodes, and every change of model, must be seen by the next test.
TEST_F(MeshHit, SphereTestsFollowEveryChangeOfPlacement)
{
    auto object = Square(R"("Pos": [0, 0, 5])");
    auto touches = [&object](const Vector3& center) {
        BumpResult bump;
        return object->HitCheckBySphereToMesh({center, 1.0f}, bump);
    };
    ASSERT_TRUE(touches(Vector3(0, 0, 4.5f)));

    object->worldMatrix = Matrix::Translation(0, 0, 10);
    EXPECT_FALSE(touches(Vector3(0, 0, 4.5f))) << "the old place is empty";
    EXPECT_TRUE(touches(Vector3(0, 0, 9.5f)));

    std::vector<RyModelNode>& nodes = object->modelComponent->GetNodes();
    nodes[0].Transform = Matrix::Translation(5, 0, 0);
    EXPECT_FALSE(touches(Vector3(0, 0, 9.5f))) << "the node moved away";
    EXPECT_TRUE(touches(Vector3(5, 0, 9.5f)));

    // A second node with the same mesh far from the first: a sphere at either is pushed by
    // that one alone, and a sphere between them touches nothing.
    RyModelNode second = nodes[0];
    second.Transform = Matrix::Translation(-5, 0, 0);
    nodes.push_back(second);
    BumpResult bump;
    EXPECT_TRUE(object->HitCheckBySphereToMesh({Vector3(-5, 0, 9.5f), 1.0f}, bump));
    EXPECT_NEAR(bump.push.z, -0.5f, 1e-5f);
    EXPECT_TRUE(touches(Vector3(5, 0, 10.5f)));
    EXPECT_FALSE(touches(Vector3(0, 0, 10.0f)));

    object->modelComponent->SetModel(nullptr);
    EXPECT_FALSE(touches(Vector3(5, 0, 9.5f))) << "no model, nothing to touch";
}
