#pragma once

#include <SDL_messagebox.h>

#include <functional>
#include <string>

// Message boxes: the start-up Yes/No question and error boxes.
//
// A box blocks until someone clicks it, which never happens on a virtual display. Setting
// the environment variable CORVANE_NO_MESSAGE_BOX=1, or answering the question in advance
// (the --windowed and --fullscreen options), makes every box answer without being shown.
// Error texts always go to standard error as well.
class RyMessageBox {
public:
    // Shows a box, fills the clicked button's id and returns SDL_ShowMessageBox's result.
    using ShowFunction = std::function<int(const SDL_MessageBoxData& data, int& buttonId)>;

    // Yes/No question with No as the default button (Return and Escape pick No). True only
    // when Yes was clicked: No, closing the box and a failure to show it all answer false.
    static bool AskYesNo(SDL_Window* parent, const std::string& caption, const std::string& text);
    // Error box with an OK button; the text also goes to standard error.
    static void ShowError(SDL_Window* parent, const std::string& caption, const std::string& text);

    // Answers the question without showing anything, and stops showing error boxes.
    static void SetPresetAnswer(bool yes);
    static void ClearPresetAnswer();

    // Replaces SDL_ShowMessageBox (an empty function restores it). A replacement is called
    // even under CORVANE_NO_MESSAGE_BOX, but not when the answer is preset.
    static void SetShowFunction(ShowFunction function);

    // Button ids of the question.
    static constexpr int kYesButton = 1;
    static constexpr int kNoButton = 0;
};
