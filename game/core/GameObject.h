#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/graphics/RayResult.h"
#include "framework/math/Matrix.h"
#include "framework/math/Vector3.h"
#include "game/core/Json.h"
#include "game/core/ModelWorldBounds.h"

class CameraComponent;
class InputComponent;
class ModelComponent;

// Bits of GameObject::tag: how other objects treat this one.
namespace Tag {
constexpr uint32_t Character = 0x01;  // particle bursts start at the collision centre
constexpr uint32_t Player = 0x02;
constexpr uint32_t StageObject = 0x04;  // ground and walls characters stand on and bump into
constexpr uint32_t AttackHit = 0x08;    // bullets and attacks can hit it; no shadow while inactive
constexpr uint32_t Lift = 0x10;         // characters standing on it ride along
constexpr uint32_t Invincible = 0x20;   // hits are ignored
constexpr uint32_t ElementArea = 0x40;  // standing in it gives the player the area's element
constexpr uint32_t Shield = 0x80;
}  // namespace Tag

// Values of GameObject::element. The other element is element ^ 1.
namespace Element {
constexpr int32_t Light = 0;
constexpr int32_t Dark = 1;
}  // namespace Element

struct SphereInfo {
    Vector3 center;
    float radius = 0.0f;
};

struct RayInfo {
    Vector3 pos;  // start
    Vector3 dir;
    float range = 0.0f;  // the farthest distance that counts

    // The ray from one point to another, reaching exactly that far (a screen point's ray
    // between the near and far planes).
    static RayInfo Between(const Vector3& from, const Vector3& to)
    {
        RayInfo ray;
        ray.pos = from;
        ray.dir = (to - from).Normalized();
        ray.range = (to - from).Length();
        return ray;
    }
};

// RayResult (distance, hit, hitPos) is the framework's, shared with the mesh ray test.

struct BumpResult {
    Vector3 push;  // how far to move the sphere to get it out of the mesh
    bool hit = false;
};

// Everything that lives in a scene. Always created with std::make_shared: the scene's list
// owns objects, and objects refer to each other only through weak pointers.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject();
    virtual ~GameObject();

    // Reads the base keys. A null value changes nothing; otherwise each key is applied only
    // when present, and the transform is rebuilt from "Pos", "Rot" and "Scale" (a zero scale
    // component counts as 1).
    virtual void Deserialize(const Json& json);
    virtual void Update();
    virtual void Draw();
    virtual void DrawShadow();
    virtual void DrawEffect();
    virtual void Draw2D();
    virtual void Activate();
    virtual void OnDead();
    // One hit point per hit whatever the amount; at zero or below OnDead runs, then the
    // object is marked dead.
    virtual void Damage(int amount);
    virtual void SameElementHit();
    virtual void SetMatrix(const Matrix& matrix);
    virtual bool IsInArea(const Vector3& position);
    virtual void SpawnTwistEffect();
    virtual void SpawnParticles(int count);
    // The object's settings under the keys Deserialize reads, so that Deserialize of the result
    // gives the same settings back (the editor copies it as JSON). Derived classes add their
    // own keys to the base's result; Json::Number writes floats readably.
    virtual nlohmann::json Serialize() const;
    // The name of the object's own class ("Bullet", "Player"), as scene files and run traces
    // write it. Every class answers with its own name without writing anything for it.
    virtual std::string ClassName() const;

    // The enemy side: characters other than the player, and shields.
    bool IsEnemyOrShield() const;
    // Collision spheres touch (inclusive); an inactive object is never hit.
    bool HitCheckBySphere(const SphereInfo& sphere) const;
    // The ray against every mesh of the model; result is replaced by a nearer hit, so the
    // caller starts it at "nothing hit" and may test several objects in turn.
    bool HitCheckByRay(const RayInfo& ray, RayResult& result) const;
    // Pushes the sphere out of every mesh of the model in turn; the caller clears result.hit.
    bool HitCheckBySphereToMesh(const SphereInfo& sphere, BumpResult& result) const;

    std::shared_ptr<CameraComponent> cameraComponent;
    std::shared_ptr<InputComponent> inputComponent;
    std::shared_ptr<ModelComponent> modelComponent;
    Matrix worldMatrix;
    Matrix prevWorldMatrix;  // kept by objects that carry riders
    Vector3 collisionCenter;
    bool isAlive = true;
    bool isActive = true;
    uint32_t tag = 0;
    int32_t element = Element::Light;
    std::string name = "GameObject";
    float radius = 2.0f;
    float centerHeight = 0.0f;
    float speed = 0.0f;
    int32_t hp = 0;
    float particleSize = 2.0f;  // read and kept; nothing depends on it
    bool outlineDraw = false;
    std::string modelFileName;  // as last read, "" for none; kept for the editor's copy

protected:
    // The transform Serialize writes as "Pos", "Rot" and "Scale": the world matrix, unless the
    // class keeps its placement apart from where it is now (a travelling lift).
    virtual Matrix PlacedMatrix() const { return worldMatrix; }

private:
    // The placed boxes of the model's meshes, brought up to date by each sphere-to-mesh test.
    mutable ModelWorldBounds worldBounds;
};
