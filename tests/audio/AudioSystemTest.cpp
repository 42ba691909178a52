// The audio system on an OpenAL device: the one sound cache, voices and their clean-up in
// Update, sounds that outlive a Release or the program, and a machine without any device.
#include "framework/audio/RyAudioSystem.h"
#include "framework/audio/SoundEffect.h"
#include "framework/audio/SoundInstance.h"
#include "WavWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <thread>

using namespace wavfixture;
namespace fs = std::filesystem;

namespace {
// Destroyed after the audio system's singleton, as the resource cache's sounds are.
std::shared_ptr<SoundEffect> g_keptPastExit;

// Set by NoDevice.InitFailsAndPlayIsSilent for the copy of this program it starts.
const char* kChildMarker = "CORVANE_AUDIO_NO_DEVICE_CHILD";

fs::path FixtureDir()
{
    fs::path dir = fs::temp_directory_path() / "corvane_test_audio_play";
    fs::create_directories(dir);
    return dir;
}

std::string WriteFixture(const char* name, const Bytes& bytes)
{
    std::string path = (FixtureDir() / name).string();
    WriteFile(path, bytes);
    return path;
}

std::shared_ptr<SoundInstance> OnlyListedVoice()
{
    const auto& list = RyAudioSystem::GetInstance().GetPlayList();
    return list.size() == 1 ? list.begin()->second : nullptr;
}

bool WaitUntilStopped(const std::shared_ptr<SoundInstance>& voice)
{
    for (int i = 0; i < 300; ++i) {
        if (voice->GetState() == SoundState::STOPPED)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class Audio : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The silent device that CTest selects; set here too so the program also runs by hand.
        if (!std::getenv(kChildMarker))
            setenv("ALSOFT_DRIVERS", "null", 0);
        longSound = WriteFixture("long.wav", Tone16(22050, 22050 * 5));  // 5 s
        shortSound = WriteFixture("short.wav", Tone16(22050, 441));      // 20 ms
    }

    void SetUp() override
    {
        if (std::getenv(kChildMarker))
            GTEST_SKIP() << "only the no-device check runs in the child";
        RyAudioSystem::GetInstance().SetSoundLoader(nullptr);
        ASSERT_TRUE(RyAudioSystem::GetInstance().Init()) << "the OpenAL null driver must give a device";
        RyAudioSystem::GetInstance().StopAll();
    }

    static std::string longSound;
    static std::string shortSound;
};

std::string Audio::longSound;
std::string Audio::shortSound;
}  // namespace

TEST_F(Audio, WithoutInitNothingPlays)
{
    RyAudioSystem& audio = RyAudioSystem::GetInstance();
    audio.Release();
    EXPECT_FALSE(audio.Play(longSound, false));
    EXPECT_FALSE(audio.Play(longSound, true));
    EXPECT_TRUE(audio.GetPlayList().empty());
    EXPECT_EQ(RyAudioSystem::CurrentEngine(), 0u);
    SoundEffect sound;
    EXPECT_FALSE(sound.Load(longSound));
    EXPECT_EQ(audio.GetSound(longSound), nullptr);
    audio.Update();
    audio.StopAll();
    audio.Release();
    audio.Release();

    // And the game can still get its sound back later.
    ASSERT_TRUE(audio.Init());
    EXPECT_TRUE(audio.Play(longSound, false));
}

// The one sound cache: shared per path, failed reads tried again, and Play takes its sounds
// from it.
TEST_F(Audio, SoundsAreSharedAndPlayTakesThemFromTheCache)
{
    RyAudioSystem& audio = RyAudioSystem::GetInstance();
    const std::string missing = (FixtureDir() / "shot.wav").string();
    fs::remove(missing);
    EXPECT_FALSE(audio.GetSound(missing));
    WriteFile(missing, Tone16(8000, 800));
    const std::shared_ptr<SoundEffect> sound = audio.GetSound(missing);
    ASSERT_TRUE(sound);
    EXPECT_EQ(audio.GetSound(missing), sound);

    // Play by a path not asked for before; once the file is gone only the cache can still
    // provide it.
    const std::string played = WriteFixture("absorb.wav", Tone16(8000, 800));
    EXPECT_TRUE(audio.Play(played, false));
    fs::remove(played);
    EXPECT_TRUE(audio.GetSound(played));
    EXPECT_TRUE(audio.Play(played, false));
}

