// What the solver costs on an adjustment's envelope, apart from the stage
// that formed it: the flops of the factorisation and the times of the
// factorisation and of the inverse inside the envelope.
#pragma once

struct EnvelopeCost {
    double factorFlops = 0.0;   // of factorEnvelope: the sum of the squared row lengths
    double inverseFlops = 0.0;  // of invertFactorised
    double factorMs = 0.0;
    double inverseMs = 0.0;
};

// Times factorEnvelope and invertFactorised on a diagonally dominant
// matrix laid out in the envelope rowStart[1..n+1] (the fastest of `runs`).
// The work does not depend on the values, only on the layout.
EnvelopeCost timeEnvelope(int n, const int* rowStart, int runs);
