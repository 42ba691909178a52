/*
 * Builds, once at construction, the ordered list of folders to try for the game's data, then
 * checks them in that order. A --data folder, else the CORVANE_DATA value, becomes the only entry.
 * Otherwise the program's cleaned folder comes first, then each parent up to the source folder
 * when the program lies inside it, then the installed folder relative to the program. Find returns
 * the first entry that has a Data subfolder, and NotFoundMessage lists every entry with its
 * origin.
 */
#include "app/DataFolderSearch.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// The path without a trailing separator, with symbolic links resolved as far as it exists.
fs::path Clean(const std::string& folder)
{
    std::error_code ignored;
    // On failure weakly_canonical reports through the error code and yields an empty path, so the
    // plain lexical form is used instead.
    fs::path path = fs::weakly_canonical(fs::path(folder), ignored);
    if (path.empty()) {
        path = fs::path(folder).lexically_normal();
    }
    // A trailing separator leaves an empty filename: "/a/b/" becomes "/a/b", while "/" stays as it
    // is.
    if (path.filename().empty() && path.has_parent_path() && path != path.root_path()) {
        path = path.parent_path();
    }
    return path;
}

// Whether `inner` is `outer` or lies below it.
bool IsWithin(const fs::path& inner, const fs::path& outer)
{
    // Compares whole path components, so "/src/build" lies within "/src" but "/srcx" does not.
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}
}  // namespace

DataFolderSearch::DataFolderSearch(const std::string& option, const std::string& environment,
                                   const std::string& executableFolder, const std::string& sourceFolder,
                                   const std::string& installedRelative)
{
    if (!option.empty()) {
        places.push_back({option, "--data"});
        return;
    }
    if (!environment.empty()) {
        places.push_back({environment, "CORVANE_DATA"});
        return;
    }
    if (executableFolder.empty()) {
        return;
    }
    const fs::path program = Clean(executableFolder);
    places.push_back({program.string(), "the program's folder"});
    const fs::path source = Clean(sourceFolder);
    if (!sourceFolder.empty() && IsWithin(program, source)) {
        // Ends because IsWithin made source a prefix of program: "/src/build/bin" under "/src"
        // adds "/src/build", then "/src".
        for (fs::path folder = program; folder != source;) {
            folder = folder.parent_path();
            places.push_back({folder.string(), "above the program's folder, up to its source tree"});
        }
    }
    // A relative part such as "../share" is folded in by lexically_normal.
    places.push_back({(program / installedRelative).lexically_normal().string(), "the installed data"});
}

std::string DataFolderSearch::Find() const
{
    for (const Place& place : places) {
        std::error_code ignored;
        if (fs::is_directory(fs::path(place.folder) / "Data", ignored)) {
            return place.folder;
        }
    }
    return "";
}

std::string DataFolderSearch::NotFoundMessage() const
{
    std::string message = "cannot find the game's data, a folder holding Data/. Looked in:\n";
    if (places.empty()) {
        message += "  (the program cannot tell which folder it is in)\n";
    }
    for (const Place& place : places) {
        message += "  " + place.folder + "  (" + place.origin + ")\n";
    }
    message += "Name the folder that holds Data/ with --data DIR or in the environment variable CORVANE_DATA.\n";
    return message;
}
