/*
 * Keeps the player's settings in memory and in a JSON file in the settings folder, doing the file
 * work with POSIX calls. Load resets to the defaults, keeps the folder and reads the file through
 * the Json wrapper into both the raw document and the clamped Values. Set clamps and, on a change,
 * calls Save, which merges the values into the kept document and replaces the file by way of a
 * temporary file and a rename. The keepFile flag, set when a file exists but cannot be read or
 * moved aside, stops every later Save. The warned flag limits Warn to one message between resets.
 */
#include "game/core/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "game/core/Json.h"

namespace {

// The only quality names Clamped accepts; any other string becomes "auto".
const char* const kQualityNames[] = {"auto", "high", "medium", "low"};

// Ask, and any value outside the three cases, falls through to "ask", which FromJson reads back as
// the default Ask.
const char* FullscreenName(Settings::Fullscreen choice)
{
    switch (choice) {
    case Settings::Fullscreen::Yes: return "yes";
    case Settings::Fullscreen::No: return "no";
    case Settings::Fullscreen::Ask: break;
    }
    return "ask";
}

// A null pointer and an empty string both count as not given, for the values ChooseFolder
// receives.
bool Given(const char* text)
{
    return text != nullptr && text[0] != '\0';
}

bool Exists(const std::string& path)
{
    struct stat info {};
    // lstat rather than stat, so a dangling symbolic link still counts as taken and FreeBadName
    // never picks a name that a link already occupies.
    return lstat(path.c_str(), &info) == 0;
}

// Creates the folder and any missing parent, new ones readable by the user alone (as the
// desktop's configuration folders are). False with errno set when one cannot be made.
bool MakeFolders(const std::string& path)
{
    struct stat info {};
    // stat follows links; an existing path is accepted only when it is a directory, and anything
    // else fails with ENOTDIR.
    if (stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            return true;
        }
        errno = ENOTDIR;
        return false;
    }
    const size_t slash = path.find_last_of('/');
    // The part before the last slash is made first, recursively; slash > 0 stops at the root, so
    // "/a/b" makes "/a" and then "/a/b", and a name without a slash makes only itself.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash))) {
        return false;
    }
    // EEXIST counts as success, covering a folder that appeared between the stat above and this
    // mkdir.
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    // write may take only part of the text, so the loop resumes at the offset reached; EINTR
    // retries, and any other error returns false with errno left for the caller.
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

// A name beside the file that holds nothing yet: PATH.bad, else PATH.bad.1, PATH.bad.2 ...
std::string FreeBadName(const std::string& path)
{
    std::string name = path + ".bad";
    // With PATH.bad and PATH.bad.1 both taken, the loop tries .bad.1 and then .bad.2, and returns
    // the latter.
    for (int i = 1; Exists(name); ++i) {
        name = path + ".bad." + std::to_string(i);
    }
    return name;
}

}  // namespace

bool Settings::Values::operator==(const Values& other) const
{
    // Every field is compared exactly, floats included, so Set saves on any change, however small.
    return mouseSensitivity == other.mouseSensitivity && stickSensitivity == other.stickSensitivity &&
           invertMouseY == other.invertMouseY && invertStickY == other.invertStickY &&
           masterVolume == other.masterVolume && musicVolume == other.musicVolume &&
           effectsVolume == other.effectsVolume && fullscreen == other.fullscreen && windowWidth == other.windowWidth &&
           windowHeight == other.windowHeight && showFps == other.showFps && rumble == other.rumble &&
           quality == other.quality;
}

Settings& Settings::GetInstance()
{
    static Settings instance;
    return instance;
}

std::string Settings::ChooseFolder(const std::string& option, const char* configDir, const char* xdgConfigHome,
                                   const char* home)
{
    // The first source given wins: an option of "/tmp/x" is returned unchanged even when all three
    // other values are set.
    if (!option.empty()) {
        return option;
    }
    if (Given(configDir)) {
        return configDir;
    }
    // The base directory rules ignore a relative XDG_CONFIG_HOME.
    if (Given(xdgConfigHome) && xdgConfigHome[0] == '/') {
        return std::string(xdgConfigHome) + "/corvane";
    }
    if (Given(home)) {
        return std::string(home) + "/.config/corvane";
    }
    // An empty folder means Load keeps the defaults and Save never writes.
    return std::string();
}

