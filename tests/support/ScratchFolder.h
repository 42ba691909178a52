#pragma once

#include <string>

namespace support {

// A temporary folder under /tmp, removed with everything in it when the object goes. The
// resource cache lives for the whole test program, so every test gets fresh file paths from
// a folder of its own.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "/" + name; }
    // Writes the bytes and returns the file's path.
    std::string Write(const std::string& name, const std::string& text) const;

private:
    std::string path;
};

}  // namespace support
