#pragma once

#include <cstdint>
#include <string>

// An integer as decimal text: no leading zeros, no grouping.
std::string IntToStr(std::int64_t value);
