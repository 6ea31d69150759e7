#pragma once
// The ordinary (non-cryptographic) random source of the model: reshuffle keys and the
// easy deal's suit picks, stock keys and re-insertion places. Seed it for repeatable
// runs, or derive from it to script exact values in tests.

#include <cstdint>
#include <random>

class SolitaireRandom {
public:
    SolitaireRandom();                       // seeded from std::random_device
    explicit SolitaireRandom(uint32_t seed); // repeatable
    virtual ~SolitaireRandom() = default;

    // Uniform in [0, 1], both ends possible.
    virtual float Value01();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive);

    // The process-wide source used when a caller passes none.
    static SolitaireRandom& Default();

protected:
    std::mt19937 engine;
};
