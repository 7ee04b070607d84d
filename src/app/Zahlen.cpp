// The failure of the rounding rule, kept out of line so that every rounding
// stays a few instructions where it is used.
#include "app/Zahlen.h"

#include <string>

void Ueberlauf(double v) {
  throw Fehlschlag(Fehlercode::Ueberlauf, "Überlauf: " + std::to_string(v) + " ist keine ganze Zahl in 32 Bit");
}
