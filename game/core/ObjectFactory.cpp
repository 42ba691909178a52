#include "game/core/ObjectFactory.h"

#include "game/core/GameObject.h"

std::shared_ptr<GameObject> ObjectFactory::CreateObject(const std::string& className)
{
    // The names are tried in this order: "GameObject", "Player", "WalkEnemy", "FlyEnemy",
    // "ShieldEnemy", "Boss1st", "Boss2nd", "Boss3rd", "Lift", "Cannon", "SpinCannon",
    // "ElementFloor", "SkySphere", "FloatingBox", "TitleGameProcess", "ActionGameProcess".
    // Each class joins the list here when it is written; until then its name is unknown and
    // its entries are skipped.
    if (className == "GameObject") {
        return std::make_shared<GameObject>();
    }
    return nullptr;
}
