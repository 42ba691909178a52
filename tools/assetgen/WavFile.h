#pragma once

#include <string>
#include <vector>

// Writes samples in [-1, 1] (interleaved when channels > 1) as a 16-bit PCM WAV file,
// creating missing folders. Values outside [-1, 1] are clipped. Returns false when the
// file cannot be written.
bool WriteWav16(const std::string& path, const std::vector<float>& samples, int sampleRate, int channels);
