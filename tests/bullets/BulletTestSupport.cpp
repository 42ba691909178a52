/*
 * Sets up the bullet tests' scene fixture and helpers. Each test begins and ends with an empty
 * scene loaded from an empty path, and a fixed seed makes random draws repeat. The helpers place
 * tagged objects whose matrix and collision centre share one point. FacingMatrix fills its rows
 * with right, up, forward and position.
 */
#include "BulletTestSupport.h"

#include "framework/platform/RyRandom.h"

void SceneFixture::SetUp()
{
    Scene().LoadScene("");
    // The seed is set after the load, so the sequence each test sees starts from the same draw.
    RySrand(12345);
}

void SceneFixture::TearDown()
{
    Scene().LoadScene("");
}

std::shared_ptr<Target> SceneFixture::AddTarget(const Vector3& p, uint32_t tag, int element, int hp)
{
    auto target = std::make_shared<Target>();
    target->worldMatrix = Matrix::Translation(p);
    target->collisionCenter = p;
    target->tag = tag;
    target->element = element;
    target->hp = hp;
    target->radius = 1.0f;
    Scene().AddObject(target);
    return target;
}

std::shared_ptr<GameObject> SceneFixture::AddObject(const Vector3& p, uint32_t tag)
{
    auto object = std::make_shared<GameObject>();
    object->worldMatrix = Matrix::Translation(p);
    object->collisionCenter = p;
    object->tag = tag;
    Scene().AddObject(object);
    return object;
}

Matrix FacingMatrix(const Vector3& p, const Vector3& dir)
{
    Vector3 forward = dir.Normalized();
    // For dir (1, 0, 0), world up crossed with forward gives right (0, 0, -1), and forward crossed
    // with that right gives up (0, 1, 0).
    Vector3 right = Vector3(0, 1, 0).Cross(forward).Normalized();
    Vector3 up = forward.Cross(right);
    Matrix m;
    m.SetRow(0, Vector4(right, 0));
    m.SetRow(1, Vector4(up, 0));
    m.SetRow(2, Vector4(forward, 0));
    m.SetRow(3, Vector4(p, 1));
    return m;
}
