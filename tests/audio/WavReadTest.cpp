// The WAV reader on a table of hand-built files (integer and float samples of every width,
// extensible headers, both ADPCM kinds, down-mixes, padding, broken and foreign files), on
// every cut of a valid file, and on files read from disk.
#include "framework/audio/SoundEffect.h"
#include "WavWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

using namespace wavfixture;

namespace {
// One row of the table: the bytes to parse, whether ParseWav must accept them, and the channel
// count, rate and interleaved 16-bit samples it must produce. The last three are only checked when
// the read succeeds, so rejected rows fill them with zeros and an empty list.
struct WavCase {
    const char* name;
    Bytes bytes;
    bool ok;
    // This is the count after any down-mix, so files of three or more channels expect 2 here.
    int channels;
    int rate;
    std::vector<int16_t> samples;
};

// Builds all the rows on each call; TableOfFiles walks them in order and names each failure by its
// row's name.
std::vector<WavCase> Cases()
{
    // Fed to the float row, whose expected sample for it is 0, so a NaN must come out as silence
    // rather than as an arbitrary integer.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Shared by several rejected rows, so each of them differs from a valid file only in the
    // header or chunk layout it breaks.
    Bytes mono16 = Samples16({0, 1000, -1000, 32767});
    // Worked values in the rows below: 8-bit samples are unsigned around 128, so 255 gives (255 -
    // 128) * 256 = 32512 and 0 gives -32768. Floats scale by 32767 and clamp, so 0.5 gives 16384
    // and 2.0 gives 32767. For 24-bit, the little-endian bytes 0x56 0x34 0x12 form 0x123456, whose
    // top 16 bits are 0x1234.
    return {
        {"16-bit mono",
         Riff(Append(Fmt(1, 1, 22050, 16), Chunk("data", mono16))),
         true,
         1,
         22050,
         {0, 1000, -1000, 32767}},
        {"8-bit mono is unsigned around 128",
         Riff(Append(Fmt(1, 1, 8000, 8), Chunk("data", {128, 255, 0, 129}))),
         true,
         1,
         8000,
         {0, 32512, -32768, 256}},
        {"float mono clamps and silences NaN",
         Riff(Append(Fmt(3, 1, 44100, 32), Chunk("data", SamplesFloat({0.0f, 0.5f, -1.0f, 2.0f, -3.0f, nan})))),
         true,
         1,
         44100,
         {0, 16384, -32767, 32767, -32767, 0}},
        {"16-bit stereo keeps interleaving",
         Riff(Append(Fmt(1, 2, 48000, 16), Chunk("data", Samples16({1, -1, 2, -2})))),
         true,
         2,
         48000,
         {1, -1, 2, -2}},
        {"8-bit stereo", Riff(Append(Fmt(1, 2, 11025, 8), Chunk("data", {0, 255}))), true, 2, 11025, {-32768, 32512}},
        {"odd chunk before fmt is padded",
         Riff(Append(Append(Chunk("LIST", {1, 2, 3}), Fmt(1, 1, 8000, 16)), Chunk("data", Samples16({7, 8})))),
         true,
         1,
         8000,
         {7, 8}},
        {"odd 8-bit data chunk then padding",
         Riff(Append(Append(Fmt(1, 1, 8000, 8), Chunk("data", {128, 128, 255})), Chunk("junk", {9}))),
         true,
         1,
         8000,
         {0, 0, 32512}},
        {"fmt after data", Riff(Append(Chunk("data", Samples16({5, 6})), Fmt(1, 1, 8000, 16))), true, 1, 8000, {5, 6}},
        {"extensible PCM stereo",
         Riff(Append(FmtExtensible(1, 2, 32000, 16), Chunk("data", Samples16({3, 4})))),
         true,
         2,
         32000,
         {3, 4}},
        {"extensible float",
         Riff(Append(FmtExtensible(3, 1, 32000, 32), Chunk("data", SamplesFloat({1.0f})))),
         true,
         1,
         32000,
         {32767}},
        {"24-bit mono keeps the top 16 bits",
         Riff(Append(Fmt(1, 1, 8000, 24),
                     Chunk("data", {0, 0, 0, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x80, 0x56, 0x34, 0x12}))),
         true,
         1,
         8000,
         {0, 32767, -32768, 0x1234}},
        {"32-bit integer stereo keeps the top 16 bits",
         Riff(Append(Fmt(1, 2, 8000, 32),
                     Chunk("data", {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0x80, 0x78, 0x56, 0x34, 0x12}))),
         true,
         2,
         8000,
         {0, 32767, -32768, 0x1234}},
        {"IMA ADPCM stereo: a header per channel, then four bytes per channel in turn",
         Riff(Append(FmtAdpcm(0x11, 2, 22050, 16, 9),
                     Chunk("data", {100, 0, 0, 0, 0xCE, 0xFF, 10, 0, 0x07, 0, 0, 0, 0x9F, 0x3C, 0, 0x80}))),
         true,
         2,
         22050,
         {100, -50, 111, -84, 113, -99, 114, -140, 115, -102, 116, -97, 117, -93, 118, -89, 119, -92}},
        {"IMA ADPCM clamps, and a short last block gives what it holds",
         Riff(Append(FmtAdpcm(0x11, 1, 8000, 8, 0),
                     Chunk("data", {0x00, 0x7D, 88, 0, 0x77, 0x77, 0x88, 0x08, 0x10, 0x00, 0, 0, 0x07}))),
         true,
         1,
         8000,
         {32000, 32767, 32767, 32767, 32767, 28672, 24948, 21563, 24640, 16}},
        {"IMA ADPCM stops where the file says a block ends",
         Riff(Append(FmtAdpcm(0x11, 1, 8000, 8, 4), Chunk("data", {100, 0, 0, 0, 0x07, 0, 0, 0}))),
         true,
         1,
         8000,
         {100, 111, 113, 114}},
        {"Microsoft ADPCM mono: the two header samples oldest first, then high nibbles first",
         Riff(Append(FmtAdpcm(2, 1, 11025, 10, 8, MsAdpcmCoefficients()),
                     Chunk("data", {1, 16, 0, 200, 0, 100, 0, 0x12, 0xF8, 0x7E}))),
         true,
         1,
         11025,
         {100, 200, 316, 464, 596, 600, 940, 1050}},
        {"Microsoft ADPCM stereo: one nibble per channel in turn",
         Riff(Append(
             FmtAdpcm(2, 2, 11025, 16, 4, MsAdpcmCoefficients()),
             Chunk("data", {0, 2, 20, 0, 0x2C, 0x01, 0xFB, 0xFF, 0xE8, 0x03, 0xF9, 0xFF, 0xD0, 0x07, 0x1F, 0x2E}))),
         true,
         2,
         11025,
         {-7, 2000, -5, 1000, 15, -300, 49, -538}},
        {"three channels: the centre goes to both sides at -3 dB",
         Riff(Append(Fmt(1, 3, 8000, 16), Chunk("data", Samples16({1000, -1000, 2000})))),
         true,
         2,
         8000,
         {1414, 243}},
        {"5.1 down-mix leaves the low-frequency channel out",
         Riff(Append(FmtSpeakers(6, 8000, 0x3F), Chunk("data", Samples16({100, 200, 300, 30000, 400, 500})))),
         true,
         2,
         8000,
         {263, 337}},
        {"four channels placed by their mask (front and back pairs)",
         Riff(Append(FmtSpeakers(4, 8000, 0x33), Chunk("data", Samples16({1000, 2000, 3000, 4000, -8, -8, -8, -8})))),
         true,
         2,
         8000,
         {2000, 3000, -8, -8}},
        {"partial trailing frame is dropped",
         Riff(Append(Fmt(1, 2, 8000, 16), Chunk("data", Samples16({1, 2, 3})))),
         true,
         2,
         8000,
         {1, 2}},
        {"bytes after the RIFF end are ignored",
         Append(Riff(Append(Fmt(1, 1, 8000, 16), Chunk("data", Samples16({1})))), Chunk("junk", {1}, 1000)),
         true,
         1,
         8000,
         {1}},

        {"truncated data chunk",
         Riff(Append(Fmt(1, 1, 8000, 16), Chunk("data", Samples16({1, 2}), 100))),
         false,
         0,
         0,
         {}},
        {"chunk size near 4 GiB",
         Riff(Append(Fmt(1, 1, 8000, 16), Chunk("data", Samples16({1}), 0xFFFFFFFFll))),
         false,
         0,
         0,
         {}},
        {"fmt chunk cut short", Riff(Chunk("fmt ", {1, 0, 1, 0}, 16)), false, 0, 0, {}},
        {"RIFX instead of RIFF", Riff(Append(Fmt(1, 1, 8000, 16), Chunk("data", mono16)), "RIFX"), false, 0, 0, {}},
        {"not WAVE", Riff(Append(Fmt(1, 1, 8000, 16), Chunk("data", mono16)), "RIFF", "AVI "), false, 0, 0, {}},
        {"header only", Riff({}), false, 0, 0, {}},
        {"four bytes", Bytes{'R', 'I', 'F', 'F'}, false, 0, 0, {}},
        {"empty file", Bytes{}, false, 0, 0, {}},
        {"no data chunk", Riff(Fmt(1, 1, 8000, 16)), false, 0, 0, {}},
        {"no fmt chunk", Riff(Chunk("data", mono16)), false, 0, 0, {}},
        {"empty data chunk", Riff(Append(Fmt(1, 1, 8000, 16), Chunk("data", {}))), false, 0, 0, {}},
        {"fmt shorter than 16 bytes",
         Riff(Append(Chunk("fmt ", {1, 0, 1, 0, 0x40, 0x1F, 0, 0}), Chunk("data", mono16))),
         false,
         0,
         0,
         {}},
        {"64-bit float", Riff(Append(Fmt(3, 1, 8000, 64), Chunk("data", Bytes(8, 0)))), false, 0, 0, {}},
        {"ADPCM with no block size", Riff(Append(Fmt(2, 1, 8000, 4), Chunk("data", mono16))), false, 0, 0, {}},
        {"Microsoft ADPCM without coefficients",
         Riff(Append(FmtAdpcm(2, 1, 8000, 10, 8), Chunk("data", Bytes(10, 0)))),
         false,
         0,
         0,
         {}},
        {"Microsoft ADPCM naming a coefficient pair past the table",
         Riff(Append(FmtAdpcm(2, 1, 8000, 10, 8, MsAdpcmCoefficients()),
                     Chunk("data", {7, 16, 0, 200, 0, 100, 0, 0x12, 0xF8, 0x7E}))),
         false,
         0,
         0,
         {}},
        {"IMA ADPCM block of no whole group",
         Riff(Append(FmtAdpcm(0x11, 1, 8000, 6, 0), Chunk("data", Bytes(6, 0)))),
         false,
         0,
         0,
         {}},
        {"ADPCM of 8 bits",
         Riff(Append(Chunk("fmt ", FmtBody(0x11, 1, 8000, 8, 8)), Chunk("data", Bytes(8, 0)))),
         false,
         0,
         0,
         {}},
        {"19 channels", Riff(Append(Fmt(1, 19, 8000, 16), Chunk("data", Bytes(38, 0)))), false, 0, 0, {}},
        {"zero channels", Riff(Append(Fmt(1, 0, 8000, 16), Chunk("data", mono16))), false, 0, 0, {}},
        {"zero sample rate", Riff(Append(Fmt(1, 1, 0, 16), Chunk("data", mono16))), false, 0, 0, {}},
        {"block align disagrees",
         Riff(Append(Chunk("fmt ", FmtBody(1, 1, 8000, 16, 1)), Chunk("data", mono16))),
         false,
         0,
         0,
         {}},
        {"extensible with a foreign GUID",
         Riff(Append(FmtExtensible(1, 1, 8000, 16, true), Chunk("data", mono16))),
         false,
         0,
         0,
         {}},
        {"extensible cut short",
         Riff(Append(Chunk("fmt ", FmtBody(0xFFFE, 1, 8000, 16)), Chunk("data", mono16))),
         false,
         0,
         0,
         {}},
    };
}
}  // namespace

