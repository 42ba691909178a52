#include "app/ImGuiInput.h"

#include <imgui.h>

#include "framework/gpu/RyLetterbox.h"
#include "framework/platform/RyInputSnapshot.h"
#include "framework/platform/RyKeyCodes.h"
#include "framework/platform/RyPadCodes.h"

namespace {
// How far the left stick must lean to step the focus, as a D-pad press would (ImGui itself
// only scrolls with the stick).
constexpr float kStickStep = 0.5f;
}  // namespace

void ImGuiInput::BeforeBackend()
{
    // With gamepad navigation on, the back end opens device 0 itself every frame and reads it
    // behind the game's back (and a replay's).
    ImGui::GetIO().ConfigFlags &= ~ImGuiConfigFlags_NavEnableGamepad;
}

void ImGuiInput::AfterBackend(const RyInputSnapshot& input, bool menuOpen, bool replaying)
{
    ImGuiIO& io = ImGui::GetIO();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
    io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
    if (replaying) {
        io.DeltaTime = 1.0f / 60.0f;
    }
    for (float& value : io.NavInputs) {
        value = 0.0f;
    }
    if (!menuOpen) {
        return;
    }
    const float x = input.PadAxis(RyPad::LeftX);
    const float y = input.PadAxis(RyPad::LeftY);
    auto held = [&input](int key, int padButton, bool stick) {
        return input.HeldOrTapped(key) || input.PadHeldOrTapped(padButton) || stick ? 1.0f : 0.0f;
    };
    io.NavInputs[ImGuiNavInput_DpadUp] = held(RyKey::Up, RyPad::DpadUp, y <= -kStickStep);
    io.NavInputs[ImGuiNavInput_DpadDown] = held(RyKey::Down, RyPad::DpadDown, y >= kStickStep);
    io.NavInputs[ImGuiNavInput_DpadLeft] = held(RyKey::Left, RyPad::DpadLeft, x <= -kStickStep);
    io.NavInputs[ImGuiNavInput_DpadRight] = held(RyKey::Right, RyPad::DpadRight, x >= kStickStep);
    // Alt+Enter is the full-screen key, not a choice.
    const bool enter = input.HeldOrTapped(RyKey::Return) && !input.Held(RyKey::Menu);
    io.NavInputs[ImGuiNavInput_Activate] = enter || input.PadHeldOrTapped(RyPad::A) ? 1.0f : 0.0f;
}

void ImGuiInput::MapToFrame(const RyLetterbox& box, int frameWidth, int frameHeight)
{
    ImGuiIO& io = ImGui::GetIO();
    if (ImGui::IsMousePosValid(&io.MousePos)) {
        // The back end's framebuffer scale is drawable pixels per window point.
        float x = 0.0f;
        float y = 0.0f;
        box.ToFrame(io.MousePos.x * io.DisplayFramebufferScale.x, io.MousePos.y * io.DisplayFramebufferScale.y, x, y);
        io.MousePos = ImVec2(x, y);
    }
    io.DisplaySize = ImVec2(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    io.DisplayFramebufferScale = ImVec2(box.scale, box.scale);
}

bool ImGuiInput::PlaceDrawData(const RyLetterbox& box, int drawableWidth, int drawableHeight)
{
    ImDrawData* data = ImGui::GetDrawData();
    if (data == nullptr || box.scale <= 0.0f) {
        return false;
    }
    // The renderer projects DisplayPos .. DisplayPos + DisplaySize onto a viewport of
    // DisplaySize * FramebufferScale pixels, and scales clip rectangles the same way.
    data->DisplayPos = ImVec2(-static_cast<float>(box.x) / box.scale, -static_cast<float>(box.y) / box.scale);
    data->DisplaySize =
        ImVec2(static_cast<float>(drawableWidth) / box.scale, static_cast<float>(drawableHeight) / box.scale);
    data->FramebufferScale = ImVec2(box.scale, box.scale);
    return true;
}
