// The enemies: fire balls, meteors, spiked disks and ball clusters cross the
// view and are placed anew just outside it when they leave the range; the
// lander drops onto the player's position and blows a crater where it lands.
#include <algorithm>
#include <cmath>

#include "app/Spielfenster.h"
#include "game/Feinde.h"
#include "game/Gefahren.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "app/Zahlen.h"

namespace {

// The view of 640 px with 400 px to spare on either side.
bool InReichweite(double x, double kamera) {
  // d is the member's position on the screen. RundeVorbereiten zeroes the x arrays while the
  // camera starts at 12480, so d is about -12480 and the first pass finds every member out of
  // range.
  const double d = x - kamera;
  return d >= -400 && d <= 1040;
}

}  // namespace

double Spielfenster::LinksPlatzieren() { return double(spieler.KameraX) + Rnd() * 400.0 - 400; }
double Spielfenster::RechtsPlatzieren() { return double(spieler.KameraX) + Rnd() * 400.0 + 1040; }
double Spielfenster::NeueHoehe() { return Rnd() * 380.0 + 40; }

// Bild calls this after Kamera, so the range tests use this frame's view, and before
// AstronautPruefen, which tests the astronaut against the positions set here.
void Spielfenster::FeindeBewegen() {
  FeuerbaelleBewegen();
  MeteoreBewegen();
  ScheibenBewegen();
  TraubenBewegen();
  LanderBewegen();
}

void Spielfenster::FeuerbaelleBewegen() {
  const int32_t n = Anzahl(feinde.FeuerballAnzahl, 20);
  for (int32_t e = 1; e <= n; ++e) {
    const bool ungerade = e % 2 == 1;  // odd ones travel right
    const int32_t s = ungerade ? 1 : -1;
    // Schritt scales the speed to the frame time: a 16 ms frame gives 0.9375, so the ball moves
    // 2.625 px.
    feinde.FeuerballX[e] = static_cast<float>(feinde.FeuerballX[e] + s * 2.8 * double(runde.Schritt));
    // While the astronaut is dead nothing is placed anew; the balls just fly on.
    if (!InReichweite(feinde.FeuerballX[e], spieler.KameraX) && gefahren.TodZeit == 0) {
      feinde.FeuerballX[e] = static_cast<float>(ungerade ? LinksPlatzieren() : RechtsPlatzieren());
      feinde.FeuerballY[e] = static_cast<float>(NeueHoehe());
      // AstronautPruefen skips members with a nonzero mark, so a ball that was hit can kill again
      // only from here on.
      feinde.FeuerballTreffer[e] = 0;
    }
  }
}

void Spielfenster::MeteoreBewegen() {
  const int32_t n = Anzahl(feinde.MeteorAnzahl, 20);
  for (int32_t e = 1; e <= n; ++e) {
    const bool ungerade = e % 2 == 1;
    const int32_t s = ungerade ? 1 : -1;
    // 0 means in flight, otherwise the game time it went away. AstronautPruefen writes the same
    // field, so a meteor that touched him also stops and returns through the delay below.
    if (feinde.MeteorWeg[e] == 0) {
      feinde.MeteorX[e] = static_cast<float>(feinde.MeteorX[e] + s * 4 * double(runde.Schritt));
      feinde.MeteorY[e] = static_cast<float>(feinde.MeteorY[e] + double(runde.Schritt));
      if (feinde.MeteorY[e] >= 440 || !InReichweite(feinde.MeteorX[e], spieler.KameraX))
        feinde.MeteorWeg[e] = runde.Spielzeit;
    } else if (TickAbstand(runde.Spielzeit, feinde.MeteorWeg[e]) > 1000 && gefahren.TodZeit == 0) {
      feinde.MeteorX[e] = static_cast<float>(ungerade ? LinksPlatzieren() : RechtsPlatzieren());
      feinde.MeteorY[e] = static_cast<float>(NeueHoehe());
      feinde.MeteorWeg[e] = 0;
    }
  }
}

