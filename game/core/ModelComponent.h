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

    void Draw();
    void DrawShadow();

    bool GetEnable() const { return enable; }
    void SetEnable(bool value) { enable = value; }
    float GetDissolveThreshold() const { return dissolveThreshold; }
    void SetDissolveThreshold(float value) { dissolveThreshold = value; }
    bool GetRedFlash() const { return redFlash; }
    void SetRedFlash(bool value) { redFlash = value; }
    GameObject* GetOwner() const { return owner; }

private:
    bool enable = true;
    std::vector<RyModelNode> nodes;
    std::shared_ptr<RyModel> model;
    float dissolveThreshold = 0.0f;  // 0 = fully visible
    bool redFlash = false;           // paints the model opaque red (hit flash)
    GameObject* owner = nullptr;
};
