// The scripted player: menus by mouse, rounds by keys, decided afresh every
// frame from the game's state, so that a death or a bomb falling somewhere
// unexpected only changes what it does next.
#include "Spieler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>
#include <sstream>

#include "app/Spielfenster.h"
#include "app/Ablauf.h"
#include "game/Bombe.h"
#include "game/Feinde.h"
#include "game/Gefahren.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "game/Waffen.h"
#include "game/Welt.h"
#include "ui/Menue.h"
#include "app/Zahlen.h"
#include "platform/Zeichensatz.h"
#include "platform/Ereignisse.h"

namespace wg {

namespace {

// Indexes outside 0 to 513 count as firm ground, so the lookup in Boden stays inside the range
// checked here.
bool Krater(const Spielfenster& s, double x) {
  const int32_t c = s.Zelle(x);
  return c >= 0 && c <= 513 && s.welt.Boden[size_t(c)] == -1;
}

double Klemme(double v, double lo, double hi) { return std::max(lo, std::min(hi, v)); }

}  // namespace

// A state that lasts many frames gives one line in the log: a text equal to the last one is
// dropped. With QUORVANE_SPIELER_SPUR set, every call is written; the variable is read once per
// process.
void Spieler::Notiere(const Spielfenster& s, const std::string& was) {
  static const bool spur = std::getenv("QUORVANE_SPIELER_SPUR") != nullptr;
  if (was == letzteNotiz_ && !spur) return;
  letzteNotiz_ = was;
  std::ostringstream o;
  o << "t=" << s.runde.Spielzeit << " L" << s.station.Level << " x=" << int(s.spieler.SpielerX)
    << " y=" << int(s.spieler.SpielerY) << " vx=" << s.spieler.SpielerVx << " vy=" << s.spieler.SpielerVy
    << " traegt=" << s.bombe.Traegt << " yfrei=" << s.spieler.YFrei << " truck=" << int(s.spieler.TruckX)
    << " station=" << s.station.StationX << " leben=" << s.gefahren.Leben << " punkte=" << s.runde.Punkte << ": " << was
    << '\n';
  protokoll_ += o.str();
}

// Sends an event only when the key changes state, so callers may ask for the same state every
// frame without filling the script. A key not seen before counts as released.
void Spieler::Halte(Treiber& t, int32_t vk, bool an) {
  bool& g = gehalten_[vk];
  if (g == an) return;
  g = an;
  win::Ereignis e;
  e.art = an ? win::Ereignis::Art::KeyDown : win::Ereignis::Art::KeyUp;
  e.code = vk;
  t.Sende(e);
}

void Spieler::Zeichen(Treiber& t, int32_t c) {
  win::Ereignis e;
  e.art = win::Ereignis::Art::KeyPress;
  e.code = c;
  t.Sende(e);
}

void Spieler::Maus(Treiber& t, win::Ereignis::Art art, float x, float y) {
  win::Ereignis e;
  e.art = art;
  e.x = x;
  e.y = y;
  e.knopf = art == win::Ereignis::Art::MouseMove ? 0 : 1;
  t.Sende(e);
}

void Spieler::Bild(Treiber& t) {
  ++bild_;
  if (fertig_) return;
  const Spielfenster& s = t.spiel;
  // Taps: released in the frame after they were pressed.
  for (int32_t vk : loslassen_) Halte(t, vk, false);
  // Must be emptied before Runde runs, which puts this frame's taps in; they are released at the
  // start of the next call.
  loslassen_.clear();

  // The goal is noted once, with its time. If the round ends before nachlauf has passed, Menue
  // goes on waiting from the same zielZeit_.
  if (!zielErreicht_ && !a_.bisMerkmal.empty() && t.merkmale && t.merkmale->count(a_.bisMerkmal)) {
    zielErreicht_ = true;
    zielZeit_ = t.jetzt;
    Notiere(s, "goal " + a_.bisMerkmal);
  }
  if (zielErreicht_ && s.ablauf.Modus == -1) {
    for (int32_t vk : {VK_LINKS, VK_RECHTS, VK_OBEN, VK_UNTEN, VK_Y}) Halte(t, vk, false);
    if (t.jetzt - zielZeit_ >= a_.nachlauf && !endeGesendet_) {
      Zeichen(t, 27);
      endeGesendet_ = true;
      // From here on Bild returns at once, so no event follows the Escape.
      fertig_ = true;
    }
    return;
  }
  if (s.ablauf.Modus == -1)
    Runde(t);
  else Menue(t);
}

void Spieler::Menue(Treiber& t) {
  const Spielfenster& s = t.spiel;
  // A key held when the round ended would otherwise stay down through the menu and into the next
  // round.
  for (int32_t vk : {VK_LINKS, VK_RECHTS, VK_OBEN, VK_UNTEN, VK_Y}) Halte(t, vk, false);
  using A = win::Ereignis::Art;
  if (s.ablauf.Modus == 1) {
    if (menueSchritt_ == 0) Maus(t, A::MouseMove, 320, 300);
    if (menueSchritt_ == 3) Maus(t, A::MouseUp, 320, 300);
    ++menueSchritt_;
    return;
  }
  // After a round: the name, then another round or the end.
  if (rundenGespielt_ > 0 && s.menue.MenueSeite == 3 && s.menue.EintragOffen && HighscoreRang >= 1 &&
      HighscoreRang <= 10 && !a_.name.empty()) {
    // -1 means no name is being typed. The bytes are prepared once, then one goes out per frame: a
    // name of three letters is sent in frames 20 to 22 of the wait, Enter in frame 23.
    if (nameSchritt_ < 0) {
      nameBytes_ = win::Cp1252(a_.name);
      nameSchritt_ = 0;
      warteBild_ = 0;
    }
    if (++warteBild_ < 20) return;  // the result stands for a moment
    if (nameSchritt_ < int32_t(nameBytes_.size())) {
      // The cast keeps bytes above 127 positive; where char is signed, an umlaut would otherwise
      // become a negative key code.
      Zeichen(t, static_cast<unsigned char>(nameBytes_[size_t(nameSchritt_++)]));
    } else {
      Zeichen(t, 13);
      nameSchritt_ = -1;
    }
    return;
  }
  // When the rounds are used up without the goal being seen, this moment is taken as the goal, so
  // that nachlauf is waited out before Escape here too.
  if (rundenGespielt_ >= a_.runden || zielErreicht_) {
    if (!zielErreicht_) {
      zielErreicht_ = true;
      zielZeit_ = t.jetzt;
    }
    if (t.jetzt - zielZeit_ >= a_.nachlauf && !endeGesendet_) {
      Zeichen(t, 27);
      endeGesendet_ = true;
      fertig_ = true;
    }
    return;
  }
  // START: move onto it, press, release.
  ++menueSchritt_;
  // One click takes a cycle of 30 frames: move at 5, press at 10, release at 12. The gaps let the
  // menu see each step in a frame of its own. The round is counted at the release.
  const int32_t k = menueSchritt_ % 30;
  if (k == 5) Maus(t, A::MouseMove, 110, 205);
  if (k == 10) Maus(t, A::MouseDown, 110, 205);
  if (k == 12) {
    Maus(t, A::MouseUp, 110, 205);
    ++rundenGespielt_;
    // A crater noted in the last round means nothing on the new round's ground.
    reparaturZelle_ = -1;
  }
}

// Steers by wanted speed, not by position: the further away the target, the faster, up to vmax, so
// that he slows down on arrival. It only sets links_ and rechts_ and clears neither; a caller that
// overrides an earlier decision must clear them first.
void Spieler::Fliege(const Spielfenster& s, double tx, double ty, double vmax) {
  zielX_ = tx;
  zielY_ = ty;
  zielV_ = vmax;
  hatZiel_ = true;
  const double x = s.spieler.SpielerX, y = s.spieler.SpielerY, vx = s.spieler.SpielerVx, vy = s.spieler.SpielerVy;
  // At 20 px from the target the wanted speed is 0.1 px per ms; at 100 px it would be 0.5 and is
  // cut to vmax. The band of 0.006 around it keeps the keys from flickering between left and
  // right.
  const double dvx = Klemme((tx - x) / 200.0, -vmax, vmax);
  if (vx < dvx - 0.006) rechts_ = true;
  else if (vx > dvx + 0.006) links_ = true;
  if (y >= 429 && ty >= 428) return;  // standing or walking on the ground
  // y grows downward, so a negative speed climbs. From y 430 to 290 the result is -0.56, cut to
  // -0.35. Up is held while he sinks faster, or climbs slower, than wanted; gravity does the rest.
  const double dvy = Klemme((ty - y) / 250.0, -0.35, 0.3);
  oben_ = vy > dvy;
}

// Looks at where the enemies are now, without a forecast, in a box r to each side and 0.6 r up and
// down. BombeSpielen asks it before leaving the truck. The enemy lists count from 1, and a zero
// hit time means the enemy is still active.
bool Spieler::GefahrNah(const Spielfenster& s, double x, double y, double r) const {
  auto nah = [&](double ex, double ey) { return std::fabs(ex - x) < r && std::fabs(ey - y) < r * 0.6; };
  for (int32_t i = 1; i <= s.feinde.FeuerballAnzahl; ++i)
    if (s.feinde.FeuerballTreffer[size_t(i)] == 0 &&
        nah(s.feinde.FeuerballX[size_t(i)], s.feinde.FeuerballY[size_t(i)]))
      return true;
  for (int32_t i = 1; i <= s.feinde.MeteorAnzahl; ++i)
    if (s.feinde.MeteorWeg[size_t(i)] == 0 && nah(s.feinde.MeteorX[size_t(i)], s.feinde.MeteorY[size_t(i)]))
      return true;
  for (int32_t i = 1; i <= s.feinde.ScheibeAnzahl; ++i)
    if (s.feinde.ScheibeTreffer[size_t(i)] == 0 && nah(s.feinde.ScheibeX[size_t(i)], s.feinde.ScheibeY[size_t(i)]))
      return true;
  for (int32_t i = 1; i <= s.feinde.TraubeAnzahl; ++i)
    if (s.feinde.TraubeTreffer[size_t(i)] == 0 && nah(s.feinde.TraubeX[size_t(i)], s.feinde.TraubeY[size_t(i)]))
      return true;
  // Landers come straight down, so being in their column is enough: 150 px to either side,
  // whatever r is, and the height is not compared with y.
  for (int32_t i = 1; i <= s.feinde.LanderAnzahl; ++i)
    if (s.feinde.LanderEinschlag[size_t(i)] == 0 && s.feinde.LanderHoehe[size_t(i)] > -300 &&
        std::fabs(s.feinde.LanderX[size_t(i)] - x) < 150)
      return true;
  for (int32_t i = 1; i <= 10; ++i)
    if (s.station.PlasmaWeg[size_t(i)] == 0 && nah(s.station.PlasmaX[size_t(i)], s.station.PlasmaY[size_t(i)]))
      return true;
  return false;
}

int32_t Spieler::ErsteGefahr(const Spielfenster& s, const std::function<std::pair<double, double>(int32_t)>& weg,
                             int32_t horizont) const {
  // Speeds below are in px per step. After 512 ms, 30 steps have passed, and a fire ball at 2.8 px
  // per step has moved 84 px.
  constexpr double k = 60.0 / 1024.0;  // Schritt per millisecond
  // Disks up to index H fly right at 2 px per step, those after it left at 2.8. With four disks, 1
  // and 2 go right, 3 and 4 left.
  const int32_t H = Gerundet(s.feinde.ScheibeAnzahl / 2.0);
  const bool laeuft = s.station.StationZerstoert == 0;
  for (int32_t t = 0; t <= horizont; t += 20) {
    const std::pair<double, double> p = weg(t);
    const double x = p.first, y = p.second;
    auto nah = [&](double ex, double ey, double rx, double ry) {
      return std::fabs(ex - x) < rx && std::fabs(ey - y) < ry;
    };
    for (int32_t i = 1; i <= s.feinde.FeuerballAnzahl; ++i) {
      if (s.feinde.FeuerballTreffer[size_t(i)] != 0) continue;
      // The direction follows from the index: odd ones fly right, even ones left. The meteors
      // below do the same.
      const double sx = (i % 2) ? 1 : -1;
      if (nah(s.feinde.FeuerballX[size_t(i)] + sx * 2.8 * k * t, s.feinde.FeuerballY[size_t(i)], 55, 60)) return t;
    }
    for (int32_t i = 1; i <= s.feinde.MeteorAnzahl; ++i) {
      if (s.feinde.MeteorWeg[size_t(i)] != 0) continue;
      const double sx = (i % 2) ? 1 : -1;
      // Meteors fall 1 px per step and stop counting once the forecast has them at y 440 or lower.
      const double my = s.feinde.MeteorY[size_t(i)] + k * t;
      if (my < 440 && nah(s.feinde.MeteorX[size_t(i)] + sx * 4 * k * t, my, 55, 60)) return t;
    }
    for (int32_t i = 1; i <= s.feinde.ScheibeAnzahl; ++i) {
      if (s.feinde.ScheibeTreffer[size_t(i)] != 0) continue;
      const double vx = i <= H ? 2 : -2.8;
      const double sy = Klemme(s.feinde.ScheibeY[size_t(i)] + s.feinde.ScheibeDy[size_t(i)] * 2 * k * t, 25, 440);
      if (nah(s.feinde.ScheibeX[size_t(i)] + vx * k * t, sy, 55, 60)) return t;
    }
    for (int32_t i = 1; i <= s.feinde.TraubeAnzahl; ++i) {
      if (s.feinde.TraubeTreffer[size_t(i)] != 0) continue;
      // Clusters are taken as standing still; the wider box of 140 px makes up for what the
      // forecast leaves out.
      if (nah(s.feinde.TraubeX[size_t(i)], s.feinde.TraubeY[size_t(i)], 140, 140)) return t;
    }
    for (int32_t i = 1; i <= s.feinde.LanderAnzahl; ++i) {
      // Landers higher than -60 are left out. The others sink 1.5 px per step and rest at 442, so
      // one that has come down still blocks its place.
      if (s.feinde.LanderEinschlag[size_t(i)] != 0 || s.feinde.LanderHoehe[size_t(i)] < -60) continue;
      if (nah(s.feinde.LanderX[size_t(i)], std::min(442.0, s.feinde.LanderHoehe[size_t(i)] + 1.5 * k * t), 55, 60))
        return t;
    }
    for (int32_t i = 1; i <= 10; ++i) {
      if (s.station.PlasmaWeg[size_t(i)] != 0) continue;
      if (nah(s.station.PlasmaX[size_t(i)] + s.station.PlasmaVx[size_t(i)] * k * t,
              s.station.PlasmaY[size_t(i)] + s.station.PlasmaVy[size_t(i)] * k * t, 45, 50))
        return t;
    }
    // The station's three parts and the rocket are tested where they stand now, for every t; only
    // his own path moves. Once the station is destroyed they no longer count.
    if (laeuft) {
      const double S = s.station.StationX;
      if (nah(S - 175, 430, 45, 50) || nah(S, 430, 65, 50) || nah(S + 175, 430, 45, 50) ||
          nah(s.station.RaketeX, s.station.RaketeY, 70, 45))
        return t;
    }
  }
  return -1;
}

// Tests the ground from 60 to 66 px ahead of the truck in steps of 2, then 35 px behind its
// middle: for X 1000 and d 1 that is 1060 to 1066, then 965. zelle is written only when the result
// is true.
bool Spieler::Blockiert(const Spielfenster& s, int32_t d, int32_t& zelle) const {
  const double X = s.spieler.TruckX;
  for (double vor = 0; vor <= 6; vor += 2) {
    const double front = X + (60 + vor) * d;
    if (Krater(s, front)) {
      zelle = s.Zelle(front);
      return true;
    }
  }
  if (Krater(s, X - 35 * d)) {
    zelle = s.Zelle(X - 35 * d);
    return true;
  }
  return false;
}

// The plate covers the crater and the next cell in driving direction. For cell 40 and d 1, x is
// 1024 and repairs 40 and 41; for d -1 it is 999 and repairs 39 and 40.
double Spieler::ZellenX(const Spielfenster& s, int32_t zelle, int32_t d) const {
  // A plate at x repairs the cells of x - 12 and x + 13: for cells k and
  // k + 1, any x from 25k + 12 to 25k + 37 (rounded); aim at the middle.
  double x = 25.0 * zelle + (d > 0 ? 24.0 : -1.0);
  // The world is a ring of 12800 px, so the nearest copy of the place is taken. With the truck at
  // 12700 and x at 74, the result is 12874, a short way to the right instead of a flight around
  // the world.
  const double X = s.spieler.TruckX;
  while (x - X < -6400) x += 12800;
  while (x - X > 6400) x -= 12800;
  return x;
}

// While the crater to repair is still open: to the truck, and take a plate
// there. False when there is nothing to repair.
bool Spieler::PlatteHolen(const Spielfenster& s, double truckX) {
  if (reparaturZelle_ < 0 || s.welt.Boden[size_t(reparaturZelle_)] != -1) return false;
  if (std::fabs(s.spieler.SpielerX - truckX) < 25 && s.spieler.SpielerY > 405) {
    Notiere(s, "taking a plate");
    Fliege(s, truckX, 430, 0.2);
    Tippe(VK_Y);
  } else {
    Notiere(s, "to the truck for a plate");
    Fliege(s, truckX, 430, 0.3);
  }
  return true;
}

// Called again each frame until he is in: Down is tapped only within 18 px of the truck and close
// to the ground, before that he just flies there.
void Spieler::Einsteigen(const Spielfenster& s) {
  Fliege(s, s.spieler.TruckX, 430, 0.35);
  if (std::fabs(s.spieler.SpielerX - s.spieler.TruckX) < 18 && s.spieler.SpielerY > 418) Tippe(VK_UNTEN);
}

// Decisions are first collected in links_, rechts_, oben_ and tippen_. The task's rule goes first,
// the evasion may overwrite it, and the events are sent at the very end, so the game sees one
// consistent choice per frame.
void Spieler::Runde(Treiber& t) {
  const Spielfenster& s = t.spiel;
  links_ = rechts_ = oben_ = false;
  rammt_ = false;
  if (s.gefahren.TodZeit == s.runde.Spielzeit && s.gefahren.TodZeit != 0) {
    // What killed him: everything marked in this frame.
    std::string was = "died:";
    for (int32_t i = 1; i <= s.feinde.FeuerballAnzahl; ++i)
      if (s.feinde.FeuerballTreffer[size_t(i)] == s.runde.Spielzeit) was += " fire ball";
    for (int32_t i = 1; i <= s.feinde.MeteorAnzahl; ++i)
      if (s.feinde.MeteorWeg[size_t(i)] == s.runde.Spielzeit) was += " meteor";
    for (int32_t i = 1; i <= s.feinde.ScheibeAnzahl; ++i)
      if (s.feinde.ScheibeTreffer[size_t(i)] == s.runde.Spielzeit) was += " disk";
    for (int32_t i = 1; i <= s.feinde.TraubeAnzahl; ++i)
      if (s.feinde.TraubeTreffer[size_t(i)] == s.runde.Spielzeit) was += " cluster";
    if (s.feinde.LanderEinschlag[1] == s.runde.Spielzeit) was += " lander";
    for (int32_t i = 1; i <= 10; ++i)
      if (s.station.PlasmaWeg[size_t(i)] == s.runde.Spielzeit) was += " plasma";
    Notiere(s, was);
  }
  if (s.runde.Spielzeit < 200 && !gehalten_[VK_Y]) {
    // Arms the Y key: the first press of a round only does that.
    if (s.runde.Spielzeit > 60 && s.runde.Spielzeit < 120) Tippe(VK_Y);
  }
  // While he is dead or the game is over nothing is decided; the cleared flags then release the
  // direction keys below.
  if (s.gefahren.TodZeit == 0 && s.runde.GameOverZeit == 0) {
    switch (a_.art) {
      case Auftrag::Art::Warten:
        break;
      case Auftrag::Art::Bombe:
        BombeSpielen(s, true);
        break;
      case Auftrag::Art::Sterben:
        BombeSpielen(s, false);
        break;
      case Auftrag::Art::Abschuss:
        if (!s.spieler.ImTruck)
          Einsteigen(s);
        else Zielen(s);
        break;
      case Auftrag::Art::Rammen: {
        const double S = s.station.StationX, T = s.spieler.TruckX;
        const int32_t d = S >= T ? 1 : -1;  // the rocket comes from this side
        const double abstand = std::fabs(S - T);
        // What is left of the countdown's 24 beats, in ms. With a beat of 1000 and 18000 ms into
        // the level, 6000 remain, and he gets out once the truck has stopped.
        const int32_t rest = 24 * s.station.CountdownTakt - (s.runde.Spielzeit - s.station.LevelStart);
        if (s.spieler.ImTruck) {
          if (abstand < 1300) {
            // Drive away from the station first.
            if (d > 0) links_ = true;
            else rechts_ = true;
          } else if (rest < 7000 && std::fabs(s.spieler.SpielerVx) < 0.02) {
            Tippe(VK_UNTEN);
          }
        } else {
          // 700 px from the truck toward the station the launched rocket
          // flies at its cruising height, y 240.
          const double px = T + d * 700;
          Fliege(s, px, 240, 0.45);
          // Face the truck, away from the rocket, so the gun does not shoot it.
          if (std::fabs(s.spieler.SpielerX - px) < 40 && s.spieler.AstronautRichtung == d) {
            if (d > 0) links_ = true, rechts_ = false;
            else rechts_ = true, links_ = false;
          }
        }
        break;
      }
      case Auftrag::Art::Herum: {
        // A linear congruential generator stepped once per frame: the same seed and the same
        // frames give the same walk. The upper bits are used because the low ones of such a
        // generator repeat quickly.
        zufall_ = zufall_ * 6364136223846793005ull + 1442695040888963407ull + a_.zufall;
        const uint32_t r = uint32_t(zufall_ >> 33);
        // The direction is kept for 90 frames so that he gets somewhere. 5 and 6 fall to default
        // and mean no key; the thrust is drawn anew every frame.
        if (bild_ % 90 == 0) herumZiel_ = int32_t(r % 7);
        switch (herumZiel_) {
          case 0: rechts_ = true; break;
          case 1: links_ = true; break;
          case 2: rechts_ = true; oben_ = (r & 3) != 0; break;
          case 3: links_ = true; oben_ = (r & 1) != 0; break;
          case 4: oben_ = (r & 7) < 3; break;
          default: break;
        }
        if (r % 53 == 0) Tippe(VK_UNTEN);
        if (r % 41 == 0) Tippe(VK_Y);
        break;
      }
    }
  }
  // Out of the way of whatever would hit him soon: into the truck when he
  // is at it, else toward the nearest place the forecast leaves clear.
  if (a_.ausweichen && !s.spieler.ImTruck && s.gefahren.TodZeit == 0 && s.runde.GameOverZeit == 0 &&
      a_.art != Auftrag::Art::Rammen && a_.art != Auftrag::Art::Sterben && !rammt_) {
    const double x0 = s.spieler.SpielerX, y0 = s.spieler.SpielerY;
    const double vx = s.spieler.SpielerVx, vy = s.spieler.SpielerVy;
    // What happens if he does nothing: he drifts on at his present speed, between y 30 and the
    // ground.
    auto treiben = [&](int32_t ms) { return std::make_pair(x0 + vx * ms, Klemme(y0 + vy * ms, 30, 430)); };
    const int32_t gefahr = ErsteGefahr(s, treiben, 700);
    if (gefahr >= 0) {
      if (std::fabs(x0 - s.spieler.TruckX) < 28 && std::fabs(y0 - 430) < 28 && s.bombe.Traegt != 2) {
        Notiere(s, "evading into the truck");
        links_ = rechts_ = oben_ = false;
        // Taps the rule asked for are dropped, so that Y does not go out in the same frame as
        // Down.
        tippen_.clear();
        Tippe(VK_UNTEN);
      } else {
        // A place must stay clear longer than drifting on would, or he holds his position. Equal
        // times keep the earlier candidate, so the order of the loops is a preference: climbing
        // 130 px straight up comes first.
        int32_t besteZeit = gefahr;
        double bx = x0, by = y0;
        for (const double dy : {-130.0, 110.0, -60.0, 60.0, 0.0}) {
          for (const double dx : {0.0, -150.0, 150.0}) {
            const double zx = x0 + dx, zy = Klemme(y0 + dy, 40, 430);
            auto weg = [&](int32_t ms) {
              // The path reaches the candidate in 600 ms, half of it after 300, with the present
              // sideways speed added for the first 150 ms since he can't turn at once.
              const double f = std::min(1.0, ms / 600.0);
              return std::make_pair(x0 + vx * std::min(ms, 150) + (zx - x0) * f, y0 + (zy - y0) * f);
            };
            int32_t g = ErsteGefahr(s, weg, 900);
            // A clear path returns -1, which would lose the comparison; the large number makes it
            // win.
            if (g < 0) g = 100000;
            if (g > besteZeit) {
              besteZeit = g;
              bx = zx;
              by = zy;
            }
          }
        }
        links_ = rechts_ = oben_ = false;
        Fliege(s, bx, by, 0.6);
        Notiere(s, "evading");
        // Y would drop the plate or bomb wherever the evasion takes him.
        tippen_.erase(std::remove(tippen_.begin(), tippen_.end(), VK_Y), tippen_.end());
      }
    }
  }
  hatZiel_ = false;
  Halte(t, VK_LINKS, links_);
  Halte(t, VK_RECHTS, rechts_);
  Halte(t, VK_OBEN, oben_);
  for (int32_t vk : tippen_) {
    // A key asked for twice in a frame is pressed once: after the first press it counts as held.
    if (gehalten_[vk]) continue;
    Halte(t, vk, true);
    loslassen_.push_back(vk);
  }
  tippen_.clear();
}

// Turns the truck first and raises the cannon only once it faces the target. While
// CountdownAnzeige[24] is set the rocket has not been launched, so he merely faces the station.
void Spieler::Zielen(const Spielfenster& s) {
  // Face the rocket and raise the cannon so that its shells cross the
  // rocket's way ahead of it.
  const double ziel = s.station.CountdownAnzeige[24] ? double(s.station.StationX) : double(s.station.RaketeX);
  const int32_t d = ziel >= s.spieler.TruckX ? 1 : -1;
  if (s.spieler.TruckRichtung != d) {
    if (d > 0) rechts_ = true;
    else links_ = true;
    return;
  }
  if (!s.station.CountdownAnzeige[24] && s.station.StationZerstoert == 0) {
    const double dx = std::fabs(s.station.RaketeX - s.spieler.TruckX);
    const double muendungY = s.spieler.SpielerY - 42;
    // Where the rocket will be when a shell reaches it.
    const double flug = dx / (0.88 + 0.28);
    // Rocket and shell close in at 0.88 + 0.28 px per ms. From 580 px they meet after 500 ms, when
    // the rocket is still 440 px away.
    const double rx = dx - 0.28 * flug;
    // The larger y is the lower point, and 240 is the cruising height. With rx 440 and the rocket
    // 300 px from the station, 293 wins over 270 and 240.
    const double ry =
        std::max(240.0, std::max(370.0 - std::fabs(s.station.RaketeX - s.station.StationX) / 3.0, 440.0 - rx / 3.0));
    // For a muzzle at y 388 the example gives about 14 degrees. The lower bound of 1 keeps the
    // angle below 90 degrees when the rocket is almost there.
    const double winkel = std::atan2(muendungY - ry, std::max(1.0, rx - 60)) * 180.0 / 3.14159265;
    oben_ = s.waffen.KanonenHub < winkel;
  }
}

// True means this frame is decided and BombeSpielen must not add to it.
bool Spieler::RaketeAbwehren(const Spielfenster& s) {
  // The launched rocket: shot at from the truck while it is far, rammed
  // when it comes near (a life for the level).
  if (s.station.CountdownAnzeige[24] || s.station.StationZerstoert != 0) return false;
  const double abstand = std::fabs(s.station.RaketeX - s.spieler.TruckX);
  if (s.spieler.ImTruck) {
    // Ramming costs a life, so with none left he stays in the truck and shoots, however near the
    // rocket is.
    if (abstand > 650 || s.gefahren.Leben == 0) {
      Notiere(s, "shooting at the rocket");
      Zielen(s);
    } else {
      Notiere(s, "out to ram the rocket");
      Tippe(VK_UNTEN);
    }
    return true;
  }
  if (s.bombe.Traegt != 0) {
    Tippe(VK_Y);  // drop whatever he carries
  }
  Notiere(s, "ramming the rocket");
  Fliege(s, s.station.RaketeX, s.station.RaketeY, 0.65);
  // Keeps the evasion in Runde from steering him away from the rocket he is meant to hit.
  rammt_ = true;
  return true;
}

// Keeps no plan: each frame the next step is read from where the truck, the bomb and he are, and
// the first matching case returns. Only the crater to repair is remembered between frames. Without
// mitBombe he drives up and walks into the tower instead.
void Spieler::BombeSpielen(const Spielfenster& s, bool mitBombe) {
  if (mitBombe && RaketeAbwehren(s)) return;
  const double X = s.spieler.TruckX, x = s.spieler.SpielerX, y = s.spieler.SpielerY;
  const double S = s.station.StationX;
  const int32_t d = a_.immerRechts ? 1 : (S >= X ? 1 : -1);
  // Where the station stops a truck driving toward it.
  double stopp = S - 280.0 * d;
  if (a_.immerRechts && S < X - 200) stopp += 12800;
  // The truck stops 280 px short of the station's middle. With immerRechts, a station at 1000 and
  // the truck at 5000, the stop is 720 + 12800 = 13520, reached by driving right around the ring.
  const bool amZiel = std::fabs(X - stopp) < 30;
  const bool laeuft = s.station.StationZerstoert == 0;
  // The bed is 40 px behind the truck's middle: at 1960 for a truck at 2000 facing right.
  const double bett = X - s.spieler.TruckRichtung * 40.0;
  const bool bombeLiegt =
      s.bombe.Traegt != 2 && s.bombe.Faellt != 2 && s.bombe.BombeAufTruck != 3 && s.bombe.BombeExplodiert == 0;

  if (s.spieler.ImTruck) {
    if (!laeuft || s.bombe.BombeExplodiert != 0 || s.bombe.Faellt == 2) {
      Notiere(s, "waiting in the truck");
      return;
    }
    if (s.bombe.BombeAufTruck == 3 || !mitBombe) {
      int32_t zelle = -1;
      if (amZiel) {
        if (a_.ausweichen && GefahrNah(s, X, 380, 260)) {
          Notiere(s, "at the station, waiting for a clear sky");
          return;
        }
        Notiere(s, "at the station: out");
        Tippe(VK_UNTEN);
      } else if (Blockiert(s, d, zelle)) {
        if (a_.ausweichen && GefahrNah(s, X, 400, 220)) {
          Notiere(s, "blocked, waiting for a clear sky");
          return;
        }
        // Noted before getting out, because outside the truck PlatteHolen and ZellenX work from
        // these two values.
        reparaturZelle_ = zelle;
        reparaturRichtung_ = d;
        Notiere(s, "blocked by crater " + std::to_string(zelle) + ": out");
        Tippe(VK_UNTEN);
      } else {
        Notiere(s, "driving to the station");
        if (d > 0) rechts_ = true;
        else links_ = true;
      }
      return;
    }
    if (bombeLiegt) {
      if (a_.ausweichen && GefahrNah(s, X, 400, 220)) return;
      Notiere(s, "out for the bomb");
      Tippe(VK_UNTEN);
    }
    return;
  }

  // Outside the truck.
  if (s.bombe.Traegt == 1) {
    const double zx = ZellenX(s, reparaturZelle_ < 0 ? s.Zelle(double(x)) : reparaturZelle_, reparaturRichtung_);
    Notiere(s, "carrying a plate to " + std::to_string(int(zx)));
    Fliege(s, zx, 430, 0.3);
    // A plate fits from 25k + 12 to 25k + 37. Aimed at 25k + 24, the 7 px allowed here stay well
    // inside; he must also be almost still and on the ground.
    if (std::fabs(x - zx) < 7 && std::fabs(s.spieler.SpielerVx) < 0.03 && y > 428) Tippe(VK_Y);
    return;
  }
  if (s.bombe.Traegt == 2 && !mitBombe) {
    Tippe(VK_Y);
    return;
  }
  if (!mitBombe) {
    if (amZiel) {
      Notiere(s, "into the tower");
      Fliege(s, S - 175.0 * d, 430, 0.3);
      return;
    }
    if (PlatteHolen(s, X)) return;
    Notiere(s, "back into the truck");
    Einsteigen(s);
    return;
  }
  if (s.bombe.Traegt == 2) {
    if (amZiel && laeuft) {
      // Over the pad: climb first, then across, then drop.
      const double hoehe = 290;
      // Further than 40 px from the middle and lower than y 315, he climbs on the spot, so that
      // the bomb isn't carried sideways into the station.
      if (std::fabs(x - S) > 40 && y > hoehe + 25) Fliege(s, x, hoehe);
      else Fliege(s, S, hoehe, 0.35);
      Notiere(s, "carrying the bomb to the pad");
      if (std::fabs(x - S) < 5 && std::fabs(s.spieler.SpielerVx) < 0.03 && std::fabs(y - hoehe) < 25) Tippe(VK_Y);
    } else {
      Notiere(s, "carrying the bomb to the bed");
      Fliege(s, bett, 320, 0.3);
      // Y only releases the bomb, so he must hover almost still and within 4 px of the bed's
      // middle first.
      if (std::fabs(x - bett) < 4 && std::fabs(s.spieler.SpielerVx) < 0.03 && std::fabs(y - 320) < 15) Tippe(VK_Y);
    }
    return;
  }
  if (s.bombe.Faellt == 2) {
    Notiere(s, "waiting for the bomb to land");
    // Holds his place at y 330 or higher, clear of the falling bomb's landing place: from y 400 he
    // climbs to 330, at 200 he stays.
    Fliege(s, x, std::min(y, 330.0));
    return;
  }
  if (!laeuft || s.bombe.BombeExplodiert != 0) {
    Notiere(s, "back to the truck");
    Einsteigen(s);
    return;
  }
  if (s.bombe.BombeAufTruck == 3) {
    if (amZiel) {
      Notiere(s, "taking the bomb off the bed");
      Fliege(s, s.bombe.BombeX, 398, 0.2);
      if (std::fabs(x - s.bombe.BombeX) < 30 && std::fabs(y - s.bombe.BombeY) < 35) Tippe(VK_Y);
      return;
    }
    if (PlatteHolen(s, X)) return;
    // The crater is closed, so a later plate is not carried back to it.
    reparaturZelle_ = -1;
    Notiere(s, "back into the truck");
    Einsteigen(s);
    return;
  }
  if (bombeLiegt) {
    Notiere(s, "fetching the bomb");
    // Aims 5 px above the bomb but no lower than the ground; Y is tapped as soon as he is within
    // reach, without stopping.
    const double zy = std::min(430.0, double(s.bombe.BombeY) - 5);
    Fliege(s, s.bombe.BombeX, zy, 0.35);
    if (std::fabs(x - s.bombe.BombeX) < 30 && std::fabs(y - s.bombe.BombeY) < 35) Tippe(VK_Y);
    return;
  }
  Einsteigen(s);
}

}  // namespace wg
