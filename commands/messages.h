#pragma once

#include <string>

// The warning for a feature this version does not have: 0 the high-score list,
// 1 the 6 x 6 grid, 2 the 8 x 8 grid.
void FeatureUnavailable(int feature);

std::string FeatureUnavailableText(int feature);
std::string AboutText();
