/*
 * Formats signed 64-bit integers through std::to_string, so -5 gives "-5" and 0 gives "0".
 */
#include "ui/text.h"

std::string IntToStr(std::int64_t value) { return std::to_string(value); }
