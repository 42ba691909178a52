/*
 * Holds the menus' look: three fonts loaded once from kFontPath, or ImGui's default font at the
 * same sizes when that file is absent. A Scope object pushes the colours, spacing and body font
 * for as long as it lives. Helpers draw headings, centred text, and lines of text straight onto
 * the background over the game's picture.
 */
#include "game/ui/UiStyle.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>

namespace {

// Light: pale gold and warm yellow; Dark: violet and magenta; the ground near-black violet.
const ImVec4 kPaleGold(1.00f, 0.93f, 0.68f, 1.0f);
const ImVec4 kGold(1.00f, 0.74f, 0.26f, 1.0f);
const ImVec4 kAmber(0.55f, 0.32f, 0.06f, 1.0f);
const ImVec4 kMagenta(0.80f, 0.14f, 0.78f, 1.0f);
const ImVec4 kViolet(0.30f, 0.05f, 0.50f, 1.0f);
const ImVec4 kDeepViolet(0.16f, 0.04f, 0.26f, 1.0f);
const ImVec4 kGround(0.05f, 0.02f, 0.08f, 0.94f);
const ImVec4 kText(1.00f, 0.97f, 0.92f, 1.0f);
const ImVec4 kTextDim(0.70f, 0.64f, 0.76f, 1.0f);

constexpr float kSizes[] = {28.0f, 48.0f, 22.0f};  // Body, Heading, Hint
// Null until LoadFonts fills them, so Scope, CentredText and DrawFrameText test for null.
ImFont* fonts[3] = {};

// Indexes kSizes and fonts by the enum's underlying value.
int Index(UiStyle::Size size)
{
    return static_cast<int>(size);
}

}  // namespace

void UiStyle::LoadFonts(ImGuiIO& io)
{
    // Opened only to test that the font exists, so a missing file falls back to the default font
    // instead of reaching AddFontFromFileTTF.
    std::FILE* file = std::fopen(kFontPath, "rb");
    const bool found = file != nullptr;
    if (file != nullptr) {
        std::fclose(file);
    } else {
        std::fprintf(stderr, "corvane: the font \"%s\" is missing; the menus use ImGui's own font\n", kFontPath);
    }
    for (int i = 0; i < 3; ++i) {
        if (found) {
            fonts[i] = io.Fonts->AddFontFromFileTTF(kFontPath, kSizes[i]);
        } else {
            ImFontConfig config;
            config.SizePixels = kSizes[i];
            // ImGui's built-in font drawn at the requested pixel size.
            fonts[i] = io.Fonts->AddFontDefault(&config);
        }
    }
}

ImFont* UiStyle::Font(Size size)
{
    return fonts[Index(size)];
}

float UiStyle::FontSize(Size size)
{
    return kSizes[Index(size)];
}

UiStyle::Scope::Scope()
{
    ImGui::PushStyleColor(ImGuiCol_WindowBg, kGround);
    ImGui::PushStyleColor(ImGuiCol_Border, kAmber);
    ImGui::PushStyleColor(ImGuiCol_Text, kText);
    ImGui::PushStyleColor(ImGuiCol_TextDisabled, kTextDim);
    ImGui::PushStyleColor(ImGuiCol_Button, kDeepViolet);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, kViolet);
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, kMagenta);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, kDeepViolet);
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, kViolet);
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, kViolet);
    ImGui::PushStyleColor(ImGuiCol_SliderGrab, kGold);
    ImGui::PushStyleColor(ImGuiCol_SliderGrabActive, kPaleGold);
    ImGui::PushStyleColor(ImGuiCol_CheckMark, kGold);
    ImGui::PushStyleColor(ImGuiCol_Header, kViolet);
    ImGui::PushStyleColor(ImGuiCol_HeaderHovered, kViolet);
    ImGui::PushStyleColor(ImGuiCol_HeaderActive, kMagenta);
    ImGui::PushStyleColor(ImGuiCol_Separator, kAmber);
    ImGui::PushStyleColor(ImGuiCol_NavHighlight, kGold);
    ImGui::PushStyleColor(ImGuiCol_PopupBg, kGround);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 6.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 2.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(36.0f, 28.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 4.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(14.0f, 8.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(16.0f, 12.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, 18.0f);
    // fontPushed records the push so the destructor pops only what was pushed.
    if (ImFont* font = Font(Size::Body)) {
        ImGui::PushFont(font);
        fontPushed = true;
    }
}

UiStyle::Scope::~Scope()
{
    if (fontPushed) {
        ImGui::PopFont();
    }
    // These counts must match the constructor: 7 style variables and 19 colours.
    ImGui::PopStyleVar(7);
    ImGui::PopStyleColor(19);
}

void UiStyle::DimFrame()
{
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    // Black at alpha 150 over the whole display, drawn on the background list so it lies under
    // every window.
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0.0f, 0.0f), size, IM_COL32(0, 0, 0, 150));
}

