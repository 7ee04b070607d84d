// The shell's part of the game window's state: the mode the mode loop runs,
// whether the display is up, the focus, the status display's ring of lamps
// and the random generator.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>

struct Ablauf {
  int32_t Modus = 0;
  bool SurfacesLaden = false;
  bool DisplayBereit = false;
  bool ExModeVerloren = false;
  bool FokusWeg = false, Verborgen = false;
  int32_t FokusVerlorenZeit = 0;
  std::array<int32_t, 27> RingX{}, RingY{};  // the status display's lamps, around its dial
  uint64_t ZufallsZustand = 0;
  // The causes of frames that ended without a picture, told once on stderr.
  std::set<std::string> Gemeldet;
};
