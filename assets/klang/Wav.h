// Writing the game's WAV files: PCM, 2 channels, 22050 Hz, 16 bits.
#pragma once

#include <string>
#include <vector>

namespace klang {

// The largest magnitude in a channel.
double Spitze(const std::vector<float>& a);

// Writes the two channels (of equal length) scaled by `verstaerkung`; full
// scale 1.0 maps to 32000, so nothing written reaches the 16-bit limits.
bool SchreibeWav(const std::string& pfad, const std::vector<float>& links, const std::vector<float>& rechts,
                 double verstaerkung);

}  // namespace klang
