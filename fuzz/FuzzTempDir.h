#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A private folder under /tmp for the files a fuzz target hands to loaders that read from
// disk. Made once per process and removed when the process ends.
const std::string& FuzzTempDir();

// Writes the bytes to the file, replacing what was there. False when it cannot.
bool FuzzWriteFile(const std::string& path, const uint8_t* data, size_t size);
