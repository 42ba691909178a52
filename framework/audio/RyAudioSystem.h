#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/resource/RyResourceCache.h"

class SoundEffect;
class SoundInstance;

// What a voice is, for its volume: the music or a sound effect.
enum class SoundGroup { Effects, Music };

// Owns the audio device, the sounds read so far and the voices that are still playing.
// Gameplay code plays a sound by path and forgets it: the play list keeps the voice alive
// until an Update finds it stopped (or paused), or until StopAll.
class RyAudioSystem {
public:
    using PlayList = std::map<const SoundInstance*, std::shared_ptr<SoundInstance>>;
    // Where Play gets its sounds from instead of GetSound (a test may listen in here).
    using SoundLoader = std::function<std::shared_ptr<SoundEffect>(const std::string& path)>;

    static RyAudioSystem& GetInstance();

    // Opens the default output device. True when a device exists afterwards. Without sound
    // hardware this fails and the game runs on silently: every Play returns false.
    bool Init();
    // False when there is no device or the sound for the path cannot be loaded. The voice
    // plays at its group's volume.
    bool Play(const std::string& path, bool loop, SoundGroup group = SoundGroup::Effects);
    // The volumes, 0..1 (clamped): master for everything, then music and effects; the voices
    // playing change at once.
    void SetVolumes(float master, float music, float effects);
    // A group's volume, the master volume left out.
    float GroupVolume(SoundGroup group) const;
    // Drops every listed voice that is missing or no longer playing (paused ones too, except
    // those PauseAll paused).
    void Update();
    // Empties the play list; a voice nobody else holds stops with it.
    void StopAll();
    // Pauses every listed voice that is playing; each keeps its place and stays listed.
    void PauseAll();
    // Resumes the voices PauseAll paused from where they were (a voice StopAll dropped
    // meanwhile is gone).
    void ResumeAll();
    bool IsPausedAll() const { return pausedAll; }
    // Stops every listed voice, lets go of the sounds read so far, then closes the device.
    // Safe to call more than once and without Init.
    void Release();

    // Enters a started voice under its own address (replacing an entry with the same key).
    void AddToPlayList(const std::shared_ptr<SoundInstance>& instance);
    const PlayList& GetPlayList() const { return playList; }

    // Replaces the sound source (an empty function goes back to GetSound).
    void SetSoundLoader(SoundLoader loader);
    // The process's one sound cache: one SoundEffect per path, read once; a failed read is
    // not remembered, so the next request tries the file again.
    std::shared_ptr<SoundEffect> GetSound(const std::string& path) { return sounds.Get(path); }
    size_t SoundCount() const { return sounds.Size(); }

    // Identifies the open device: 0 when none, otherwise a number that changes every time a
    // device is opened. Sounds and voices remember it so that they never hand their OpenAL
    // names to a device that is already closed or to a later one. Reading it is safe even
    // while static objects are being destroyed at process exit.
    static unsigned CurrentEngine();

    RyAudioSystem(const RyAudioSystem&) = delete;
    RyAudioSystem& operator=(const RyAudioSystem&) = delete;

private:
    RyAudioSystem();
    ~RyAudioSystem();

    struct Engine;
    std::unique_ptr<Engine> engine;
    PlayList playList;
    // The voices PauseAll paused, to resume.
    std::vector<std::weak_ptr<SoundInstance>> pausedVoices;
    bool pausedAll = false;
    float masterVolume = 1.0f;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    SoundLoader soundLoader;
    RyResourceCache<SoundEffect> sounds;
};