void Spielfenster::ScheibenBewegen() {
  const int32_t n = Anzahl(feinde.ScheibeAnzahl, 20);
  const int32_t h = Gerundet(n / 2.0);  // disks 1..h travel right, h+1..n left
  for (int32_t e = 1; e <= n; ++e) {
    const bool ersteHaelfte = e <= h;
    if (ersteHaelfte)
      feinde.ScheibeX[e] = static_cast<float>(feinde.ScheibeX[e] + 2 * double(runde.Schritt));
    else
      feinde.ScheibeX[e] = static_cast<float>(feinde.ScheibeX[e] - 2.8 * double(runde.Schritt));
    feinde.ScheibeY[e] =
        static_cast<float>(feinde.ScheibeY[e] + double(feinde.ScheibeDy[e]) * 2 * double(runde.Schritt));
    // The direction is set outright, not negated, so a disk cannot get stuck flipping at the edge.
    if (feinde.ScheibeY[e] < 25) {
      feinde.ScheibeY[e] = 25;
      feinde.ScheibeDy[e] = 1;
    }
    if (feinde.ScheibeY[e] > 440) {
      feinde.ScheibeY[e] = 440;
      feinde.ScheibeDy[e] = -1;
    }
    if (!InReichweite(feinde.ScheibeX[e], spieler.KameraX) && gefahren.TodZeit == 0) {
      feinde.ScheibeX[e] = static_cast<float>(ersteHaelfte ? LinksPlatzieren() : RechtsPlatzieren());
      feinde.ScheibeY[e] = static_cast<float>(NeueHoehe());
      feinde.ScheibeTreffer[e] = 0;
      feinde.ScheibeDy[e] = Rnd() * 100.0 < 50 ? 1.0f : -1.0f;
    }
  }
}

void Spielfenster::TraubenBewegen() {
  const int32_t n = Anzahl(feinde.TraubeAnzahl, 20);
  const int32_t h = Gerundet(n / 2.0);
  for (int32_t e = 1; e <= n; ++e) {
    const bool ersteHaelfte = e <= h;
    // The position is computed from the origin and the age t, not added up frame by frame. At t =
    // 2000 the steady drift seit is 100 px, and the swing of up to 100 px comes on top.
    const double t = double(runde.Spielzeit) - feinde.TraubeStart[e];
    const double seit = t / 20, quer = Sinus(t / 500) * 100, hoch = Kosinus(t / 500) * 100;
    if (ersteHaelfte) {
      feinde.TraubeX[e] = static_cast<float>(feinde.TraubeBasisX[e] + seit + quer);
      feinde.TraubeY[e] = static_cast<float>(feinde.TraubeBasisY[e] + hoch);
    } else {
      feinde.TraubeX[e] = static_cast<float>(feinde.TraubeBasisX[e] - seit - quer);
      feinde.TraubeY[e] = static_cast<float>(feinde.TraubeBasisY[e] - hoch);
    }
    feinde.TraubeY[e] = std::clamp(feinde.TraubeY[e], 25.0f, 440.0f);
    if (!InReichweite(feinde.TraubeX[e], spieler.KameraX) && gefahren.TodZeit == 0) {
      // Only the path's origin is placed; the cluster takes it next frame.
      feinde.TraubeBasisX[e] = static_cast<float>(ersteHaelfte ? LinksPlatzieren() : RechtsPlatzieren());
      // For Rnd from 0 to 1 the origin lies between 125 and 340, so the swing of 100 px stays
      // within the limits 25 and 440.
      feinde.TraubeBasisY[e] = static_cast<float>(Rnd() * 215.0 + 125);
      feinde.TraubeTreffer[e] = 0;
      // Without a fresh start time the old drift would carry the cluster far from its new origin.
      feinde.TraubeStart[e] = runde.Spielzeit;
    }
  }
}

void Spielfenster::LanderBewegen() {
  const int32_t n = Anzahl(feinde.LanderAnzahl, 2);
  for (int32_t e = 1; e <= n; ++e) {
    // LanderHoehe runs on past the ground to 600 and so also times how long the lander lies there:
    // 158 px, about 1.8 s. LanderY is the height drawn and tested.
    feinde.LanderHoehe[e] = static_cast<float>(feinde.LanderHoehe[e] + 1.5 * double(runde.Schritt));
    // Above the screen it keeps aiming at the player's x.
    if (feinde.LanderHoehe[e] < -50)
      feinde.LanderX[e] = static_cast<float>(double(spieler.SpielerX) - 100 + Rnd() * 200.0);
    if (feinde.LanderHoehe[e] < 442) {
      feinde.LanderY[e] = feinde.LanderHoehe[e];
    } else {
      feinde.LanderY[e] = 442;
      // Craters the ground once per landing; otherwise a repaired cell would break again in each
      // frame. A lander already marked for touching the astronaut in the air leaves no crater.
      if (feinde.LanderEinschlag[e] == 0) {
        feinde.LanderEinschlag[e] = runde.Spielzeit;
        Kratern(feinde.LanderX[e]);
      }
    }
    if (feinde.LanderHoehe[e] > 600) {
      feinde.LanderHoehe[e] = static_cast<float>(-100 - Rnd() * 1000.0);
      // Makes the lander deadly again and lets its next landing leave a crater.
      feinde.LanderEinschlag[e] = 0;
    }
  }
}
