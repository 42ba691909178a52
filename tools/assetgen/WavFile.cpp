/*
 * Builds the whole file in memory: a 44-byte RIFF/WAVE header, then the samples as 16-bit
 * little-endian integers. It then creates any missing parent folders and writes the bytes in a
 * single call.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {
void PutU32(std::vector<unsigned char>& out, uint32_t v)
{
    // Little-endian order, least significant byte first.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

void PutU16(std::vector<unsigned char>& out, uint16_t v)
{
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void PutTag(std::vector<unsigned char>& out, const char* tag)
{
    // Copies exactly four characters, without the terminator.
    out.insert(out.end(), tag, tag + 4);
}
}  // namespace

bool WriteWav16(const std::string& path, const std::vector<float>& samples, int sampleRate, int channels)
{
    if (sampleRate <= 0 || channels <= 0) {
        std::fprintf(stderr, "assetgen: bad wave format for %s\n", path.c_str());
        return false;
    }
    // Two bytes per sample; samples.size() already counts every channel.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size is the file size minus 8: the 36 header bytes after this field, plus the data.
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);
    PutU16(bytes, 1);  // PCM
    PutU16(bytes, static_cast<uint16_t>(channels));
    PutU32(bytes, static_cast<uint32_t>(sampleRate));
    // Byte rate; for example, 44100 Hz mono gives 88200 bytes per second.
    PutU32(bytes, static_cast<uint32_t>(sampleRate * channels * 2));
    PutU16(bytes, static_cast<uint16_t>(channels * 2));
    PutU16(bytes, 16);
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (float s : samples) {
        const float clipped = std::clamp(s, -1.0f, 1.0f);
        // Maps 1.0 to 32767 and -1.0 to -32767.
        const int v = static_cast<int>(std::lround(clipped * 32767.0f));
        // The cast through int16_t keeps the two's-complement bits, so -1 is written as 0xFFFF.
        PutU16(bytes, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }

    const std::filesystem::path file(path);
    std::error_code error;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (error || !out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
