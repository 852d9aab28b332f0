#pragma once

#include <cstdint>
#include <random>

// The run's one source of draws. The game asks only for a draw below n; a test
// substitutes a source that hands out a scripted sequence.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // Seeds the source from the system's millisecond tick count.
    virtual void randomize() = 0;
    // A uniform integer from 0 to n - 1, for n of at least 1.
    virtual std::int32_t drawBelow(std::int32_t n) = 0;
};

class SystemRandom final : public RandomSource
{
public:
    void randomize() override;
    std::int32_t drawBelow(std::int32_t n) override;

private:
    std::mt19937 m_engine;
};

// Milliseconds since some fixed point in the past, wrapping at 32 bits.
std::uint32_t millisecondTickCount();
