#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "game/core/GameObject.h"
#include "game/core/SceneManager.h"

namespace support {

// Runs the scene's update (removal of the dead included) for the given number of frames.
void StepScene(int frames = 1);

// Base of the suites that build a scene by hand and step it: what they ask of the scene.
class SceneTest : public ::testing::Test {
protected:
    static SceneManager& Scene() { return SceneManager::GetInstance(); }
    static void Step(int frames = 1) { StepScene(frames); }
    // Steps until done() holds after a frame; the number of frames, or -1 after limit frames.
    static int StepUntil(const std::function<bool()>& done, int limit);

    template <class T>
    static std::vector<std::shared_ptr<T>> ObjectsOf()
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& object : Scene().GetObjectList()) {
            if (auto typed = std::dynamic_pointer_cast<T>(object)) {
                found.push_back(typed);
            }
        }
        return found;
    }
    static bool InScene(const GameObject* object);
};

}  // namespace support
