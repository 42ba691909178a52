/*
 * Gives fuzz targets one temporary directory per process and writes byte buffers into it. The
 * directory is made on the first FuzzTempDir call and removed, with its contents, when the
 * function-local static is destroyed at normal exit.
 */
#include "fuzz/FuzzTempDir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

struct TempDir {
    std::string path;
    TempDir()
    {
        char pattern[] = "/tmp/corvane-fuzz-XXXXXX";
        // mkdtemp fills in the XXXXXX in place; without a directory no target can run, so the
        // process aborts.
        if (mkdtemp(pattern) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

const std::string& FuzzTempDir()
{
    static TempDir dir;
    return dir.path;
}

bool FuzzWriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // For zero bytes fwrite is skipped and the file is left empty; fclose runs either way, so the
    // handle is always closed.
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}
