/*
 * Tests the camera and model components as a GameObject uses them. CameraComponent composes an
 * offset with a followed matrix and writes the shader camera block. ModelComponent fills the lit
 * model shader's object block, and the shadow caster's block, when the owner draws. Results are
 * read back from the blocks held by RyShaderHub, so each check sees the last values written there.
 * Models come from a square model written into a ScratchFolder and loaded through ResourceFactory.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SceneTestSupport.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/math/MathConstants.h"
#include "game/core/CameraComponent.h"
#include "game/core/GameObject.h"
#include "game/core/ModelComponent.h"
#include "game/core/ResourceFactory.h"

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

}  // namespace

TEST(CameraComponent, FollowsTheGivenMatrixThroughItsOffsetAndWritesTheShaderCamera)
{
    GameObject owner;
    CameraComponent camera(&owner);
    // Default projection: vertical field of view 1.0471976 radians (60 degrees), aspect 1280/720,
    // near 0.01, far 5000.
    ExpectMatrixNear(camera.GetProjMatrix(), Matrix::PerspectiveFovLH(1.0471976f, 1280.0f / 720.0f, 0.01f, 5000.0f));

    camera.SetOffsetMatrix(Matrix::Translation(0, 3, -7));
    // With an identity followed matrix the camera sits exactly at the offset, and the view matrix
    // is its inverse, Translation(0, -3, 7).
    camera.SetCameraMatrix(Matrix::Identity());
    EXPECT_EQ(camera.GetCameraMatrix().Translation(), Vector3(0, 3, -7));
    camera.SetToShader();
    const cbCamera& block = RyShaderHub::GetInstance().camera.Get();
    EXPECT_EQ(block.g_CamPos, Vector3(0, 3, -7));
    ExpectMatrixNear(block.g_mV, Matrix::Translation(0, -3, 7));
    ExpectMatrixNear(block.g_mP, camera.GetProjMatrix());

    // Offset first, then the followed matrix: the offset is turned with it.
    const Matrix followed = Matrix::RotationY(90 * kDegToRad) * Matrix::Translation(10, 0, 0);
    camera.SetCameraMatrix(followed);
    ExpectMatrixNear(camera.GetCameraMatrix(), Matrix::Translation(0, 3, -7) * followed);
    // RotationY(90 degrees) turns the offset point (0, 3, -7) to x = -7, and the followed
    // translation adds 10, giving x = 3.
    EXPECT_NEAR(camera.GetCameraMatrix().Translation().x, 3.0f, 1e-5f);
    // The view matrix must exactly undo the camera matrix.
    ExpectMatrixNear(camera.GetViewMatrix() * camera.GetCameraMatrix(), Matrix::Identity());
    ExpectMatrixNear(camera.ShadowFocusMatrix(), camera.GetCameraMatrix());
}

TEST(ModelComponent, DrawsWithTheEdgeColourOfTheOwnersElement)
{
    ScratchFolder folder;
    auto owner = std::make_shared<GameObject>();
    owner->modelComponent->SetModel(ResourceFactory::GetInstance().GetModel(WriteSquareModel(folder, "Edge")));
    ASSERT_EQ(owner->modelComponent->GetNodes().size(), 1u);
    RyLitModelShader& shader = RyShaderHub::GetInstance().model;

    owner->element = Element::Dark;
    owner->modelComponent->SetDissolveThreshold(0.25f);
    owner->modelComponent->SetRedFlash(true);
    owner->SetMatrix(Matrix::Translation(1, 2, 3));
    // Draw writes four things into the object block: the element's edge colour, the dissolve
    // threshold, the red flash as 1 or 0, and the owner's world matrix.
    owner->Draw();
    EXPECT_EQ(shader.ObjectBlock().Get().color, Vector3(1.2f, 0.6f, 1.2f));
    EXPECT_EQ(shader.ObjectBlock().Get().g_dissolveThreshold, 0.25f);
    EXPECT_EQ(shader.ObjectBlock().Get().DispRed, 1);
    EXPECT_EQ(shader.ObjectBlock().Get().g_mW, Matrix::Translation(1, 2, 3));

    owner->element = Element::Light;
    owner->Draw();
    EXPECT_EQ(shader.ObjectBlock().Get().color, Vector3(1.2f, 1.2f, 0.0f));

    // Another element leaves the colour as it was; a disabled component draws nothing.
    owner->element = 7;
    owner->modelComponent->SetRedFlash(false);
    owner->Draw();
    // Element 7 matches neither colour, so the Light colour from the previous draw stays.
    EXPECT_EQ(shader.ObjectBlock().Get().color, Vector3(1.2f, 1.2f, 0.0f));
    EXPECT_EQ(shader.ObjectBlock().Get().DispRed, 0);
    owner->modelComponent->SetEnable(false);
    owner->modelComponent->SetRedFlash(true);
    owner->Draw();
    // The disabled component writes nothing, so DispRed keeps the 0 from the last enabled draw
    // even though red flash is now on.
    EXPECT_EQ(shader.ObjectBlock().Get().DispRed, 0);

    owner->modelComponent->SetModel(nullptr);
    EXPECT_TRUE(owner->modelComponent->GetNodes().empty());
}

TEST(ModelComponent, InactiveAttackableObjectsCastNoShadow)
{
    ScratchFolder folder;
    const auto model = ResourceFactory::GetInstance().GetModel(WriteSquareModel(folder, "Shadow"));
    ASSERT_TRUE(model);
    RyShadowCaster& caster = RyShaderHub::GetInstance().shadow;
    struct Case {
        uint32_t tag;
        bool active;
        bool casts;
    };
    // An inactive AttackHit character casts nothing, the same object active casts, and an inactive
    // stage object still casts.
    const Case cases[] = {
        {Tag::AttackHit | Tag::Character, false, false},
        {Tag::AttackHit | Tag::Character, true, true},
        {Tag::StageObject, false, true},
    };
    // Each case moves its object one unit further along x, so a world matrix left over from an
    // earlier case cannot match.
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        auto owner = std::make_shared<GameObject>();
        owner->modelComponent->SetModel(model);
        owner->tag = c.tag;
        owner->isActive = c.active;
        x += 1.0f;
        owner->SetMatrix(Matrix::Translation(x, 0, 0));
        // Reset before each draw, so a block still holding identity means the object cast no
        // shadow.
        caster.SetWorldMatrix(Matrix::Identity());
        owner->DrawShadow();
        EXPECT_EQ(caster.Block().Get().g_mW == Matrix::Translation(x, 0, 0), c.casts);
    }
}
