/*
 * Steps the scene singleton and queries its object list for the scene suites.
 */
#include "tests/support/SceneTest.h"

namespace support {

void StepScene(int frames)
{
    for (int i = 0; i < frames; ++i) {
        SceneManager::GetInstance().Update();
    }
}

int SceneTest::StepUntil(const std::function<bool()>& done, int limit)
{
    // Frames are counted from 1: done after the first update returns 1. A limit of 0 or less
    // returns -1 without updating.
    for (int frame = 1; frame <= limit; ++frame) {
        Scene().Update();
        if (done()) {
            return frame;
        }
    }
    return -1;
}

bool SceneTest::InScene(const GameObject* object)
{
    // Matches by address against the current list, so an object an update removed is no longer
    // found.
    for (const auto& live : Scene().GetObjectList()) {
        if (live.get() == object) {
            return true;
        }
    }
    return false;
}

}  // namespace support