Settings::Values Settings::Clamped(Values v)
{
    // Values outside the range are pulled to the nearest bound: a mouse sensitivity of 10 becomes
    // 4, and a width of 100 becomes 640.
    v.mouseSensitivity = std::clamp(v.mouseSensitivity, kMinSensitivity, kMaxSensitivity);
    v.stickSensitivity = std::clamp(v.stickSensitivity, kMinSensitivity, kMaxSensitivity);
    v.masterVolume = std::clamp(v.masterVolume, 0.0f, 1.0f);
    v.musicVolume = std::clamp(v.musicVolume, 0.0f, 1.0f);
    v.effectsVolume = std::clamp(v.effectsVolume, 0.0f, 1.0f);
    v.windowWidth = std::clamp(v.windowWidth, kMinWindowWidth, kMaxWindowSize);
    v.windowHeight = std::clamp(v.windowHeight, kMinWindowHeight, kMaxWindowSize);
    // The comparison is exact and case-sensitive, so "High" becomes "auto".
    if (std::find(std::begin(kQualityNames), std::end(kQualityNames), v.quality) == std::end(kQualityNames)) {
        v.quality = "auto";
    }
    return v;
}

Settings::Values Settings::FromJson(const nlohmann::json& object)
{
    Values v;
    // A non-object gives the plain defaults; otherwise only keys whose JSON type fits overwrite a
    // default.
    if (!object.is_object()) {
        return v;
    }
    // The object is copied into the game's Json wrapper so that its typed accessors can test and
    // read each key.
    const Json json{nlohmann::json(object)};
    auto readFloat = [&json](const char* key, float& value) {
        if (json[key].IsNumber()) {
            value = static_cast<float>(json[key].NumberValue());
        }
    };
    auto readInt = [&json](const char* key, int& value) {
        if (json[key].IsNumber()) {
            value = json[key].IntValue();
        }
    };
    auto readBool = [&json](const char* key, bool& value) {
        if (json[key].IsBool()) {
            value = json[key].BoolValue();
        }
    };
    readFloat("mouseSensitivity", v.mouseSensitivity);
    readFloat("stickSensitivity", v.stickSensitivity);
    readBool("invertMouseY", v.invertMouseY);
    readBool("invertStickY", v.invertStickY);
    readFloat("masterVolume", v.masterVolume);
    readFloat("musicVolume", v.musicVolume);
    readFloat("effectsVolume", v.effectsVolume);
    const std::string fullscreen = json["fullscreen"].StringValue();
    // Only "yes" and "no" change the default Ask.
    if (fullscreen == "yes") {
        v.fullscreen = Fullscreen::Yes;
    } else if (fullscreen == "no") {
        v.fullscreen = Fullscreen::No;
    }
    readInt("windowWidth", v.windowWidth);
    readInt("windowHeight", v.windowHeight);
    readBool("showFps", v.showFps);
    readBool("rumble", v.rumble);
    if (json["quality"].IsString()) {
        v.quality = json["quality"].StringValue();
    }
    // Clamping comes last, so a file holding 9 for mouseSensitivity loads as 4.
    return Clamped(v);
}

void Settings::ToJson(const Values& v, nlohmann::json& object)
{
    // A non-object document is replaced by an empty object first; after that only the thirteen
    // keys of Values are overwritten, and any other key stays as it was read.
    if (!object.is_object()) {
        object = nlohmann::json::object();
    }
    object["mouseSensitivity"] = Json::Number(v.mouseSensitivity);
    object["stickSensitivity"] = Json::Number(v.stickSensitivity);
    object["invertMouseY"] = v.invertMouseY;
    object["invertStickY"] = v.invertStickY;
    object["masterVolume"] = Json::Number(v.masterVolume);
    object["musicVolume"] = Json::Number(v.musicVolume);
    object["effectsVolume"] = Json::Number(v.effectsVolume);
    object["fullscreen"] = FullscreenName(v.fullscreen);
    object["windowWidth"] = v.windowWidth;
    object["windowHeight"] = v.windowHeight;
    object["showFps"] = v.showFps;
    object["rumble"] = v.rumble;
    object["quality"] = v.quality;
}

void Settings::UseDefaults()
{
    // The document and both flags are cleared too, so the next Load keeps nothing from an earlier
    // file.
    values = Values();
    folder.clear();
    document = nlohmann::json::object();
    keepFile = false;
    warned = false;
}

