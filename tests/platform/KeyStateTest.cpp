/*
 * Feeds hand-built SDL key and mouse events to RyKeyState and reads back per-code words in which
 * DownBit tracks whether a key is held and PressedBit latches a press until the next Query clears
 * it. Left and right Shift or Control also drive a shared code, mouse buttons take their held
 * state from a button mask, and codes with no mapping or outside 0 to 255 read zero. The static
 * scancode and button mappings are checked on their own.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "framework/platform/RyKeyCodes.h"
#include "framework/platform/RyKeyState.h"

namespace {
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, bool repeat = false)
{
    // Zeroing the event leaves every field the handler does not need at zero.
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    // A non-zero repeat marks an auto-repeat, which must not set the latch again.
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    return event;
}

// Button events only move the latch; the held state comes from SetMouseButtons.
SDL_Event ButtonEvent(Uint32 type, Uint8 button)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

class KeyStateTest : public ::testing::Test {
protected:
    // Reset before each test so no down bit or latch carries over.
    void SetUp() override { keys.Reset(); }
    RyKeyState keys;
};
}  // namespace

TEST_F(KeyStateTest, HeldKeyReadsDownAndItsPressOnlyOnce)
{
    keys.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    // The first read after the press sees both bits; reading clears the latch and keeps the down
    // bit.
    EXPECT_EQ(keys.Query('W'), RyKey::DownBit | RyKey::PressedBit);
    EXPECT_EQ(keys.Query('W'), RyKey::DownBit);                     // the first reader cleared the latch
    keys.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, true));  // key repeat is no new press
    EXPECT_EQ(keys.Query('W'), RyKey::DownBit);
    keys.HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W));
    // Release clears the down bit and the latch was already read, so the word is zero.
    EXPECT_EQ(keys.Query('W'), 0);
}

// A tap that starts and ends between two frames: the most-significant-bit reading misses it,
// the any-non-zero reading sees it exactly once.
TEST_F(KeyStateTest, TapBetweenTwoQueriesIsSeenOnceByTheLatch)
{
    keys.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    keys.HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
    const unsigned short first = keys.Query(RyKey::Space);
    EXPECT_EQ(first & RyKey::DownBit, 0);
    EXPECT_NE(first, 0);
    EXPECT_EQ(keys.Query(RyKey::Space), 0);
    // Other keys keep their own latches.
    keys.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_C));
    keys.HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_C));
    EXPECT_EQ(keys.Query(RyKey::Space), 0);
    // The tap on C set only its own latch, so C reads the latch with no down bit.
    EXPECT_EQ(keys.Query('C'), RyKey::PressedBit);
}

TEST_F(KeyStateTest, EitherShiftOrControlKeyCountsForTheSharedCode)
{
    keys.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT));
    // Shift stays down while either side is held, and clears only when both are up.
    keys.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT));
    keys.HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_LSHIFT));
    EXPECT_TRUE(keys.Query(RyKey::Shift) & RyKey::DownBit);  // right shift still held
    keys.HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_RSHIFT));
    EXPECT_EQ(keys.Query(RyKey::Shift), 0);

    keys.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RCTRL));
    // Right control sets the shared Control code and RControl, each with its own latch, and leaves
    // LControl at zero.
    EXPECT_EQ(keys.Query(RyKey::Control), RyKey::DownBit | RyKey::PressedBit);
    EXPECT_EQ(keys.Query(RyKey::RControl), RyKey::DownBit | RyKey::PressedBit);
    EXPECT_EQ(keys.Query(RyKey::LControl), 0);
}

TEST_F(KeyStateTest, MouseButtonsTakeDownFromTheMaskAndLatchFromEvents)
{
    keys.SetMouseButtons(SDL_BUTTON_LMASK | SDL_BUTTON_MMASK);
    // The mask gives the down bit without a latch, since no press event arrived.
    EXPECT_EQ(keys.Query(RyKey::LButton), RyKey::DownBit);
    EXPECT_EQ(keys.Query(RyKey::MButton), RyKey::DownBit);
    EXPECT_EQ(keys.Query(RyKey::RButton), 0);

    // A right click that went down and up within one frame.
    keys.HandleEvent(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
    keys.HandleEvent(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT));
    // The mask is cleared after the click, so RButton shows only the latch from the events, and
    // only once.
    keys.SetMouseButtons(0);
    EXPECT_EQ(keys.Query(RyKey::RButton), RyKey::PressedBit);
    EXPECT_EQ(keys.Query(RyKey::RButton), 0);
    EXPECT_EQ(keys.Query(RyKey::LButton), 0);
}

TEST_F(KeyStateTest, UnmappedKeysAndCodesOutOfRangeReadZero)
{
    // Keypad 5 and button 9 have no virtual key, so all 256 codes must stay zero.
    keys.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_5));
    keys.HandleEvent(ButtonEvent(SDL_MOUSEBUTTONDOWN, 9));
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(keys.Query(code), 0) << "code " << code;
    }
    // Codes below zero or past 255 also read zero.
    EXPECT_EQ(keys.Query(-1), 0);
    EXPECT_EQ(keys.Query(256), 0);
    EXPECT_EQ(keys.Query(100000), 0);
}

TEST(KeyCodes, LettersDigitsAndGameKeysMapToTheirVirtualKeys)
{
    struct Case {
        SDL_Scancode scancode;
        int virtualKey;
    };
    // The F keys map to consecutive codes, so F12 is expected at F1 + 11.
    const Case cases[] = {
        {SDL_SCANCODE_W, 'W'},
        {SDL_SCANCODE_A, 'A'},
        {SDL_SCANCODE_S, 'S'},
        {SDL_SCANCODE_D, 'D'},
        {SDL_SCANCODE_C, 'C'},
        {SDL_SCANCODE_Z, 'Z'},
        {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_1, '1'},
        {SDL_SCANCODE_9, '9'},
        {SDL_SCANCODE_SPACE, RyKey::Space},
        {SDL_SCANCODE_ESCAPE, RyKey::Escape},
        {SDL_SCANCODE_F1, RyKey::F1},
        {SDL_SCANCODE_F12, RyKey::F1 + 11},
        {SDL_SCANCODE_DELETE, RyKey::Delete},
    };
    for (const Case& c : cases) {
        // SDL_GetScancodeName puts the key's name in the failure message.
        EXPECT_EQ(RyKeyState::VirtualKeyFromScancode(c.scancode), c.virtualKey) << SDL_GetScancodeName(c.scancode);
    }
    EXPECT_EQ(RyKeyState::VirtualKeyFromMouseButton(SDL_BUTTON_LEFT), RyKey::LButton);
    EXPECT_EQ(RyKeyState::VirtualKeyFromMouseButton(SDL_BUTTON_RIGHT), RyKey::RButton);
    EXPECT_EQ(RyKeyState::VirtualKeyFromMouseButton(SDL_BUTTON_MIDDLE), RyKey::MButton);
}
