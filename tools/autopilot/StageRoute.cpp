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
        // Up the hall round its middle cover, through the gallery's Light lane and past its
        // east cover, up the stair over the Dark floor, across the court between its covers,
        // through the passage and over the charging floor, past the pack hall's cover, round
        // the cloister's west and north sides, up the lift, over the crossing's Dark floor
        // between its covers, between the colonnade's pillars, round the terrace's cover,
        // through the gate.
        route.points = {Walk(0.0f, 30.0f),
                        Walk(0.0f, 60.0f),
                        Walk(0.0f, 82.0f),
                        Walk(4.5f, 92.0f),
                        Walk(2.0f, 104.0f),
                        Walk(0.0f, 118.0f),
                        Walk(3.0f, 134.0f),
                        Walk(11.0f, 148.0f),
                        Walk(11.0f, 158.0f),
                        Walk(11.0f, 170.0f),
                        Walk(11.0f, 186.0f),
                        Walk(10.0f, 196.0f),
                        Walk(2.0f, 210.0f),
                        Walk(-9.0f, 232.0f),
                        Walk(-9.0f, 244.0f),
                        Walk(-9.0f, 256.0f),
                        Walk(-9.0f, 266.0f),
                        Walk(-14.0f, 288.0f),
                        Walk(-15.0f, 306.0f),
                        Walk(-18.0f, 346.0f),
                        Walk(18.0f, 346.0f),
                        Walk(18.0f, 368.0f),
                        Lift(18.0f, 374.0f, "LiftTower"),
                        Walk(18.0f, 380.0f),
                        Walk(8.0f, 392.0f),
                        Walk(6.0f, 404.0f),
                        Walk(0.0f, 414.0f),
                        Walk(0.0f, 462.0f),
                        Walk(4.0f, 478.0f),
                        Walk(4.0f, 492.0f),
                        Walk(0.0f, 500.0f),
                        Walk(0.0f, 514.0f),
                        Walk(0.0f, 520.0f)};
        route.arenaX = 0.0f;
        route.arenaZ = 546.0f;
        route.arenaHalfSize = 29.0f;
    } else if (EndsWith(scenePath, "/Stage2.json")) {
        // Two jumps across gaps, round the isle cover and the spinning cannon, up on the first
        // lift, across on the second, from stone to stone over the flier gallery, up on the
        // third lift, along the cannon walk, a jump to the spin garden and over its west
        // Light floor, up on the fourth lift, round the isle's cover, over two more stones and
        // between the last isle's cannons to the bridge.
        route.points = {Walk(0.0f, 18.0f),
                        Jump(0.0f, 23.2f),
                        Walk(0.0f, 33.0f),
                        Walk(4.0f, 44.0f),
                        Walk(0.0f, 54.0f),
                        Jump(0.0f, 59.2f),
                        Walk(0.0f, 70.0f),
                        Walk(5.0f, 80.0f),
                        Walk(5.0f, 91.0f),
                        Walk(0.0f, 94.0f),
                        Lift(0.0f, 98.0f, "LiftUp"),
                        Walk(0.0f, 104.0f),
                        Walk(0.0f, 127.0f),
                        Lift(0.0f, 132.0f, "LiftAcross"),
                        Walk(0.0f, 154.0f),
                        Walk(0.0f, 160.0f),
                        Jump(0.0f, 165.2f),
                        Jump(0.0f, 179.2f),
                        Jump(0.0f, 193.2f),
                        Jump(0.0f, 207.2f),
                        Walk(0.0f, 222.0f),
                        Walk(0.0f, 248.0f),
                        Lift(0.0f, 252.0f, "LiftHigh"),
                        Walk(0.0f, 258.0f),
                        Walk(0.0f, 280.0f),
                        Walk(0.0f, 330.0f),
                        Walk(0.0f, 354.0f),
                        Jump(0.0f, 359.2f),
                        Walk(-8.0f, 376.0f),
                        Walk(-8.0f, 392.0f),
                        Walk(0.0f, 398.0f),
                        Lift(0.0f, 403.0f, "LiftTop"),
                        Walk(0.0f, 409.0f),
                        Walk(4.0f, 414.0f),
                        Walk(4.0f, 424.0f),
                        Walk(0.0f, 427.0f),
                        Jump(0.0f, 430.2f),
                        Jump(0.0f, 444.2f),
                        Jump(0.0f, 458.2f),
                        Walk(0.0f, 470.0f),
                        Walk(0.0f, 492.0f),
                        Walk(3.5f, 498.0f),
                        Walk(0.0f, 516.0f),
                        Walk(0.0f, 528.0f)};
        route.arenaX = 0.0f;
        route.arenaZ = 552.0f;
        route.arenaHalfSize = 26.0f;
    } else if (EndsWith(scenePath, "/Stage3.json")) {
        // Through the gaps in the yard's walls, between the element floors, up the ramp, past
        // the covers and round the spinning cannon, a jump to the second walkway, round its
        // cover, up on the lift, between the cannons, along the causeway's safe lanes (west,
        // across, east), round the shield hall's cover, up the lift shaft, round the upper
        // walk's cover, a jump into the bastion and over its Dark floor, up on the third lift,
        // round the high walk's cover, along the gauntlet, through the last gate and over the
        // bridge.
        route.points = {Walk(6.0f, -70.0f),  Walk(6.0f, -56.0f),  Walk(0.0f, -30.0f),
                        Walk(0.0f, -10.0f),  Walk(0.0f, 20.0f),   Walk(0.0f, 42.0f),
                        Walk(0.0f, 62.0f),   Walk(-1.0f, 76.0f),  Walk(-3.5f, 84.0f),
                        Walk(-2.0f, 86.0f),  Jump(-1.0f, 89.2f),  Walk(0.0f, 99.0f),
                        Walk(4.0f, 108.5f),  Walk(0.0f, 126.0f),  Lift(0.0f, 132.0f, "LiftUp"),
                        Walk(0.0f, 138.0f),  Walk(0.0f, 156.0f),  Walk(-6.0f, 164.0f),
                        Walk(-6.0f, 212.0f), Walk(0.0f, 218.0f),  Walk(6.0f, 224.0f),
                        Walk(6.0f, 272.0f),  Walk(6.0f, 286.0f),  Walk(6.0f, 296.0f),
                        Walk(0.0f, 316.0f),  Walk(0.0f, 332.0f),  Lift(0.0f, 338.0f, "LiftShaft"),
                        Walk(0.0f, 344.0f),  Walk(3.0f, 352.0f),  Walk(3.0f, 364.0f),
                        Jump(0.0f, 369.2f),  Walk(-9.0f, 390.0f), Walk(-9.0f, 402.0f),
                        Walk(-5.0f, 410.0f), Walk(0.0f, 416.0f),  Lift(0.0f, 421.0f, "LiftHigh"),
                        Walk(0.0f, 427.0f),  Walk(-3.0f, 436.0f), Walk(0.0f, 448.0f),
                        Walk(0.0f, 570.0f),  Walk(0.0f, 584.0f),  Walk(0.0f, 616.0f),
                        Walk(0.0f, 626.0f),  Walk(0.0f, 634.0f)};
        route.arenaX = 0.0f;
        route.arenaZ = 662.0f;
        route.arenaHalfSize = 30.0f;
    }
    return route;
}
