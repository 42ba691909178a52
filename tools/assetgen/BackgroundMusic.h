#pragma once

#include <vector>

// The background track: mono samples in [-1, 1] that loop seamlessly (the sample after
// the last one is the first one).
struct BackgroundMusic {
    int sampleRate = 0;
    std::vector<float> samples;
};

// 32 bars at 126 beats per minute in A minor (about 61 seconds): pad, bass, arpeggio,
// lead and soft drums, building over four eight-bar passes of Am - F - C - G.
// Every note is written into a ring, so tails that run past the end continue at the start
// and the loop point is as smooth as any other moment of the track. The file starts a few
// milliseconds before the first downbeat, at a zero crossing.
BackgroundMusic RenderBackgroundMusic();
