#include "game/core/ObjectFactory.h"

#include "game/bosses/Boss1st.h"
#include "game/bosses/Boss2nd.h"
#include "game/bosses/Boss3rd.h"
#include "game/characters/Player.h"
#include "game/core/GameObject.h"
#include "game/enemies/FlyEnemy.h"
#include "game/enemies/ShieldEnemy.h"
#include "game/enemies/WalkEnemy.h"
#include "game/process/ActionGameProcess.h"
#include "game/process/TitleGameProcess.h"
#include "game/stage/Cannon.h"
#include "game/stage/ElementFloor.h"
#include "game/stage/FloatingBox.h"
#include "game/stage/Lift.h"
#include "game/stage/SpinCannon.h"
#include "game/stage/SkySphere.h"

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
    if (className == "Player") {
        return std::make_shared<Player>();
    }
    if (className == "WalkEnemy") {
        return std::make_shared<WalkEnemy>();
    }
    if (className == "FlyEnemy") {
        return std::make_shared<FlyEnemy>();
    }
    if (className == "ShieldEnemy") {
        return std::make_shared<ShieldEnemy>();
    }
    if (className == "Boss1st") {
        return std::make_shared<Boss1st>();
    }
    if (className == "Boss2nd") {
        return std::make_shared<Boss2nd>();
    }
    if (className == "Boss3rd") {
        return std::make_shared<Boss3rd>();
    }
    if (className == "Lift") {
        return std::make_shared<Lift>();
    }
    if (className == "Cannon") {
        return std::make_shared<Cannon>();
    }
    if (className == "SpinCannon") {
        return std::make_shared<SpinCannon>();
    }
    if (className == "ElementFloor") {
        return std::make_shared<ElementFloor>();
    }
    if (className == "SkySphere") {
        return std::make_shared<SkySphere>();
    }
    if (className == "FloatingBox") {
        return std::make_shared<FloatingBox>();
    }
    if (className == "TitleGameProcess") {
        return std::make_shared<TitleGameProcess>();
    }
    if (className == "ActionGameProcess") {
        return std::make_shared<ActionGameProcess>();
    }
    return nullptr;
}