namespace {

// A line of text in the hint font with a dark shadow, over the game's picture. where.x and
// where.y are 0..1: the left, centre or right of the frame and its top, middle or bottom.
void DrawFrameText(const char* text, ImVec2 where)
{
    constexpr float kMargin = 18.0f;
    // Falls back to ImGui's current font and size when the hint font is not loaded.
    ImFont* font =
        UiStyle::Font(UiStyle::Size::Hint) != nullptr ? UiStyle::Font(UiStyle::Size::Hint) : ImGui::GetFont();
    const float size =
        UiStyle::Font(UiStyle::Size::Hint) != nullptr ? UiStyle::FontSize(UiStyle::Size::Hint) : ImGui::GetFontSize();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // Measured without wrapping (wrap width 0), with the display's width as the limit.
    const ImVec2 extent = font->CalcTextSizeA(size, display.x, 0.0f, text);
    // Example: on a 1920 x 1080 display, a 200 x 22 hint at (0.5, 1) lands at x 18 + (1920 - 200 -
    // 36) * 0.5 = 860 and y 18 + (1080 - 22 - 36) = 1040.
    const ImVec2 at(kMargin + (display.x - extent.x - 2.0f * kMargin) * where.x,
                    kMargin + (display.y - extent.y - 2.0f * kMargin) * where.y);
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    // The shadow sits 2 pixels right and down and is drawn first so the gold text covers it.
    list->AddText(font, size, ImVec2(at.x + 2.0f, at.y + 2.0f), IM_COL32(10, 4, 16, 220), text);
    list->AddText(font, size, at, ImGui::ColorConvertFloat4ToU32(kPaleGold), text);
}

}  // namespace

void UiStyle::DrawHint(const char* text)
{
    DrawFrameText(text, ImVec2(0.5f, 1.0f));
}

void UiStyle::DrawFrameRate(int framesPerSecond)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%d FPS", framesPerSecond);
    DrawFrameText(text, ImVec2(1.0f, 0.0f));
}

void UiStyle::Heading(const char* text)
{
    ImGui::PushStyleColor(ImGuiCol_Text, kGold);
    CentredText(text, Size::Heading);
    ImGui::PopStyleColor();
}

void UiStyle::CentredText(const char* text, Size size)
{
    ImFont* font = Font(size);
    if (font != nullptr) {
        ImGui::PushFont(font);
    }
    const float width = ImGui::CalcTextSize(text).x;
    const float available = ImGui::GetContentRegionAvail().x;
    // Text wider than the space is left-aligned rather than pushed left.
    if (available > width) {
        ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (available - width) * 0.5f);
    }
    ImGui::TextUnformatted(text);
    if (font != nullptr) {
        ImGui::PopFont();
    }
}

void UiStyle::FocusLastItem()
{
    const ImGuiID item = ImGui::GetItemID();
    // 0 means no item was submitted to take the focus; nothing changes.
    if (item == 0) {
        return;
    }
    // SetFocusID from imgui_internal moves keyboard and pad focus to the item in the current
    // window.
    ImGui::SetFocusID(item, ImGui::GetCurrentWindow());
    // Shows the navigation highlight at once, even if the mouse was used last.
    GImGui->NavDisableHighlight = false;
}
