// A round ready to play, for the game-logic suites (Bewegung, Bombe, Waffen,
// Feinde, Station, Gefahren, Steuerung, Schleife).
//
//   runde::ImTruck(spielzeit, saat) gives a Spielfenster without a display in
//     the middle of a quiet round: the clock at `spielzeit`, 16 ms frames,
//     the truck on intact ground at x 15000 facing right with the player in
//     it (y 430), the camera at kKamera = 14680 (the view shows 14680..15320),
//     no enemies, random numbers seeded with `saat` (0: a new game's own
//     state). Each suite sets on top of it what its subject needs.
//   runde::Gefecht(s, stationX) puts the fight on: five lives, the station at
//     stationX with every countdown lamp lit, its rocket unhurt (ten hits to
//     bring down) and no plasma ball in flight.
//   runde::Starten(u, s) prepares a real round on the fake clock (its short
//     wait runs on a clock that moves 1 ms per event point), then leaves a
//     quiet world: no enemies, the station far ahead at 18800.
#pragma once

#include <cstdint>
#include <memory>

#include "Testumgebung.h"
#include "app/Spielfenster.h"
#include "game/Feinde.h"
#include "game/Gefahren.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"

namespace runde {

constexpr float kKamera = 14680;

inline std::unique_ptr<Spielfenster> ImTruck(int32_t spielzeit, uint64_t saat = 0) {
  auto p = std::make_unique<Spielfenster>();
  Spielfenster& s = *p;
  s.Randomize(saat);
  s.runde.Spielzeit = spielzeit;
  s.runde.BildZeit = 16;
  s.spieler.SpielerX = 15000;
  s.spieler.SpielerY = 430;
  s.spieler.TruckX = 15000;
  s.spieler.KameraX = kKamera;
  s.spieler.ImTruck = true;
  s.spieler.TruckRichtung = 1;
  return p;
}

inline void Gefecht(Spielfenster& s, int32_t stationX) {
  s.gefahren.Leben = 5;
  s.station.StationX = stationX;
  s.station.RaketeLeben = 10;
  for (int i = 1; i <= 26; ++i) s.station.CountdownAnzeige[i] = true;
  for (int o = 1; o <= 10; ++o) s.station.PlasmaWeg[o] = 1;
}

inline void Starten(tu::Umgebung& u, Spielfenster& s) {
  u.proDoEvents = 1;
  s.RundeVorbereiten();
  u.proDoEvents = 0;
  s.feinde.FeuerballAnzahl = s.feinde.MeteorAnzahl = s.feinde.ScheibeAnzahl = s.feinde.TraubeAnzahl =
      s.feinde.LanderAnzahl = 0;
  s.station.StationX = 12800 + 6000;
}

}  // namespace runde
