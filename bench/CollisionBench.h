#pragma once

// Rays and sphere pushes against one 20,000-triangle mesh (a 100 x 100 grid of rolling
// ground, two triangles per cell, placed by a rotating and moving matrix): nanoseconds per
// call of the game's tests and of the plain every-face versions. Prints the BENCH line and
// returns false when the two disagree on any query.
class CollisionBench {
public:
    static constexpr int kGrid = 100;
    static bool Run();
};
