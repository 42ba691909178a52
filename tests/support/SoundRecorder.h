#pragma once

#include <string>
#include <vector>

namespace support {

// Every sound the game asks for while it exists, by path and in order (nothing is heard).
// The audio device is opened on OpenAL's null driver unless the environment picks another.
class SoundRecorder {
public:
    SoundRecorder();
    ~SoundRecorder();
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    std::vector<std::string> played;
};

}  // namespace support
