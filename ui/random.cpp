#include "ui/random.h"

#include <chrono>

std::uint32_t millisecondTickCount()
{
    using namespace std::chrono;
    const auto since = steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(since).count());
}

void SystemRandom::randomize() { m_engine.seed(millisecondTickCount()); }

std::int32_t SystemRandom::drawBelow(std::int32_t n)
{
    if (n <= 1)
        return 0;
    // uniform_int_distribution rejects the biased tail, so every value is equally likely.
    std::uniform_int_distribution<std::int32_t> below(0, n - 1);
    return below(m_engine);
}
