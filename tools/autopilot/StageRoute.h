#pragma once

#include <string>
#include <vector>

// The way through one stage for the autopilot, read off the stage layouts: points on the
// floor to walk to in order, the edges to jump from and the lifts to ride, and the arena where
// the boss is fought once the last point is reached.
struct RoutePoint {
    enum class Kind {
        Walk,  // walk until within reach of (x, z)
        Jump,  // walk to the take-off point (x, z), jump there and walk on to the next point
        Lift,  // walk onto the lift `liftName` at (x, z), stand until it has arrived, walk on
    };
    Kind kind = Kind::Walk;
    float x = 0.0f;
    float z = 0.0f;
    std::string liftName;
};

struct StageRoute {
    std::vector<RoutePoint> points;
    float arenaX = 0.0f;  // centre of the boss arena's floor
    float arenaZ = 0.0f;
    float arenaHalfSize = 0.0f;  // half the side of the square arena, inside its walls

    bool Empty() const { return points.empty(); }

    // The route of the stage whose scene file is `scenePath` ("Data/Json/Scene/Stage2.json"
    // and the like; the file name decides). Empty for a scene without one (the title).
    static StageRoute ForScene(const std::string& scenePath);
};
