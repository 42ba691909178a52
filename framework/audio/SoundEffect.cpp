#include "framework/audio/SoundEffect.h"

#include "framework/audio/RyAudioSystem.h"

#include <AL/al.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
const uint16_t kFormatPcm = 1;
const uint16_t kFormatFloat = 3;
const uint16_t kFormatExtensible = 0xFFFE;

// The tail shared by every WAVE sub-format GUID; the first two bytes carry the format tag.
const uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

int16_t FloatToSample(float value)
{
    if (!(value == value))
        return 0;  // NaN
    if (value >= 1.0f)
        return 32767;
    if (value <= -1.0f)
        return -32767;
    return static_cast<int16_t>(std::lround(value * 32767.0f));
}
}  // namespace

SoundEffect::~SoundEffect()
{
    // A sound cached past the audio system's shut-down must not touch a closed device.
    if (buffer != 0 && engine == RyAudioSystem::CurrentEngine())
        alDeleteBuffers(1, &buffer);
}

bool SoundEffect::Load(const std::string& path)
{
    unsigned current = RyAudioSystem::CurrentEngine();
    if (current == 0 || buffer != 0)
        return false;

    Pcm pcm;
    if (!ReadWav(path, pcm))
        return false;

    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR)
        return false;
    ALenum format = pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(name, format, pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)),
                 pcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        return false;
    }
    buffer = name;
    engine = current;
    return true;
}

bool SoundEffect::ReadWav(const std::string& path, Pcm& out)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::vector<uint8_t> bytes;
    uint8_t block[65536];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof(block), file)) > 0)
        bytes.insert(bytes.end(), block, block + got);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return false;
    return ParseWav(bytes, out);
}

bool SoundEffect::ParseWav(const std::vector<uint8_t>& bytes, Pcm& out)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;

    // Chunks live inside the RIFF size; a file cut short ends the walk at its own end.
    size_t end = bytes.size();
    uint64_t riffEnd = 8ull + ReadU32(bytes.data() + 4);
    if (riffEnd < end)
        end = static_cast<size_t>(riffEnd);

    const uint8_t* fmt = nullptr;
    size_t fmtSize = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;

    // A RIFF size too small to hold "WAVE" leaves end before the first chunk.
    size_t pos = 12;
    while (pos <= end && end - pos >= 8) {
        const uint8_t* header = bytes.data() + pos;
        uint32_t size = ReadU32(header + 4);
        size_t body = pos + 8;
        if (size > end - body)
            return false;  // The chunk claims more bytes than the file holds.
        if (!fmt && std::memcmp(header, "fmt ", 4) == 0) {
            fmt = bytes.data() + body;
            fmtSize = size;
        } else if (!data && std::memcmp(header, "data", 4) == 0) {
            data = bytes.data() + body;
            dataSize = size;
        }
        // Chunks start on even offsets: an odd-sized chunk is followed by one pad byte.
        pos = body + size + (size & 1u);
        if (pos >= end)
            break;
    }
    if (!fmt || !data || fmtSize < 16)
        return false;

    uint16_t tag = ReadU16(fmt);
    uint16_t channels = ReadU16(fmt + 2);
    uint32_t sampleRate = ReadU32(fmt + 4);
    uint16_t blockAlign = ReadU16(fmt + 12);
    uint16_t bits = ReadU16(fmt + 14);
    if (tag == kFormatExtensible) {
        if (fmtSize < 40 || ReadU16(fmt + 16) < 22 ||
            std::memcmp(fmt + 26, kSubFormatTail, sizeof(kSubFormatTail)) != 0)
            return false;
        tag = ReadU16(fmt + 24);
    }

    bool pcm8 = tag == kFormatPcm && bits == 8;
    bool pcm16 = tag == kFormatPcm && bits == 16;
    bool float32 = tag == kFormatFloat && bits == 32;
    if (!(pcm8 || pcm16 || float32))
        return false;
    if (channels < 1 || channels > 2 || sampleRate == 0 || sampleRate > 0x7FFFFFFF)
        return false;
    size_t bytesPerSample = bits / 8u;
    if (blockAlign != channels * bytesPerSample)
        return false;

    // A trailing partial frame is dropped rather than read past.
    size_t frames = dataSize / blockAlign;
    if (frames == 0)
        return false;
    size_t count = frames * channels;

    Pcm result;
    result.channels = channels;
    result.sampleRate = static_cast<int>(sampleRate);
    result.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = data + i * bytesPerSample;
        if (pcm8) {
            result.samples[i] = static_cast<int16_t>((p[0] - 128) * 256);
        } else if (pcm16) {
            result.samples[i] = static_cast<int16_t>(ReadU16(p));
        } else {
            uint32_t raw = ReadU32(p);
            float value;
            std::memcpy(&value, &raw, sizeof(value));
            result.samples[i] = FloatToSample(value);
        }
    }
    out = std::move(result);
    return true;
}
