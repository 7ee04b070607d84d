// A composed test scene for looking at the artwork: the sheets put together
// at the offsets the round's scene uses (truck, wheels, cannon and bomb,
// astronaut and jet flame, station with towers and rocket, ground, enemies,
// status display), written as a magnified PNG.
#pragma once

#include <map>
#include <string>

#include "Leinwand.h"

namespace figuren {

using Blaetter = std::map<std::string, kunst::Bild>;
void SchreibeSzene(const std::string& pfad, const Blaetter& b);

}  // namespace figuren
