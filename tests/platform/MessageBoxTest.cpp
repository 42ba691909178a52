/*
 * Checks RyMessageBox's yes/no and error boxes without opening a real window. Each test installs a
 * show function in place of the SDL call. That function receives the SDL_MessageBoxData the box
 * would be built from and writes back the chosen button id. The fixture's TearDown removes both
 * the show function and the preset answer, so neither carries into the next test. The tests cover
 * how a result and button id map to an answer, the buttons and defaults a question offers, the
 * preset answer and environment switch that bypass the show function, and the error box's icon and
 * single button.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "framework/platform/RyMessageBox.h"

namespace {
class MessageBoxTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The show function and preset answer are shared state. A lambda left installed would
        // still hold references to locals of a test that has already ended.
        RyMessageBox::SetShowFunction(nullptr);
        RyMessageBox::ClearPresetAnswer();
    }
};
}  // namespace

// SDL reports the clicked button through its id: Yes is 1, No 0, a closed box -1, and a box
// that could not be shown returns a negative result.
TEST_F(MessageBoxTest, OnlyAClickedYesAnswersYes)
{
    struct Case {
        int result;
        int buttonId;
        bool expected;
    };
    // Only result 0 together with kYesButton gives true. A negative result gives false even when
    // the id says Yes, and id -1 (closed) gives false on success too.
    const Case cases[] = {
        {0, RyMessageBox::kYesButton, true},
        {0, RyMessageBox::kNoButton, false},
        {0, -1, false},                         // closed without a choice
        {-1, RyMessageBox::kYesButton, false},  // failed; the id is not to be trusted
        {-2, -1, false},
    };
    for (const Case& c : cases) {
        int calls = 0;
        // Captures c and calls by reference. The calls count proves that AskYesNo asks the show
        // function exactly once per question.
        RyMessageBox::SetShowFunction([&](const SDL_MessageBoxData&, int& buttonId) {
            ++calls;
            buttonId = c.buttonId;
            return c.result;
        });
        EXPECT_EQ(RyMessageBox::AskYesNo(nullptr, "確認", "フルスクリーンにしますか？"), c.expected)
            << "result " << c.result << ", button " << c.buttonId;
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(MessageBoxTest, QuestionOffersYesAndNoWithNoAsTheDefault)
{
    SDL_MessageBoxData seen{};
    std::string title;
    std::string message;
    bool noIsDefault = false;
    bool yesIsDefault = true;
    RyMessageBox::SetShowFunction([&](const SDL_MessageBoxData& data, int& buttonId) {
        seen = data;
        title = data.title;
        message = data.message;
        for (int i = 0; i < data.numbuttons; ++i) {
            const SDL_MessageBoxButtonData& button = data.buttons[i];
            // No counts as default only when both Return and Escape select it, so either key
            // answers No.
            const bool isDefault = (button.flags & SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT) != 0 &&
                                   (button.flags & SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT) != 0;
            if (button.buttonid == RyMessageBox::kNoButton) {
                noIsDefault = isDefault;
            }
            if (button.buttonid == RyMessageBox::kYesButton) {
                // Yes must carry neither default flag. Because yesIsDefault starts at true and
                // noIsDefault at false, a missing button also fails the test.
                yesIsDefault = (button.flags & (SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT |
                                                SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT)) != 0;
            }
        }
        // Answer as a closed box so that AskYesNo returns without a choice.
        buttonId = -1;
        return 0;
    });
    RyMessageBox::AskYesNo(nullptr, "確認", "フルスクリーンにしますか？");
    EXPECT_EQ(seen.numbuttons, 2);
    EXPECT_EQ(title, "確認");
    EXPECT_EQ(message, "フルスクリーンにしますか？");
    EXPECT_TRUE(noIsDefault);
    EXPECT_FALSE(yesIsDefault);
}

TEST_F(MessageBoxTest, PresetAnswerIsGivenWithoutShowingAnything)
{
    int calls = 0;
    RyMessageBox::SetShowFunction([&](const SDL_MessageBoxData&, int& buttonId) {
        ++calls;
        buttonId = RyMessageBox::kNoButton;
        return 0;
    });
    // With a preset answer, AskYesNo returns that answer directly. calls stays 0 even though the
    // installed function would answer No.
    RyMessageBox::SetPresetAnswer(true);
    EXPECT_TRUE(RyMessageBox::AskYesNo(nullptr, "c", "t"));
    RyMessageBox::SetPresetAnswer(false);
    EXPECT_FALSE(RyMessageBox::AskYesNo(nullptr, "c", "t"));
    // With a preset answer set, ShowError shows no box but still prints its message to stderr.
    testing::internal::CaptureStderr();
    RyMessageBox::ShowError(nullptr, "エラー", "ウィンドウ作成に失敗");
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(calls, 0);
    EXPECT_NE(printed.find("ウィンドウ作成に失敗"), std::string::npos);
}

// Under the test runner no real box may appear: it would wait for a click forever.
TEST_F(MessageBoxTest, EnvironmentSwitchAnswersNoAndShowsNoErrorBox)
{
    // Keep the old value so it can be restored at the end; otherwise the switch would stay set for
    // later tests in this process.
    const char* previous = std::getenv("CORVANE_NO_MESSAGE_BOX");
    const std::string saved = previous != nullptr ? previous : "";
    setenv("CORVANE_NO_MESSAGE_BOX", "1", 1);
    // No show function is installed here, so only the switch keeps this call from opening a real
    // box.
    EXPECT_FALSE(RyMessageBox::AskYesNo(nullptr, "確認", "フルスクリーンにしますか？"));
    testing::internal::CaptureStderr();
    RyMessageBox::ShowError(nullptr, "Direct3D初期化失敗", "device text");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("device text"), std::string::npos);
    if (previous != nullptr) {
        setenv("CORVANE_NO_MESSAGE_BOX", saved.c_str(), 1);
    } else {
        unsetenv("CORVANE_NO_MESSAGE_BOX");
    }
}

TEST_F(MessageBoxTest, ErrorBoxHasAnOkButtonAndTheErrorIcon)
{
    Uint32 flags = 0;
    int buttons = 0;
    std::string title;
    RyMessageBox::SetShowFunction([&](const SDL_MessageBoxData& data, int& buttonId) {
        flags = data.flags;
        buttons = data.numbuttons;
        title = data.title;
        buttonId = 0;
        return 0;
    });
    testing::internal::CaptureStderr();
    RyMessageBox::ShowError(nullptr, "Direct3D初期化失敗", "text");
    testing::internal::GetCapturedStderr();
    // Only the error bit is checked; other flag bits may also be set.
    EXPECT_TRUE(flags & SDL_MESSAGEBOX_ERROR);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(title, "Direct3D初期化失敗");
}
