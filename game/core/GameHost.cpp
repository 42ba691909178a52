#include "game/core/GameHost.h"

GameHost& GameHost::GetInstance()
{
    static GameHost instance;
    return instance;
}
