#pragma once

#include <memory>

class SoundEffect;
enum class SoundGroup;

enum class SoundState {
    STOPPED,
    PLAYING,
    PAUSED,
};

// One voice playing a SoundEffect. It keeps the sound alive for as long as the voice exists.
class SoundInstance : public std::enable_shared_from_this<SoundInstance> {
public:
    SoundInstance() = default;
    ~SoundInstance();
    SoundInstance(const SoundInstance&) = delete;
    SoundInstance& operator=(const SoundInstance&) = delete;

    // Creates the voice when the sound is loaded; keeps the sound in every case.
    void Init(const std::shared_ptr<SoundEffect>& sound);
    // Starts the voice (if any) and enters this instance into the play list. An instance not
    // owned by a shared pointer cannot be listed and is only started.
    void Play(bool loop);
    void Pause();
    // Plays on from where Pause left the voice.
    void Resume();
    bool HasVoice() const { return voice != 0; }
    SoundState GetState() const;
    // How far into the sound the voice is, in seconds (0 without a voice).
    float GetOffsetSeconds() const;
    // The voice's group and its loudness, 0..1 (before the master volume).
    void SetGroup(SoundGroup newGroup, float volume);
    SoundGroup GetGroup() const { return group; }
    float GetVolume() const { return volume; }

private:
    unsigned voice = 0;
    unsigned engine = 0;
    SoundGroup group{};
    float volume = 1.0f;
    std::shared_ptr<SoundEffect> sound;
};
