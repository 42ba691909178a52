#include "framework/audio/SoundInstance.h"

#include "framework/audio/RyAudioSystem.h"
#include "framework/audio/SoundEffect.h"

#include <AL/al.h>

SoundInstance::~SoundInstance()
{
    // The buffer cannot be deleted while a source still holds it, so the voice lets go of it
    // here, before the shared sound may be released.
    if (voice != 0 && engine == RyAudioSystem::CurrentEngine()) {
        alSourceStop(voice);
        alSourcei(voice, AL_BUFFER, 0);
        alDeleteSources(1, &voice);
    }
}

void SoundInstance::Init(const std::shared_ptr<SoundEffect>& newSound)
{
    // A voice keeps the sound it was made with: its buffer must outlive the source.
    if (voice != 0)
        return;
    sound = newSound;
    unsigned current = RyAudioSystem::CurrentEngine();
    if (!sound || !sound->IsLoaded() || current == 0 || sound->GetEngine() != current)
        return;

    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return;  // Out of sources: no voice; the play list drops us at the next Update.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(sound->GetBuffer()));
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &source);
        return;
    }
    voice = source;
    engine = current;
}

void SoundInstance::Play(bool loop)
{
    if (voice != 0 && engine == RyAudioSystem::CurrentEngine()) {
        alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(voice);
    }
    RyAudioSystem::GetInstance().AddToPlayList(weak_from_this().lock());
}

void SoundInstance::Pause()
{
    if (voice != 0 && engine == RyAudioSystem::CurrentEngine())
        alSourcePause(voice);
}

void SoundInstance::Resume()
{
    if (voice != 0 && engine == RyAudioSystem::CurrentEngine() && GetState() == SoundState::PAUSED)
        alSourcePlay(voice);
}

SoundState SoundInstance::GetState() const
{
    if (voice == 0 || engine != RyAudioSystem::CurrentEngine())
        return SoundState::STOPPED;
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        return SoundState::PLAYING;
    if (state == AL_PAUSED)
        return SoundState::PAUSED;
    return SoundState::STOPPED;
}

float SoundInstance::GetOffsetSeconds() const
{
    if (voice == 0 || engine != RyAudioSystem::CurrentEngine())
        return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void SoundInstance::SetGroup(SoundGroup newGroup, float newVolume)
{
    group = newGroup;
    volume = newVolume;
    if (voice != 0 && engine == RyAudioSystem::CurrentEngine())
        alSourcef(voice, AL_GAIN, volume);
}
