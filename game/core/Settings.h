#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The player's settings, kept between runs in settings.json in the settings folder:
//
//   {"mouseSensitivity": 1, "stickSensitivity": 1, "invertMouseY": false,
//    "invertStickY": false, "masterVolume": 1, "musicVolume": 1, "effectsVolume": 1,
//    "fullscreen": "ask", "windowWidth": 1280, "windowHeight": 720, "showFps": false,
//    "rumble": true, "quality": "auto"}
//
// Read once at start-up and written whenever a value changes. Values out of range are
// clamped, a key of the wrong kind reads as its default, and keys the game does not know are
// written back as they were. The file is replaced atomically (a temporary file in the same
// folder, flushed to disk, then renamed over it), so a failed write never destroys it. A file
// that is not a JSON object is renamed to settings.json.bad (or .bad.1, .bad.2 ... when that
// name is taken) and the defaults are used; a folder that cannot be written gives one
// warning and the game goes on with the values it has.
class Settings {
public:
    // Whether the game asks at start-up to run full screen, or what it does without asking.
    enum class Fullscreen { Ask, Yes, No };

    struct Values {
        float mouseSensitivity = 1.0f;  // times the mouse's own turn, kMinSensitivity..kMaxSensitivity
        float stickSensitivity = 1.0f;  // times the right stick's own turn, same range
        bool invertMouseY = false;
        bool invertStickY = false;
        float masterVolume = 1.0f;  // 0..1
        float musicVolume = 1.0f;
        float effectsVolume = 1.0f;
        Fullscreen fullscreen = Fullscreen::Ask;
        int windowWidth = 1280;  // the window's client size when not full screen
        int windowHeight = 720;
        bool showFps = false;
        bool rumble = true;  // the pad shakes when the player is hit, where it can
        // The graphics quality preset by name ("auto", "high", "medium" or "low").
        std::string quality = "auto";

        bool operator==(const Values& other) const;
        bool operator!=(const Values& other) const { return !(*this == other); }
    };

    static constexpr float kMinSensitivity = 0.25f;
    static constexpr float kMaxSensitivity = 4.0f;
    static constexpr int kMinWindowWidth = 640;
    static constexpr int kMinWindowHeight = 360;
    static constexpr int kMaxWindowSize = 16384;
    static constexpr const char* kFileName = "settings.json";

    // The game's settings. Until Load they are the defaults and nothing is written.
    static Settings& GetInstance();
    Settings() = default;

    // The folder settings live in: the one given on the command line, else the environment's
    // CORVANE_CONFIG_DIR, else $XDG_CONFIG_HOME/corvane (an absolute path only), else
    // $HOME/.config/corvane. Empty strings and null pointers count as not given; empty when
    // nothing is left.
    static std::string ChooseFolder(const std::string& option, const char* configDir, const char* xdgConfigHome,
                                    const char* home);

    // Reads FOLDER/settings.json and keeps FOLDER for later writes. A missing file gives the
    // defaults (the file is made at the first change). Messages go to standard error.
    void Load(const std::string& folder);
    // Back to the defaults, with no folder: nothing is read or written (a scripted run that
    // was given no settings folder plays the same on every machine).
    void UseDefaults();

    const Values& Get() const { return values; }
    // Takes the values, clamped; writes the file when they differ from the current ones.
    void Set(const Values& newValues);
    // Writes the file now. False (after the one warning of the run) when there is no folder
    // or the file cannot be written.
    bool Save();

    const std::string& Folder() const { return folder; }
    std::string FilePath() const { return folder.empty() ? std::string() : folder + "/" + kFileName; }

    // The values within their ranges and the quality a known name.
    static Values Clamped(Values values);
    // The values of an object's keys, each missing or unusable one left at its default.
    static Values FromJson(const nlohmann::json& object);
    // The object with the values' keys set (its other keys untouched).
    static void ToJson(const Values& values, nlohmann::json& object);

private:
    void Warn(const std::string& message);

    Values values;
    std::string folder;
    // The file as read, so that keys the game does not know are written back.
    nlohmann::json document = nlohmann::json::object();
    // The file exists but could not be read: it is never written over in this run.
    bool keepFile = false;
    bool warned = false;
};
