/*
 * Keeps one process-wide audio system that owns the OpenAL device and context, the sound cache and
 * the list of playing voices. Init opens the device and stamps it with a new engine number. Play
 * fetches a sound and makes a voice, and the voice's own Play enters it in the play list, which
 * keeps it alive until Update prunes it. PauseAll and ResumeAll track paused voices weakly, and
 * Release tears everything down while the device is still open, closing it last.
 */
#include "framework/audio/RyAudioSystem.h"

#include "framework/audio/SoundEffect.h"
#include "framework/audio/SoundInstance.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

namespace {
// Plain integers with static storage: sounds held by other singletons may be destroyed after
// the audio system at process exit and still ask whether their device is open.
unsigned g_currentEngine = 0;
// Only ever incremented, so each opened device gets a number unlike earlier ones, while 0 stays
// for none.
unsigned g_lastEngine = 0;
}  // namespace

struct RyAudioSystem::Engine {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

RyAudioSystem& RyAudioSystem::GetInstance()
{
    static RyAudioSystem instance;
    return instance;
}

RyAudioSystem::RyAudioSystem() = default;

RyAudioSystem::~RyAudioSystem()
{
    Release();
}

unsigned RyAudioSystem::CurrentEngine()
{
    return g_currentEngine;
}

bool RyAudioSystem::Init()
{
    // Calling Init again while a device is open keeps that device.
    if (engine)
        return true;

    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return false;
    ALCcontext* context = alcCreateContext(device, nullptr);
    // A failed context frees what was made so far and leaves no engine.
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }

    engine = std::make_unique<Engine>();
    engine->device = device;
    engine->context = context;
    // Sounds and voices created from here on record this number.
    g_currentEngine = ++g_lastEngine;
    // The master volume is the listener gain, which OpenAL applies over every source's own gain.
    alListenerf(AL_GAIN, masterVolume);
    return true;
}

bool RyAudioSystem::Play(const std::string& path, bool loop, SoundGroup group)
{
    if (!engine)
        return false;
    std::shared_ptr<SoundEffect> sound = soundLoader ? soundLoader(path) : GetSound(path);
    if (!sound)
        return false;

    // Made shared because the voice's Play enters itself through weak_from_this, so the play list
    // keeps it alive after this returns.
    auto instance = std::make_shared<SoundInstance>();
    instance->Init(sound);
    instance->SetGroup(group, GroupVolume(group));
    instance->Play(loop);
    return true;
}

void RyAudioSystem::SetVolumes(float master, float music, float effects)
{
    masterVolume = std::clamp(master, 0.0f, 1.0f);
    musicVolume = std::clamp(music, 0.0f, 1.0f);
    effectsVolume = std::clamp(effects, 0.0f, 1.0f);
    if (engine)
        alListenerf(AL_GAIN, masterVolume);
    // Reapplies each listed voice's group volume under the new settings.
    for (const auto& entry : playList) {
        if (entry.second)
            entry.second->SetGroup(entry.second->GetGroup(), GroupVolume(entry.second->GetGroup()));
    }
}

float RyAudioSystem::GroupVolume(SoundGroup group) const
{
    return group == SoundGroup::Music ? musicVolume : effectsVolume;
}

void RyAudioSystem::Update()
{
    for (auto it = playList.begin(); it != playList.end();) {
        const std::shared_ptr<SoundInstance>& instance = it->second;
        // Paused voices survive only while a PauseAll is in effect, and a voice without a source
        // is dropped at once.
        const bool keep =
            instance && instance->HasVoice() &&
            (instance->GetState() == SoundState::PLAYING || (pausedAll && instance->GetState() == SoundState::PAUSED));
        if (!keep)
            it = playList.erase(it);
        else
            ++it;
    }
}

void RyAudioSystem::PauseAll()
{
    if (pausedAll)
        return;
    pausedAll = true;
    pausedVoices.clear();
    for (const auto& entry : playList) {
        const std::shared_ptr<SoundInstance>& instance = entry.second;
        if (instance && instance->GetState() == SoundState::PLAYING) {
            instance->Pause();
            // Weak references, so a voice that StopAll dropped meanwhile is not brought back.
            pausedVoices.push_back(instance);
        }
    }
}

void RyAudioSystem::ResumeAll()
{
    if (!pausedAll)
        return;
    pausedAll = false;
    for (const std::weak_ptr<SoundInstance>& voice : pausedVoices) {
        if (std::shared_ptr<SoundInstance> instance = voice.lock())
            instance->Resume();
    }
    pausedVoices.clear();
}

void RyAudioSystem::StopAll()
{
    // Move the list out first: a destructor that reached back into the list must not see it
    // half torn down.
    pausedVoices.clear();
    PlayList dropped;
    dropped.swap(playList);
    dropped.clear();
}

void RyAudioSystem::Release()
{
    // The voices and the sounds go first, while their device is still open; a sound held
    // elsewhere outlives the device and then skips its OpenAL calls.
    StopAll();
    // Cached sounds delete their buffers now, while the device they were made on is still current.
    sounds.Clear();

    if (!engine)
        return;
    // The context is unset before it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(engine->context);
    alcCloseDevice(engine->device);
    engine.reset();
    // Zero makes every leftover sound and voice skip its OpenAL calls.
    g_currentEngine = 0;
}

void RyAudioSystem::AddToPlayList(const std::shared_ptr<SoundInstance>& instance)
{
    // Keyed by address, so one instance is listed only once.
    if (instance)
        playList[instance.get()] = instance;
}

void RyAudioSystem::SetSoundLoader(SoundLoader loader)
{
    soundLoader = std::move(loader);
}
