/*
 * Tests GameWindow against a real SDL window, with the editor UI's SDL2 back end attached, by
 * pushing made-up SDL events and reading what one ProcessMessage pump does with them. Each pump
 * resets the wheel value and then keeps only the last event with whole vertical notches, at 120
 * per notch and negated when the event is flipped. The pump returns false on a quit request and
 * leaves later events queued. Closing this window hides it, clears the handle and makes the next
 * pump return false. Key events end up in the shared RyKeyState table.
 */
#include <gtest/gtest.h>

#include <vector>

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "app/GameWindow.h"
#include "framework/platform/RyKeyCodes.h"
#include "framework/platform/RyKeyState.h"

namespace {
// A real window on the virtual display, with the editor UI's SDL back end listening as in
// the game, so that the back end's "event used" answers are in play.
class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_TRUE(window.Create(1280, 720, "Corvane", "Window")) << SDL_GetError();
        ImGui::CreateContext();
        ImGui_ImplSDL2_InitForOpenGL(window.GetHwnd(), nullptr);
        // Let the window settle so that its own start-up events are out of the way.
        while (window.ProcessMessage() == false) {
        }
        // RyKeyState is a singleton shared by every test, so key state from earlier tests or from
        // the start-up pumps is cleared here.
        RyKeyState::GetInstance().Reset();
    }
    // Runs in reverse order of SetUp: the back end goes before its ImGui context, and the window
    // goes before SDL's video subsystem.
    void TearDown() override
    {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        window.Release();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A plain wheel reports whole notches, so preciseY is just y.
    void PushWheel(int y, bool flipped) { PushScroll(0, y, static_cast<float>(y), flipped); }
    // A wheel event as a tilting wheel (x) or a touchpad (a fraction of a notch in preciseY,
    // whole notches in y) reports it.
    void PushScroll(int x, int y, float preciseY, bool flipped = false)
    {
        // Zero-filling leaves every field not set below at 0, for example x on a plain wheel.
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        // The ID sends the event to this window. PushClose relies on the same check to tell
        // windows apart.
        event.wheel.windowID = SDL_GetWindowID(window.GetHwnd());
        event.wheel.x = x;
        event.wheel.y = y;
        event.wheel.preciseX = static_cast<float>(x);
        event.wheel.preciseY = preciseY;
        event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        // SDL_PushEvent returns 1 when the event is queued and 0 when a filter drops it, so only 1
        // counts.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void PushQuit()
    {
        SDL_Event event{};
        event.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    void PushClose(SDL_Window* target)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        event.window.windowID = SDL_GetWindowID(target);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    GameWindow window;
};
}  // namespace

TEST_F(GameWindowTest, ClientAreaIs1280x720AndThePlayerMayResizeIt)
{
    SDL_Window* handle = window.GetHwnd();
    ASSERT_NE(handle, nullptr);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(handle, &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_STREQ(SDL_GetWindowTitle(handle), "Corvane");
    const Uint32 flags = SDL_GetWindowFlags(handle);
    EXPECT_NE(flags & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_NE(flags & SDL_WINDOW_OPENGL, 0u);
    // Asks for less than the minimum; SDL clamps the size to at least 640 x 360.
    SDL_SetWindowSize(handle, 100, 100);
    SDL_GetWindowSize(handle, &w, &h);
    EXPECT_GE(w, 640) << "not below the smallest window";
    EXPECT_GE(h, 360);
    // The window stores a pointer to itself on the SDL window under this key.
    EXPECT_EQ(SDL_GetWindowData(handle, "GameWindowInstance"), &window);
}

TEST_F(GameWindowTest, OnlyTheLastWheelEventOfAPumpCounts)
{
    PushWheel(1, false);
    PushWheel(-1, false);
    EXPECT_TRUE(window.ProcessMessage());
    // Two events of +1 and -1 notch give -120, not their sum of 0.
    EXPECT_EQ(window.GetMouseWheelValue(), -120);  // the last one, not the sum

    EXPECT_TRUE(window.ProcessMessage());
    EXPECT_EQ(window.GetMouseWheelValue(), 0);  // a pump without wheel events

    PushWheel(1, true);  // "natural" scrolling reports the other way round
    EXPECT_TRUE(window.ProcessMessage());
    // A flipped +1 notch reads as -120.
    EXPECT_EQ(window.GetMouseWheelValue(), -120);

    PushWheel(-2, true);
    PushWheel(2, false);
    EXPECT_TRUE(window.ProcessMessage());
    // The flipped -2 is overwritten by the plain +2, giving 240.
    EXPECT_EQ(window.GetMouseWheelValue(), 240);
}

// Events with y of 0, such as tilts or touchpad strokes short of a notch, neither count nor
// overwrite an earlier notch. A diagonal stroke counts by its y.
TEST_F(GameWindowTest, OnlyWheelEventsWithWholeVerticalNotchesCount)
{
    struct Scroll {
        int x;
        int y;
        float preciseY;
    };
    struct Case {
        const char* what;
        std::vector<Scroll> events;
        int value;
    };
    const Case cases[] = {
        {"a notch, then a sideways tilt", {{0, 1, 1.0f}, {1, 0, 0.0f}}, 120},
        {"a notch, then a touchpad stroke short of a notch", {{0, -1, -1.0f}, {0, 0, 0.3f}}, -120},
        {"a tilt, then a notch", {{-1, 0, 0.0f}, {0, 1, 1.0f}}, 120},
        {"a diagonal stroke", {{1, -1, -1.0f}}, -120},
        {"only a tilt", {{1, 0, 0.0f}}, 0},
        {"only touchpad strokes short of a notch", {{0, 0, 0.4f}, {0, 0, -0.2f}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Scroll& scroll : c.events) {
            PushScroll(scroll.x, scroll.y, scroll.preciseY);
        }
        EXPECT_TRUE(window.ProcessMessage());
        EXPECT_EQ(window.GetMouseWheelValue(), c.value);
    }
}

TEST_F(GameWindowTest, QuitRequestEndsThePumpAndLeavesLaterEventsQueued)
{
    PushQuit();
    PushWheel(1, false);
    // The pump stops at the quit request, so the wheel event stays queued and the value stays 0.
    EXPECT_FALSE(window.ProcessMessage());
    EXPECT_EQ(window.GetMouseWheelValue(), 0);
    EXPECT_NE(window.GetHwnd(), nullptr);  // a quit request alone does not close the window

    EXPECT_TRUE(window.ProcessMessage());
    EXPECT_EQ(window.GetMouseWheelValue(), 120);
}

TEST_F(GameWindowTest, ClosingTheWindowClearsTheHandleAndEndsTheNextPump)
{
    SDL_Window* handle = window.GetHwnd();
    PushClose(handle);
    PushWheel(1, false);
    window.ProcessMessage();
    EXPECT_EQ(window.GetHwnd(), nullptr);
    // The window is hidden, not destroyed, so the old handle can still be queried.
    EXPECT_NE(SDL_GetWindowFlags(handle) & SDL_WINDOW_HIDDEN, 0u);
    EXPECT_EQ(window.GetMouseWheelValue(), 120);  // the rest of the pump still ran

    EXPECT_FALSE(window.ProcessMessage());
    // Release is called twice to show that a second call does nothing.
    window.Release();
    window.Release();
    EXPECT_EQ(window.GetHwnd(), nullptr);
}

TEST_F(GameWindowTest, CloseOfAnotherWindowIsNotOurs)
{
    SDL_Window* other = SDL_CreateWindow("other", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(other, nullptr);
    PushClose(other);
    EXPECT_TRUE(window.ProcessMessage());
    EXPECT_NE(window.GetHwnd(), nullptr);
    SDL_DestroyWindow(other);
}

TEST_F(GameWindowTest, KeyEventsReachTheKeyTable)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(window.GetHwnd());
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    event.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    EXPECT_TRUE(window.ProcessMessage());
    // A key-down in the same pump reads as both held and newly pressed.
    EXPECT_EQ(RyGetAsyncKeyState(RyKey::Escape), RyKey::DownBit | RyKey::PressedBit);

    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    EXPECT_TRUE(window.ProcessMessage());
    EXPECT_EQ(RyGetAsyncKeyState(RyKey::Escape), 0);
}

// There is no fixture here, so SDL is never started and no window is created.
TEST(GameWindow, ReleaseWithoutAWindowIsHarmless)
{
    GameWindow window;
    window.Release();
    EXPECT_EQ(window.GetHwnd(), nullptr);
    EXPECT_EQ(window.GetMouseWheelValue(), 0);
}