TEST_F(Audio, TwoPlaysOfOneSoundAreTwoVoices)
{
    RyAudioSystem& audio = RyAudioSystem::GetInstance();
    ASSERT_TRUE(audio.Play(longSound, false));
    ASSERT_TRUE(audio.Play(longSound, false));
    ASSERT_EQ(audio.GetPlayList().size(), 2u);
    for (const auto& entry : audio.GetPlayList()) {
        EXPECT_EQ(entry.first, entry.second.get());
        EXPECT_EQ(entry.second->GetState(), SoundState::PLAYING);
    }
    audio.Update();
    EXPECT_EQ(audio.GetPlayList().size(), 2u) << "playing voices stay listed";
    EXPECT_EQ(audio.GetSound(longSound), audio.GetSound(longSound)) << "one sound per path";

    std::weak_ptr<SoundInstance> first = audio.GetPlayList().begin()->second;
    audio.StopAll();
    EXPECT_TRUE(audio.GetPlayList().empty());
    EXPECT_TRUE(first.expired()) << "the list held the last reference";
}

TEST_F(Audio, UpdateDropsPausedAndFinishedVoicesButKeepsLoops)
{
    RyAudioSystem& audio = RyAudioSystem::GetInstance();
    ASSERT_TRUE(audio.Play(longSound, false));
    std::shared_ptr<SoundInstance> voice = OnlyListedVoice();
    ASSERT_TRUE(voice);
    voice->Pause();
    EXPECT_EQ(voice->GetState(), SoundState::PAUSED);
    std::weak_ptr<SoundInstance> watch = voice;
    voice.reset();
    audio.Update();
    EXPECT_TRUE(audio.GetPlayList().empty());
    EXPECT_TRUE(watch.expired());

    ASSERT_TRUE(audio.Play(shortSound, false));
    voice = OnlyListedVoice();
    ASSERT_TRUE(voice);
    ASSERT_TRUE(WaitUntilStopped(voice)) << "a 20 ms sound ends on the null device";
    audio.Update();
    EXPECT_TRUE(audio.GetPlayList().empty());
    voice.reset();

    ASSERT_TRUE(audio.Play(shortSound, true));
    voice = OnlyListedVoice();
    ASSERT_TRUE(voice);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    audio.Update();
    EXPECT_EQ(audio.GetPlayList().size(), 1u) << "a loop outlives its length";
    EXPECT_EQ(voice->GetState(), SoundState::PLAYING);
}

