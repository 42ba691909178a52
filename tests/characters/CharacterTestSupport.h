#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/math/Vector3.h"
#include "game/core/GameObject.h"
#include "game/core/InputComponent.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SceneTest.h"

using support::ScratchFolder;

struct TestBox {
    Vector3 center;
    Vector3 half;  // half extents
    std::string name = "Box";
};

// A glTF file with one node per box, each a closed box mesh at the node's origin, the node
// moved to the box's centre.
std::string WriteBoxModel(const ScratchFolder& folder, const std::string& name, const std::vector<TestBox>& boxes);

// Input the test sets directly; Update keeps whatever was set.
class ScriptedInput : public InputComponent {
public:
    explicit ScriptedInput(GameObject* owner) : InputComponent(owner) {}
    void Update() override {}
    void SetMove(float x, float y) { axes[0] = Vector2(x, y); }
    void SetMouse(float x, float y) { axes[1] = Vector2(x, y); }
    void SetButton(int index, int32_t state) { buttons[index] = state; }
    void SetWheel(float value) { wheel = value; }
};

// Fresh, empty scene and flags for every test.
void ResetScene();

// A StageObject (or other tagged) plain object with the given model at the given position.
std::shared_ptr<GameObject> AddBlock(const std::string& modelPath, const Vector3& position, uint32_t tag);

// Steps the scene's update n times.
inline void StepFrames(int n)
{
    support::StepScene(n);
}
