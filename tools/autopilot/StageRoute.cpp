#include "StageRoute.h"

namespace {

RoutePoint Walk(float x, float z)
{
    return RoutePoint{RoutePoint::Kind::Walk, x, z, ""};
}

RoutePoint Jump(float x, float z)
{
    return RoutePoint{RoutePoint::Kind::Jump, x, z, ""};
}

RoutePoint Lift(float x, float z, const char* name)
{
    return RoutePoint{RoutePoint::Kind::Lift, x, z, name};
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

StageRoute StageRoute::ForScene(const std::string& scenePath)
{
    StageRoute route;
    if (EndsWith(scenePath, "/Stage1.json")) {
        // Past the element floors of the plaza on the centre line, along the east side of the
        // corridor (clear of the cannon lane and the covers), round the terrace cover, through
        // the gate.
        route.points = {Walk(0.0f, 30.0f),  Walk(3.0f, 60.0f),  Walk(4.0f, 100.0f),
                        Walk(4.0f, 140.0f), Walk(0.0f, 152.0f), Walk(0.0f, 170.0f)};
        route.arenaX = 0.0f;
        route.arenaZ = 196.0f;
        route.arenaHalfSize = 29.0f;
    } else if (EndsWith(scenePath, "/Stage2.json")) {
        // Two jumps across gaps, round the island cover and the spinning cannon, up on the first
        // lift, across on the second, a last jump onto the bridge.
        route.points = {Walk(0.0f, 18.0f),           Jump(0.0f, 23.2f),
                        Walk(0.0f, 33.0f),           Walk(4.0f, 44.0f),
                        Walk(0.0f, 54.0f),           Jump(0.0f, 59.2f),
                        Walk(0.0f, 70.0f),           Walk(5.0f, 80.0f),
                        Walk(5.0f, 91.0f),           Walk(0.0f, 94.0f),
                        Lift(0.0f, 98.0f, "LiftUp"), Walk(0.0f, 104.0f),
                        Walk(0.0f, 127.0f),          Lift(0.0f, 132.0f, "LiftAcross"),
                        Walk(0.0f, 154.0f),          Walk(0.0f, 160.0f),
                        Jump(0.0f, 165.2f),          Walk(0.0f, 175.0f),
                        Walk(0.0f, 184.0f)};
        route.arenaX = 0.0f;
        route.arenaZ = 208.0f;
        route.arenaHalfSize = 26.0f;
    } else if (EndsWith(scenePath, "/Stage3.json")) {
        // Between the element floors, up the ramp, past the covers and round the spinning
        // cannon, a jump to the second walkway, round its cover, up on the lift, between the
        // cannons and over the bridge.
        route.points = {Walk(0.0f, 20.0f),
                        Walk(0.0f, 42.0f),
                        Walk(0.0f, 62.0f),
                        Walk(-1.0f, 76.0f),
                        Walk(-3.5f, 84.0f),
                        Walk(-2.0f, 86.0f),
                        Jump(-1.0f, 89.2f),
                        Walk(0.0f, 99.0f),
                        Walk(4.0f, 108.5f),
                        Walk(0.0f, 126.0f),
                        Lift(0.0f, 132.0f, "LiftUp"),
                        Walk(0.0f, 138.0f),
                        Walk(0.0f, 158.0f),
                        Walk(0.0f, 172.0f),
                        Walk(0.0f, 182.0f)};
        route.arenaX = 0.0f;
        route.arenaZ = 208.0f;
        route.arenaHalfSize = 30.0f;
    }
    return route;
}
