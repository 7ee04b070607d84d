// A scripted player for recording replay scripts: simple rules on the game's
// state ("drive to the station with the bomb on the bed, get out, carry the
// bomb over the pad, drop it"), turned into key and mouse events through the
// replay driver, which writes them into a script with their times. The
// recorded script, not this player, is what the tests replay.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <map>
#include <string>
#include <vector>

#include "Wiedergabe.h"
#include "platform/Ereignisse.h"

namespace wg {

struct Auftrag {
  enum class Art {
    Bombe,     // win levels with the bomb
    Warten,    // sit in the truck
    Sterben,   // walk into the station's tower, again and again
    Abschuss,  // shoot the launched rocket down with the cannon
    Rammen,    // hover in the launched rocket's way
    Herum,     // drive about, get out now and then, fly (random play)
  };
  Art art = Art::Bombe;
  bool immerRechts = false;      // drive right even when the station is nearer the other way
  std::string bisMerkmal;        // the round's goal: stop playing once the run shows it
  std::string name;              // typed after the round (UTF-8), then Enter
  int32_t runden = 1;            // rounds to play
  uint32_t nachlauf = 1500;      // ms between the goal and Escape
  bool ausweichen = true;        // wait in the truck while enemies are near
  uint64_t zufall = 1;           // for Herum
};

class Spieler {
 public:
  explicit Spieler(Auftrag a) : a_(std::move(a)) {}
  // Called after every frame by the replay driver.
  void Bild(Treiber& t);
  bool Fertig() const { return fertig_; }
  std::string Protokoll() const { return protokoll_; }

 private:
  void Halte(Treiber& t, int32_t vk, bool an);
  void Tippe(int32_t vk) { tippen_.push_back(vk); }
  void Zeichen(Treiber& t, int32_t c);
  void Maus(Treiber& t, win::Ereignis::Art art, float x, float y);
  void Menue(Treiber& t);
  void Runde(Treiber& t);
  // Steering toward (tx, ty) outside the truck.
  void Fliege(const Spielfenster& s, double tx, double ty, double vmax = 0.45);
  void BombeSpielen(const Spielfenster& s, bool mitBombe);
  void Einsteigen(const Spielfenster& s);
  bool PlatteHolen(const Spielfenster& s, double truckX);
  void Zielen(const Spielfenster& s);
  bool RaketeAbwehren(const Spielfenster& s);
  bool Blockiert(const Spielfenster& s, int32_t d, int32_t& zelle) const;
  double ZellenX(const Spielfenster& s, int32_t zelle, int32_t d) const;
  // The first ms (in steps of 20, up to horizont) at which a hazard, moved
  // on as it moves, comes near the astronaut on the path weg(t); -1: none.
  int32_t ErsteGefahr(const Spielfenster& s, const std::function<std::pair<double, double>(int32_t)>& weg,
                      int32_t horizont) const;
  bool GefahrNah(const Spielfenster& s, double x, double y, double r) const;
  void Notiere(const Spielfenster& s, const std::string& was);

  Auftrag a_;
  std::map<int32_t, bool> gehalten_;
  std::vector<int32_t> tippen_, loslassen_;
  bool links_ = false, rechts_ = false, oben_ = false;
  double zielX_ = 0, zielY_ = 0, zielV_ = 0.45;
  bool hatZiel_ = false;
  bool rammt_ = false;
  int32_t menueSchritt_ = 0;
  int32_t rundenGespielt_ = 0;
  bool zielErreicht_ = false;
  uint32_t zielZeit_ = 0;
  bool fertig_ = false;
  bool endeGesendet_ = false;
  int32_t nameSchritt_ = -1;
  std::string nameBytes_;
  int32_t reparaturZelle_ = -1;
  int32_t reparaturRichtung_ = 1;
  int32_t warteBild_ = 0;
  int64_t bild_ = 0;
  uint64_t zufall_ = 1;
  int32_t herumZiel_ = 0;
  std::string protokoll_;
  std::string letzteNotiz_;
};

}  // namespace wg
