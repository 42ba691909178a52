/*
 * Runs the asset generator once per test process into a temporary folder, and offers helpers to
 * launch it, make folders, list files and read their bytes. MakeTempFolder records each folder it
 * makes in a function-local list and registers an exit handler on its first call, so every folder
 * it made is removed when the program exits. GeneratedData and GeneratedDataStatus share one
 * static result from RunOnce, so whichever is called first triggers the single run and later calls
 * reuse it.
 */
#include "GeneratedData.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::string>& FoldersToRemove()
{
    static std::vector<std::string> folders;
    return folders;
}

void RemoveFolders()
{
    std::error_code ec;
    for (const std::string& folder : FoldersToRemove())
        fs::remove_all(folder, ec);
}

}  // namespace

std::string MakeTempFolder(const std::string& label)
{
    static int counter = 0;
    // The list only grows, so it is empty just on the first call and the exit handler is
    // registered once.
    if (FoldersToRemove().empty())
        std::atexit(RemoveFolders);
    fs::path folder = fs::temp_directory_path() /
                      ("corvane_assetgen_" + label + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    std::error_code ec;
    // Clears any leftover folder with the same process id and counter; errors from both calls are
    // swallowed through ec.
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    FoldersToRemove().push_back(folder.string());
    return folder.string();
}

int RunAssetgen(const std::string& arguments)
{
    std::string command = std::string("\"") + ASSETGEN_EXE + "\" " + arguments + " > /dev/null 2>&1";
    int status = std::system(command.c_str());
    // std::system returns -1 when it cannot run the command; otherwise WEXITSTATUS takes the exit
    // code from the raw status, so a raw 256 becomes 1.
    return status == -1 ? -1 : WEXITSTATUS(status);
}

namespace {

struct Generated {
    std::string folder;
    int status = -1;
};

const Generated& RunOnce()
{
    static Generated generated = [] {
        Generated g;
        g.folder = MakeTempFolder("data");
        g.status = RunAssetgen("\"" + g.folder + "\"");
        return g;
    }();
    return generated;
}

}  // namespace

const std::string& GeneratedData()
{
    return RunOnce().folder;
}

int GeneratedDataStatus()
{
    return RunOnce().status;
}

std::string BuiltData()
{
    return std::string(CORVANE_SOURCE_DIR) + "/Data";
}

std::vector<std::string> ListFiles(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    // A missing folder sets ec and yields the end iterator, so the result is an empty list.
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_regular_file())
            files.push_back(fs::relative(it->path(), folder).generic_string());
    }
    // Sorting makes listings of two folders comparable whatever order the directory walk returned.
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
