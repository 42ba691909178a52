#pragma once

#include <memory>
#include <vector>

#include "framework/graphics/RyModel.h"

class GameObject;

// Draws its owner's model in the lit, outline and shadow passes. Keeps its own copy of the
// model's node list so that an animated owner can pose it without touching the shared model.
class ModelComponent {
public:
    explicit ModelComponent(GameObject* owner);

    // Keeps the model and copies its node list; null leaves the component drawing nothing.
    void SetModel(std::shared_ptr<RyModel> model);
    const std::shared_ptr<RyModel>& GetModel() const { return model; }
    const std::vector<RyModelNode>& GetNodes() const { return nodes; }
    std::vector<RyModelNode>& GetNodes() { return nodes; }

    // The lit pass, and the outline in the element's colour when the owner asks for one.
    void Draw();
    // The outline pass alone, in the given colour (the editor's selection).
    void DrawOutline(const Vector3& color);
    void DrawShadow();

    bool GetEnable() const { return enable; }
    void SetEnable(bool value) { enable = value; }
    float GetDissolveThreshold() const { return dissolveThreshold; }
    void SetDissolveThreshold(float value) { dissolveThreshold = value; }
    bool GetRedFlash() const { return redFlash; }
    void SetRedFlash(bool value) { redFlash = value; }
    GameObject* GetOwner() const { return owner; }

private:
    // The outline pass with the colour already set.
    void DrawOutlineHull();

    bool enable = true;
    std::vector<RyModelNode> nodes;
    std::shared_ptr<RyModel> model;
    float dissolveThreshold = 0.0f;  // 0 = fully visible
    bool redFlash = false;           // paints the model opaque red (hit flash)
    GameObject* owner = nullptr;
};
