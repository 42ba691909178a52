#pragma once

struct ImFont;
struct ImGuiIO;

// The look of the game's own screens (pause menu, options, controls), drawn with Dear ImGui
// over the 1280 x 720 frame: DejaVu Sans Bold, as the generated pictures' text, and the
// colours of the two elements (pale gold and violet) on a near-black ground. The editor's
// windows keep ImGui's own look: the style is pushed only around the game's screens.
class UiStyle {
public:
    enum class Size { Body, Heading, Hint };

    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Adds the font in every size to the atlas (before the renderer builds it). Without the
    // font file the default font stands in, scaled, and one line on standard error says so.
    static void LoadFonts(ImGuiIO& io);
    // The font of a size; null before LoadFonts (ImGui's current font is used then).
    static ImFont* Font(Size size);
    // The size of that font in pixels.
    static float FontSize(Size size);

    // Pushes the game's colours and spacing (and the body font) for the screens built
    // while it lives.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool fontPushed = false;
    };

    // Darkens the whole frame behind the game's windows.
    static void DimFrame();
    // A line of hint text centred at the bottom of the frame, over the game's picture.
    static void DrawHint(const char* text);
    // The frame rate in the top right corner of the frame.
    static void DrawFrameRate(int framesPerSecond);
    // Centred text in the heading font and the gold of the Light element.
    static void Heading(const char* text);
    // Text in a font, centred in the current window.
    static void CentredText(const char* text, Size size);
    // Gives the keyboard and pad focus to the item just built, highlighted, as when a screen
    // opens: Enter or A then chooses it, the arrows and the stick move on from it.
    static void FocusLastItem();
};
