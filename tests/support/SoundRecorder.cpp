/*
 * Starts the audio system and swaps its sound loader for one that records each requested path and
 * returns an empty sound. The destructor clears the loader.
 */
#include "tests/support/SoundRecorder.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "framework/audio/RyAudioSystem.h"
#include "framework/audio/SoundEffect.h"

namespace support {

SoundRecorder::SoundRecorder()
{
    // An overwrite flag of 0 keeps any ALSOFT_DRIVERS already in the environment.
    setenv("ALSOFT_DRIVERS", "null", 0);
    RyAudioSystem& audio = RyAudioSystem::GetInstance();
    if (!audio.Init()) {
        throw std::runtime_error("the audio system does not start");
    }
    // The loader captures this, which is why the destructor must remove it.
    audio.SetSoundLoader([this](const std::string& path) {
        played.push_back(path);
        return std::shared_ptr<SoundEffect>();
    });
}

SoundRecorder::~SoundRecorder()
{
    RyAudioSystem::GetInstance().SetSoundLoader(nullptr);
}

}  // namespace support
