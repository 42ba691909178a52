#include "tests/support/SoundRecorder.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "framework/audio/RyAudioSystem.h"
#include "framework/audio/SoundEffect.h"
#include "game/core/ResourceFactory.h"

namespace support {

SoundRecorder::SoundRecorder()
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    ResourceFactory::GetInstance();  // installs its own loader when first made: before ours
    RyAudioSystem& audio = RyAudioSystem::GetInstance();
    if (!audio.Init()) {
        throw std::runtime_error("the audio system does not start");
    }
    audio.SetSoundLoader([this](const std::string& path) {
        played.push_back(path);
        return std::shared_ptr<SoundEffect>();
    });
}

SoundRecorder::~SoundRecorder()
{
    RyAudioSystem::GetInstance().SetSoundLoader(
        [](const std::string& path) { return ResourceFactory::GetInstance().GetSound(path); });
}

}  // namespace support