void Settings::Load(const std::string& newFolder)
{
    // Resetting first means every early return below leaves the defaults, an empty document and
    // cleared flags.
    UseDefaults();
    folder = newFolder;
    if (folder.empty()) {
        return;
    }
    const std::string path = FilePath();
    struct stat info {};
    // A missing file, or a missing folder on the way (ENOTDIR), is not an error. Any other stat
    // failure falls through, fails the regular-file test and is treated as unreadable.
    if (stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        return;  // made at the first change
    }
    std::ifstream file;
    // Only regular files are opened; a folder or device at this path ends in the unreadable
    // branch.
    if (S_ISREG(info.st_mode)) {
        file.open(path, std::ios::binary);
    }
    if (!file.is_open()) {
        // There but not ours to read (permissions, a folder of that name): left alone.
        keepFile = true;
        Warn("cannot read \"" + path + "\"; the default settings are used and the file is left as it is");
        return;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // bad() marks a read error during the copy; that text is not parsed, and a default Json takes
    // its place.
    const bool readFailed = file.bad();
    file.close();
    const Json parsed = readFailed ? Json() : Json::Parse(text.str());
    // A file that is not an object is moved aside so that the next Save can write a fresh one; if
    // the rename fails, keepFile blocks saving so the file is never overwritten.
    if (!parsed.IsObject()) {
        const std::string badPath = FreeBadName(path);
        if (std::rename(path.c_str(), badPath.c_str()) == 0) {
            std::fprintf(stderr,
                         "corvane: \"%s\" is not a valid settings file; it was renamed to \"%s\" and the default "
                         "settings are used\n",
                         path.c_str(), badPath.c_str());
        } else {
            keepFile = true;
            std::fprintf(stderr,
                         "corvane: \"%s\" is not a valid settings file and could not be renamed (%s); the default "
                         "settings are used and the file is left as it is\n",
                         path.c_str(), std::strerror(errno));
        }
        return;
    }
    // The whole parsed document is kept so that unknown keys survive the next Save.
    document = parsed.Raw();
    values = FromJson(document);
}

void Settings::Set(const Values& newValues)
{
    // Comparing after clamping means a request that clamps to the current values writes nothing.
    const Values clamped = Clamped(newValues);
    if (clamped == values) {
        return;
    }
    values = clamped;
    Save();
}

bool Settings::Save()
{
    if (folder.empty()) {
        return false;
    }
    const std::string path = FilePath();
    // This check comes before the folder is made, so a file that could not be read is never
    // replaced.
    if (keepFile) {
        Warn("the settings are not saved: \"" + path + "\" could not be read and is left as it is");
        return false;
    }
    if (!MakeFolders(folder)) {
        Warn("cannot save the settings: the folder \"" + folder + "\" cannot be made (" + std::strerror(errno) +
             "); they are kept for this run only");
        return false;
    }
    ToJson(values, document);
    // The replace handler turns invalid UTF-8 in kept strings into the replacement character
    // rather than throwing; the text is indented by two spaces and ends with a newline.
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    // Written beside the file and renamed over it: the old file stays whole until the new
    // one is complete on disk.
    std::string temporary = folder + "/." + kFileName + ".XXXXXX";
    // mkstemp fills in the six X's and creates the file exclusively, readable by the owner alone;
    // the leading dot keeps it out of a plain listing.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        Warn("cannot save the settings in \"" + folder + "\" (" + std::strerror(errno) +
             "); they are kept for this run only");
        return false;
    }
    const bool written = WriteAll(fd, text) && fsync(fd) == 0;
    // errno is captured before close can change it, so a write or sync failure is reported with
    // its own cause.
    const int writeError = errno;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = !written ? writeError : errno;
        // Any failure removes the temporary file, so the folder is left without stray copies.
        unlink(temporary.c_str());
        Warn("cannot save the settings in \"" + folder + "\" (" + std::strerror(error) +
             "); they are kept for this run only");
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // A failure to open or sync the folder is ignored, because the new file is already in place.
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
    return true;
}

void Settings::Warn(const std::string& message)
{
    // Only the first warning since the last Load or UseDefaults is printed; later failures stay
    // silent.
    if (warned) {
        return;
    }
    warned = true;
    std::fprintf(stderr, "corvane: %s\n", message.c_str());
}
