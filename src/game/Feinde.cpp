// The enemies: fire balls, meteors, spiked disks and ball clusters cross the
// view and are placed anew just outside it when they leave the range; the
// lander drops onto the player's position and blows a crater where it lands.
#include <algorithm>
#include <cmath>

#include "app/Spielfenster.h"
#include "app/Zahlen.h"

namespace {

// The view of 640 px with 400 px to spare on either side.
bool InReichweite(double x, double kamera) {
  const double d = x - kamera;
  return d >= -400 && d <= 1040;
}

}  // namespace

double Spielfenster::LinksPlatzieren() { return double(KameraX) + Rnd() * 400.0 - 400; }
double Spielfenster::RechtsPlatzieren() { return double(KameraX) + Rnd() * 400.0 + 1040; }
double Spielfenster::NeueHoehe() { return Rnd() * 380.0 + 40; }

void Spielfenster::FeindeBewegen() {
  FeuerbaelleBewegen();
  MeteoreBewegen();
  ScheibenBewegen();
  TraubenBewegen();
  LanderBewegen();
}

void Spielfenster::FeuerbaelleBewegen() {
  const int32_t n = Anzahl(FeuerballAnzahl, 20);
  for (int32_t e = 1; e <= n; ++e) {
    const bool ungerade = e % 2 == 1;  // odd ones travel right
    const int32_t s = ungerade ? 1 : -1;
    FeuerballX[e] = static_cast<float>(FeuerballX[e] + s * 2.8 * double(Schritt));
    if (!InReichweite(FeuerballX[e], KameraX) && TodZeit == 0) {
      FeuerballX[e] = static_cast<float>(ungerade ? LinksPlatzieren() : RechtsPlatzieren());
      FeuerballY[e] = static_cast<float>(NeueHoehe());
      FeuerballTreffer[e] = 0;
    }
  }
}

void Spielfenster::MeteoreBewegen() {
  const int32_t n = Anzahl(MeteorAnzahl, 20);
  for (int32_t e = 1; e <= n; ++e) {
    const bool ungerade = e % 2 == 1;
    const int32_t s = ungerade ? 1 : -1;
    if (MeteorWeg[e] == 0) {
      MeteorX[e] = static_cast<float>(MeteorX[e] + s * 4 * double(Schritt));
      MeteorY[e] = static_cast<float>(MeteorY[e] + double(Schritt));
      if (MeteorY[e] >= 440 || !InReichweite(MeteorX[e], KameraX)) MeteorWeg[e] = Spielzeit;
    } else if (TickAbstand(Spielzeit, MeteorWeg[e]) > 1000 && TodZeit == 0) {
      MeteorX[e] = static_cast<float>(ungerade ? LinksPlatzieren() : RechtsPlatzieren());
      MeteorY[e] = static_cast<float>(NeueHoehe());
      MeteorWeg[e] = 0;
    }
  }
}

void Spielfenster::ScheibenBewegen() {
  const int32_t n = Anzahl(ScheibeAnzahl, 20);
  const int32_t h = Gerundet(n / 2.0);  // disks 1..h travel right, h+1..n left
  for (int32_t e = 1; e <= n; ++e) {
    const bool ersteHaelfte = e <= h;
    if (ersteHaelfte)
      ScheibeX[e] = static_cast<float>(ScheibeX[e] + 2 * double(Schritt));
    else
      ScheibeX[e] = static_cast<float>(ScheibeX[e] - 2.8 * double(Schritt));
    ScheibeY[e] = static_cast<float>(ScheibeY[e] + double(ScheibeDy[e]) * 2 * double(Schritt));
    if (ScheibeY[e] < 25) {
      ScheibeY[e] = 25;
      ScheibeDy[e] = 1;
    }
    if (ScheibeY[e] > 440) {
      ScheibeY[e] = 440;
      ScheibeDy[e] = -1;
    }
    if (!InReichweite(ScheibeX[e], KameraX) && TodZeit == 0) {
      ScheibeX[e] = static_cast<float>(ersteHaelfte ? LinksPlatzieren() : RechtsPlatzieren());
      ScheibeY[e] = static_cast<float>(NeueHoehe());
      ScheibeTreffer[e] = 0;
      ScheibeDy[e] = Rnd() * 100.0 < 50 ? 1.0f : -1.0f;
    }
  }
}

void Spielfenster::TraubenBewegen() {
  const int32_t n = Anzahl(TraubeAnzahl, 20);
  const int32_t h = Gerundet(n / 2.0);
  for (int32_t e = 1; e <= n; ++e) {
    const bool ersteHaelfte = e <= h;
    const double t = double(Spielzeit) - TraubeStart[e];
    const double seit = t / 20, quer = Sinus(t / 500) * 100, hoch = Kosinus(t / 500) * 100;
    if (ersteHaelfte) {
      TraubeX[e] = static_cast<float>(TraubeBasisX[e] + seit + quer);
      TraubeY[e] = static_cast<float>(TraubeBasisY[e] + hoch);
    } else {
      TraubeX[e] = static_cast<float>(TraubeBasisX[e] - seit - quer);
      TraubeY[e] = static_cast<float>(TraubeBasisY[e] - hoch);
    }
    TraubeY[e] = std::clamp(TraubeY[e], 25.0f, 440.0f);
    if (!InReichweite(TraubeX[e], KameraX) && TodZeit == 0) {
      // Only the path's origin is placed; the cluster takes it next frame.
      TraubeBasisX[e] = static_cast<float>(ersteHaelfte ? LinksPlatzieren() : RechtsPlatzieren());
      TraubeBasisY[e] = static_cast<float>(Rnd() * 215.0 + 125);
      TraubeTreffer[e] = 0;
      TraubeStart[e] = Spielzeit;
    }
  }
}

void Spielfenster::LanderBewegen() {
  const int32_t n = Anzahl(LanderAnzahl, 2);
  for (int32_t e = 1; e <= n; ++e) {
    LanderHoehe[e] = static_cast<float>(LanderHoehe[e] + 1.5 * double(Schritt));
    // Above the screen it keeps aiming at the player's x.
    if (LanderHoehe[e] < -50) LanderX[e] = static_cast<float>(double(SpielerX) - 100 + Rnd() * 200.0);
    if (LanderHoehe[e] < 442) {
      LanderY[e] = LanderHoehe[e];
    } else {
      LanderY[e] = 442;
      if (LanderEinschlag[e] == 0) {
        LanderEinschlag[e] = Spielzeit;
        Kratern(LanderX[e]);
      }
    }
    if (LanderHoehe[e] > 600) {
      LanderHoehe[e] = static_cast<float>(-100 - Rnd() * 1000.0);
      LanderEinschlag[e] = 0;
    }
  }
}
