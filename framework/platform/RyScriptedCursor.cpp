/*
 * Keeps the scripted cursor in three file-level values: Start switches it on at a position, Move
 * and SetPosition change it, and Stop only clears the flag, so the last position is kept.
 */
#include "framework/platform/RyScriptedCursor.h"

namespace {
bool active = false;
int cursorX = 0;
int cursorY = 0;
}  // namespace

void RyScriptedCursor::Start(int x, int y)
{
    active = true;
    cursorX = x;
    cursorY = y;
}

void RyScriptedCursor::Stop()
{
    active = false;
}

bool RyScriptedCursor::IsActive()
{
    return active;
}

void RyScriptedCursor::GetPosition(int& x, int& y)
{
    x = cursorX;
    y = cursorY;
}

void RyScriptedCursor::SetPosition(int x, int y)
{
    cursorX = x;
    cursorY = y;
}

void RyScriptedCursor::Move(int dx, int dy)
{
    cursorX += dx;
    cursorY += dy;
}