TEST_F(Audio, UnloadableFilesAreNotPlayedNorCached)
{
    RyAudioSystem& audio = RyAudioSystem::GetInstance();
    std::string path = (FixtureDir() / "later.wav").string();
    fs::remove(path);
    EXPECT_FALSE(audio.Play(path, false)) << "missing file";
    WriteFile(path, {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'});
    EXPECT_FALSE(audio.Play(path, false)) << "corrupt file";
    WriteFile(path, Riff(Append(Fmt(1, 1, 8000, 16), Chunk("data", Samples16({1, 2}), 4000))));
    EXPECT_FALSE(audio.Play(path, true)) << "truncated file";
    EXPECT_TRUE(audio.GetPlayList().empty());

    WriteFile(path, Tone16(8000, 800));
    EXPECT_TRUE(audio.Play(path, false)) << "a failed load must not stay cached";
    EXPECT_EQ(audio.GetPlayList().size(), 1u);
}

TEST_F(Audio, SoundLoaderReplacesTheBuiltInCache)
{
    RyAudioSystem& audio = RyAudioSystem::GetInstance();
    std::vector<std::string> asked;
    auto sound = std::make_shared<SoundEffect>();
    ASSERT_TRUE(sound->Load(shortSound));
    audio.SetSoundLoader([&](const std::string& path) -> std::shared_ptr<SoundEffect> {
        asked.push_back(path);
        return path == "Data/Audio/SE/Jump.wav" ? sound : nullptr;
    });
    EXPECT_TRUE(audio.Play("Data/Audio/SE/Jump.wav", false));
    EXPECT_FALSE(audio.Play(longSound, false));
    EXPECT_EQ(asked, (std::vector<std::string>{"Data/Audio/SE/Jump.wav", longSound}));
    EXPECT_EQ(audio.GetPlayList().size(), 1u);
    audio.SetSoundLoader(nullptr);
    EXPECT_TRUE(audio.Play(longSound, false));
}

TEST_F(Audio, InstanceWithoutVoiceIsListedThenDropped)
{
    RyAudioSystem& audio = RyAudioSystem::GetInstance();
    auto unloaded = std::make_shared<SoundEffect>();
    auto voice = std::make_shared<SoundInstance>();
    voice->Init(unloaded);
    EXPECT_FALSE(voice->HasVoice());
    voice->Play(false);
    EXPECT_EQ(audio.GetPlayList().size(), 1u);
    voice->Play(false);
    EXPECT_EQ(audio.GetPlayList().size(), 1u) << "same instance, same key";
    audio.Update();
    EXPECT_TRUE(audio.GetPlayList().empty());

    // An instance that no shared pointer owns can play but cannot be listed; it must not throw.
    auto sound = audio.GetSound(shortSound);
    ASSERT_TRUE(sound);
    SoundInstance local;
    local.Init(sound);
    EXPECT_NO_THROW(local.Play(false));
    EXPECT_TRUE(audio.GetPlayList().empty());
}

// Sounds held outside the audio system (by a voice or by whoever asked for them) outlive a
// Release; they must neither touch the closed device nor free a later device's
// buffer that happens to reuse their OpenAL name.
TEST_F(Audio, SoundsOutlivingReleaseStayHarmless)
{
    RyAudioSystem& audio = RyAudioSystem::GetInstance();
    auto old = std::make_shared<SoundEffect>();
    ASSERT_TRUE(old->Load(shortSound));
    ASSERT_TRUE(audio.Play(longSound, true));
    std::shared_ptr<SoundInstance> heldVoice = OnlyListedVoice();

    audio.Release();
    EXPECT_TRUE(audio.GetPlayList().empty()) << "Release stops the listed voices first";
    EXPECT_EQ(heldVoice->GetState(), SoundState::STOPPED);
    audio.Release();
    ASSERT_TRUE(audio.Init());

    auto fresh = std::make_shared<SoundEffect>();
    ASSERT_TRUE(fresh->Load(longSound));
    heldVoice.reset();
    old.reset();

    auto voice = std::make_shared<SoundInstance>();
    voice->Init(fresh);
    ASSERT_TRUE(voice->HasVoice()) << "the new buffer must still exist";
    voice->Play(false);
    EXPECT_EQ(voice->GetState(), SoundState::PLAYING);

    auto stale = std::make_shared<SoundEffect>();
    ASSERT_TRUE(stale->Load(shortSound));
    audio.Release();
    ASSERT_TRUE(audio.Init());
    auto staleVoice = std::make_shared<SoundInstance>();
    staleVoice->Init(stale);
    EXPECT_FALSE(staleVoice->HasVoice()) << "a sound of a closed device gives no voice";
}

// Left playing on purpose: the singleton's shut-down at process exit must release the
// listed loop before the device (run under the sanitizer build to see it stay clean).
TEST_F(Audio, ExitWithLoopingVoiceListed)
{
    RyAudioSystem& audio = RyAudioSystem::GetInstance();
    ASSERT_TRUE(audio.Play(longSound, true));
    g_keptPastExit = std::make_shared<SoundEffect>();
    EXPECT_TRUE(g_keptPastExit->Load(shortSound));
}

// A machine without sound hardware: OpenAL finds no device unless a driver is forced. The
// driver choice is read once per process, so a copy of this program checks it.
TEST(NoDevice, InitFailsAndPlayIsSilent)
{
    if (std::getenv(kChildMarker)) {
        RyAudioSystem& audio = RyAudioSystem::GetInstance();
        if (audio.Init())
            GTEST_SKIP() << "this machine has an audio device";
        std::string path = WriteFixture("child.wav", Tone16(8000, 80));
        EXPECT_FALSE(audio.Play(path, false));
        EXPECT_FALSE(audio.Play(path, true));
        EXPECT_TRUE(audio.GetPlayList().empty());
        audio.Update();
        audio.StopAll();
        audio.Release();
        audio.Release();
        return;
    }
    std::string command = std::string("env -u ALSOFT_DRIVERS ") + kChildMarker +
                          "=1 /proc/self/exe --gtest_filter=NoDevice.InitFailsAndPlayIsSilent >" +
                          (FixtureDir() / "child.log").string() + " 2>&1";
    std::string self = fs::read_symlink("/proc/self/exe").string();
    command.replace(command.find("/proc/self/exe"), 14, self);
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see " << (FixtureDir() / "child.log").string();
}
