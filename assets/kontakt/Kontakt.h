// The contact sheet: every bitmap of the build, magnified, with the frames
// the game cuts from it drawn over it, and a few screens composed from the
// bitmaps the way the game composes them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Leinwand.h"
#include "Sprache.h"

namespace kontakt {

struct Rechteck {
  int x, y, w, h;
};

// The frames the game cuts from a sheet, by the file's name in lower case;
// empty for pictures used whole.
std::vector<Rechteck> Rahmen(const std::string& name);
// A short note on the sheet's layout for its label.
std::string Notiz(const std::string& name);

struct Bildschirm {
  std::string titel;
  kunst::Bild bild;  // 640 x 480
};
// Screens composed from the sheets (by lower-case file name), with sample
// font texts of the language s; screens whose sheets are missing are left
// out.
std::vector<Bildschirm> Probebilder(const std::map<std::string, kunst::Bild>& blaetter, kunst::Sprache s);

}  // namespace kontakt