// Every row runs inside one test; SCOPED_TRACE tags each failed expectation with the row's name,
// so a broken row does not hide the ones after it.
TEST(WavRead, TableOfFiles)
{
    for (const WavCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        SoundEffect::Pcm pcm;
        // No parse can produce a channel count of -5, so this value shows whether a failed read
        // wrote to the output before giving up.
        pcm.channels = -5;
        bool ok = SoundEffect::ParseWav(c.bytes, pcm);
        EXPECT_EQ(ok, c.ok);
        // Fields are compared only when both the parser and the row agree on success; a mismatch
        // in ok has already failed above, and comparing fields then would only add noise.
        if (ok && c.ok) {
            EXPECT_EQ(pcm.channels, c.channels);
            EXPECT_EQ(pcm.sampleRate, c.rate);
            EXPECT_EQ(pcm.samples, c.samples);
        }
        // A rejected file must not leave pcm half-filled, so callers may keep their previous
        // contents after a failure.
        if (!ok) {
            EXPECT_EQ(pcm.channels, -5) << "a failed read must leave the output alone";
        }
    }
}

// Every cut of a valid file is either rejected or read within the bytes it has.
TEST(WavRead, EveryTruncationIsSafe)
{
    // The file is 68 bytes: a 12-byte RIFF header, then the LIST chunk with its 3-byte body and
    // pad byte (12 bytes), the fmt chunk (24 bytes), and the data chunk holding 3 stereo frames
    // (20 bytes). The odd LIST chunk makes cuts fall both before and after a pad byte.
    Bytes full = Riff(
        Append(Append(Chunk("LIST", {1, 2, 3}), Fmt(1, 2, 8000, 16)), Chunk("data", Samples16({1, 2, 3, 4, 5, 6}))));
    // Each length from 0 to 67 must fail. Even a cut inside the data body fails, because the
    // declared data size then exceeds the bytes left, as in the truncated-data row.
    for (size_t n = 0; n < full.size(); ++n) {
        // The cast keeps the iterator arithmetic in the signed difference type.
        Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        SoundEffect::Pcm pcm;
        // Without this check, a reader could index past the end of the vector for these sizes,
        // which only a sanitizer build would reveal.
        EXPECT_FALSE(SoundEffect::ParseWav(cut, pcm)) << "cut at " << n;
    }
    SoundEffect::Pcm pcm;
    // Checks that the cut file really is valid at full length, so the failures above come from the
    // cuts alone.
    EXPECT_TRUE(SoundEffect::ParseWav(full, pcm));
    // 6 is the count of interleaved samples, that is 3 frames times 2 channels.
    EXPECT_EQ(pcm.samples.size(), 6u);
}

// ReadWav goes through the file system, so this covers open and read failures that ParseWav on
// memory never sees.
TEST(WavRead, FilesOnDisk)
{
    namespace fs = std::filesystem;
    // This folder is kept apart from the one the playback tests write into, so the two test
    // programs do not overwrite each other's files.
    fs::path dir = fs::temp_directory_path() / "corvane_test_audio_wav";
    fs::create_directories(dir);
    std::string good = (dir / "good.wav").string();
    // 100 frames of 2 channels, so 200 samples are expected back.
    WriteFile(good, Tone16(22050, 100, 2));

    SoundEffect::Pcm pcm;
    EXPECT_TRUE(SoundEffect::ReadWav(good, pcm));
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.samples.size(), 200u);

    // The file was never written, so opening it fails.
    EXPECT_FALSE(SoundEffect::ReadWav((dir / "missing.wav").string(), pcm));
    // A directory exists on disk but holds no bytes to read, so it must be rejected like a missing
    // file.
    EXPECT_FALSE(SoundEffect::ReadWav(dir.string(), pcm)) << "a folder is not a sound";
    // An empty path must return false rather than fail inside the stream code.
    EXPECT_FALSE(SoundEffect::ReadWav("", pcm));
}
