/*
 * Lists and checks data files on disk with std::filesystem, using error codes instead of
 * exceptions.
 */
#include "game/editor/DataFileList.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

std::vector<std::string> DataFileList::Under(const std::string& folder, const std::string& suffix)
{
    std::vector<std::string> files;
    std::error_code error;
    // The walk stops at the first error, a missing folder included, and returns what it found
    // until then, sorted.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) {
            continue;
        }
        // generic_string gives forward slashes on every platform, so the paths match and sort
        // alike.
        const std::string name = it->path().generic_string();
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            files.push_back(name);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool DataFileList::Exists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}
