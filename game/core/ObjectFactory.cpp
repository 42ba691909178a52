/*
 * Builds scene objects from a class-name string by a linear search of a fixed table of name and
 * factory-function pairs. CreateObject returns a fresh object for the first exact match, or null
 * for a name that is not in the table. ClassNames reports the same names in the same order.
 */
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

namespace {

struct ClassEntry {
    const char* name;
    // A plain function pointer, so every row is a constant with no captured state.
    std::shared_ptr<GameObject> (*make)();
};

// One instance per listed class; the returned shared_ptr<T> converts to shared_ptr<GameObject>.
template <class T>
std::shared_ptr<GameObject> Make()
{
    return std::make_shared<T>();
}

// Each class joins the table when it is written; until then its name is unknown and its
// entries are skipped.
const ClassEntry kClasses[] = {
    {"GameObject", &Make<GameObject>},
    {"Player", &Make<Player>},
    {"WalkEnemy", &Make<WalkEnemy>},
    {"FlyEnemy", &Make<FlyEnemy>},
    {"ShieldEnemy", &Make<ShieldEnemy>},
    {"Boss1st", &Make<Boss1st>},
    {"Boss2nd", &Make<Boss2nd>},
    {"Boss3rd", &Make<Boss3rd>},
    {"Lift", &Make<Lift>},
    {"Cannon", &Make<Cannon>},
    {"SpinCannon", &Make<SpinCannon>},
    {"ElementFloor", &Make<ElementFloor>},
    {"SkySphere", &Make<SkySphere>},
    {"FloatingBox", &Make<FloatingBox>},
    {"TitleGameProcess", &Make<TitleGameProcess>},
    {"ActionGameProcess", &Make<ActionGameProcess>},
};

}  // namespace

std::shared_ptr<GameObject> ObjectFactory::CreateObject(const std::string& className)
{
    // The first match wins, so if a name were listed twice, only its first row would ever be used.
    for (const ClassEntry& entry : kClasses) {
        // Compares by content and case: "player" does not match "Player".
        if (className == entry.name) {
            return entry.make();
        }
    }
    // Callers must check for null.
    return nullptr;
}

std::vector<std::string> ObjectFactory::ClassNames()
{
    std::vector<std::string> names;
    for (const ClassEntry& entry : kClasses) {
        names.push_back(entry.name);
    }
    return names;
}
