/*
 * Makes a unique directory with mkdtemp on construction and deletes it recursively on destruction.
 * Write puts files inside it.
 */
#include "tests/support/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace support {

ScratchFolder::ScratchFolder()
{
    // mkdtemp rewrites the X's in place, so the pattern must be a writable local array.
    char pattern[] = "/tmp/corvane-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path = made;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, ignored);
}

std::string ScratchFolder::Write(const std::string& name, const std::string& text) const
{
    const std::string file = File(name);
    std::ofstream out(file, std::ios::binary);
    // Binary mode and a sized write store every byte unchanged, zero bytes included, as the
    // floor's .bin needs.
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return file;
}

}  // namespace support
