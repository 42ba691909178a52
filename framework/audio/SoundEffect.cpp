// One WAV file into one OpenAL buffer: the RIFF chunk walk, the sample formats we read (every
// sample comes out as 16 bits), the down-mix of more than two channels to stereo by speaker
// position, and the buffer's life on the device it was made for.
#include "framework/audio/SoundEffect.h"

#include "framework/audio/RyAdpcm.h"
#include "framework/audio/RyAudioSystem.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
const uint16_t kFormatPcm = 1;
const uint16_t kFormatFloat = 3;
const uint16_t kFormatMsAdpcm = 2;
const uint16_t kFormatImaAdpcm = 0x11;
const uint16_t kFormatExtensible = 0xFFFE;
// The speakers a WAVE channel mask can name.
const uint16_t kMaxChannels = 18;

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

int16_t ReadS16(const uint8_t* p)
{
    return static_cast<int16_t>(ReadU16(p));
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
// Where a speaker of the WAVE channel mask is heard: its weight on the left and on the right.
// Centre speakers go to both sides at -3 dB; the low-frequency channel is left out.
struct SpeakerWeights {
    float left;
    float right;
};

SpeakerWeights WeightsOfSpeaker(int bit)
{
    const float half = 0.70710678f;
    switch (bit) {
    case 0:   // front left
    case 4:   // back left
    case 6:   // front left of centre
    case 9:   // side left
    case 12:  // top front left
    case 15:  // top back left
        return {1.0f, 0.0f};
    case 1:   // front right
    case 5:   // back right
    case 7:   // front right of centre
    case 10:  // side right
    case 14:  // top front right
    case 17:  // top back right
        return {0.0f, 1.0f};
    case 3: return {0.0f, 0.0f};   // low frequency
    default: return {half, half};  // centres, and channels the mask does not place
    }
}

// Each channel takes the next speaker of the mask in bit order (the file's own order, as the
// format defines it); without a mask, the first speakers in order. Each side is the
// weighted mean of what it hears, so a full-scale source stays within range.
std::vector<int16_t> DownmixToStereo(const std::vector<int16_t>& samples, int channels, uint32_t mask)
{
    if (mask == 0)
        mask = channels >= 32 ? 0xFFFFFFFFu : (1u << channels) - 1u;
    std::vector<SpeakerWeights> weights;
    for (int bit = 0; bit < 32 && static_cast<int>(weights.size()) < channels; ++bit) {
        if (mask & (1u << bit))
            weights.push_back(WeightsOfSpeaker(bit));
    }
    while (static_cast<int>(weights.size()) < channels)
        weights.push_back(WeightsOfSpeaker(-1));
    float leftTotal = 0.0f, rightTotal = 0.0f;
    for (const SpeakerWeights& w : weights) {
        leftTotal += w.left;
        rightTotal += w.right;
    }
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    std::vector<int16_t> stereo(frames * 2, 0);
    for (size_t f = 0; f < frames; ++f) {
        float left = 0.0f, right = 0.0f;
        for (int c = 0; c < channels; ++c) {
            const float value = samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            left += value * weights[c].left;
            right += value * weights[c].right;
        }
        stereo[2 * f] = leftTotal > 0.0f ? static_cast<int16_t>(std::lround(left / leftTotal)) : 0;
        stereo[2 * f + 1] = rightTotal > 0.0f ? static_cast<int16_t>(std::lround(right / rightTotal)) : 0;
    }
    return stereo;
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
    // The extra bytes after the 16 of every fmt chunk (their stated size must fit the chunk).
    const size_t extraSize = fmtSize >= 18 ? std::min<size_t>(ReadU16(fmt + 16), fmtSize - 18) : 0;
    uint32_t channelMask = 0;
    const bool extensible = tag == kFormatExtensible;
    if (extensible) {
        if (fmtSize < 40 || ReadU16(fmt + 16) < 22 ||
            std::memcmp(fmt + 26, kSubFormatTail, sizeof(kSubFormatTail)) != 0)
            return false;
        channelMask = ReadU32(fmt + 20);
        tag = ReadU16(fmt + 24);
    }
    if (channels < 1 || channels > kMaxChannels || sampleRate == 0 || sampleRate > 0x7FFFFFFF || blockAlign == 0)
        return false;

    std::vector<int16_t> samples;
    if (tag == kFormatImaAdpcm || tag == kFormatMsAdpcm) {
        // Both store the samples per block (per channel) first in the extra bytes; Microsoft
        // ADPCM follows with its table of predictor coefficient pairs.
        if (bits != 4 || extensible)
            return false;
        const size_t samplesPerBlock = extraSize >= 2 ? ReadU16(fmt + 18) : 0;
        if (tag == kFormatImaAdpcm) {
            if (!RyDecodeImaAdpcm(data, dataSize, channels, blockAlign, samplesPerBlock, samples))
                return false;
        } else {
            const size_t coefficientCount = extraSize >= 4 ? ReadU16(fmt + 20) : 0;
            if (coefficientCount == 0 || coefficientCount > (extraSize - 4) / 4)
                return false;
            std::vector<RyMsAdpcmCoefficients> coefficients(coefficientCount);
            for (size_t i = 0; i < coefficientCount; ++i)
                coefficients[i] = {ReadS16(fmt + 22 + 4 * i), ReadS16(fmt + 24 + 4 * i)};
            if (!RyDecodeMsAdpcm(data, dataSize, channels, blockAlign, samplesPerBlock, coefficients, samples))
                return false;
        }
    } else {
        const bool integer = tag == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
        const bool float32 = tag == kFormatFloat && bits == 32;
        if (!integer && !float32)
            return false;
        size_t bytesPerSample = bits / 8u;
        if (blockAlign != channels * bytesPerSample)
            return false;
        // A trailing partial frame is dropped rather than read past.
        size_t count = dataSize / blockAlign * channels;
        samples.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* p = data + i * bytesPerSample;
            if (float32) {
                uint32_t raw = ReadU32(p);
                float value;
                std::memcpy(&value, &raw, sizeof(value));
                samples[i] = FloatToSample(value);
            } else if (bits == 8) {
                samples[i] = static_cast<int16_t>((p[0] - 128) * 256);
            } else {
                // Little-endian signed: the top two bytes are the 16-bit sample.
                samples[i] = ReadS16(p + bytesPerSample - 2);
            }
        }
    }
    if (samples.empty())
        return false;

    Pcm result;
    result.channels = channels > 2 ? 2 : channels;
    result.sampleRate = static_cast<int>(sampleRate);
    result.samples = channels > 2 ? DownmixToStereo(samples, channels, channelMask) : std::move(samples);
    out = std::move(result);
    return true;
}
