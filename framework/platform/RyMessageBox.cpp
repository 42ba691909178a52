/*
 * Shows message boxes through SDL or through a replacement function, and decides before each box
 * whether to show it at all. A preset answer wins over everything. A replacement function is
 * called even when the environment suppresses boxes. Otherwise, an environment variable that is
 * set, non-empty and not "0" suppresses them.
 */
#include "framework/platform/RyMessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
bool hasPresetAnswer = false;
bool presetAnswer = false;
RyMessageBox::ShowFunction showFunction;

bool EnvironmentSuppressesBoxes()
{
    // e.g. "1" or "yes" suppress boxes; unset, "" or "0" do not.
    const char* value = std::getenv("CORVANE_NO_MESSAGE_BOX");
    return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

// Whether a box (real or replaced) is to be called at all.
bool ShouldShow()
{
    if (hasPresetAnswer) {
        return false;
    }
    // AskYesNo returns the preset answer before getting here, so this check is what keeps
    // ShowError silent when an answer is preset.
    return showFunction || !EnvironmentSuppressesBoxes();
}

int Show(const SDL_MessageBoxData& data, int& buttonId)
{
    if (showFunction) {
        return showFunction(data, buttonId);
    }
    return SDL_ShowMessageBox(&data, &buttonId);
}
}  // namespace

bool RyMessageBox::AskYesNo(SDL_Window* parent, const std::string& caption, const std::string& text)
{
    if (hasPresetAnswer) {
        return presetAnswer;
    }
    if (!ShouldShow()) {
        return false;  // the default button
    }
    const SDL_MessageBoxButtonData buttons[] = {
        {0, kYesButton, "はい"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNoButton, "いいえ"},
    };
    // Zero-initialised so that fields not set below, such as the colour scheme, stay null.
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = parent;
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = 2;
    data.buttons = buttons;
    int buttonId = -1;
    const int result = Show(data, buttonId);
    // Closing the box gives id -1 and a failure returns < 0: only a real Yes counts.
    return result == 0 && buttonId == kYesButton;
}

void RyMessageBox::ShowError(SDL_Window* parent, const std::string& caption, const std::string& text)
{
    // Written before the show decision, so the text reaches standard error even when no box
    // appears.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    if (!ShouldShow()) {
        return;
    }
    const SDL_MessageBoxButtonData button = {
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_ERROR;
    data.window = parent;
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = 1;
    data.buttons = &button;
    int buttonId = -1;
    Show(data, buttonId);
}

void RyMessageBox::SetPresetAnswer(bool yes)
{
    hasPresetAnswer = true;
    presetAnswer = yes;
}

void RyMessageBox::ClearPresetAnswer()
{
    hasPresetAnswer = false;
}

void RyMessageBox::SetShowFunction(ShowFunction function)
{
    // An empty function tests false in ShouldShow and Show, which brings back SDL_ShowMessageBox
    // and the environment check.
    showFunction = std::move(function);
}
