// The failure of the rounding rule, kept out of line so that every rounding
// stays a few instructions where it is used.
#include "app/Zahlen.h"

#include <string>

void Ueberlauf(double v) {
  throw Fehlschlag(Fehlercode::Ueberlauf, "overflow turning " + std::to_string(v) + " into a whole number");
}
