// The keyboard in a round: the key handlers only set flags and latches; the
// frame turns them into pushes, fuel use, the cannon's elevation, boarding
// and carrying. The fuel gauge is refreshed at the end of every frame.
#include <cmath>

#include "app/Spielfenster.h"
#include "game/Bombe.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Waffen.h"
#include "app/Zahlen.h"
#include "platform/Ereignisse.h"

void Spielfenster::Form_KeyDown(int32_t KeyCode, int32_t /*Shift*/) {
  switch (KeyCode) {
    case win::Taste::Links: spieler.TasteLinks = true; break;
    case win::Taste::Hoch: spieler.TasteOben = true; break;
    case win::Taste::Rechts: spieler.TasteRechts = true; break;
    case win::Taste::Runter: spieler.TasteUnten = true; break;
    case win::Taste::P: runde.Pause = !runde.Pause; break;  // every key repeat toggles again
    case win::Taste::Y: spieler.TasteY = true; break;
    default: break;
  }
}

void Spielfenster::Form_KeyUp(int32_t KeyCode, int32_t /*Shift*/) {
  switch (KeyCode) {
    case win::Taste::Links: spieler.TasteLinks = false; break;
    case win::Taste::Hoch: spieler.TasteOben = false; break;
    case win::Taste::Rechts: spieler.TasteRechts = false; break;
    case win::Taste::Runter:
      spieler.TasteUnten = false;
      spieler.UntenFrei = true;
      break;
    case win::Taste::Y:
      spieler.TasteY = false;
      spieler.YFrei = true;
      break;
    default: break;
  }
}

void Spielfenster::Steuerung() {
  for (int32_t ms = 0; ms < runde.BildZeit; ++ms) {
    if (spieler.TasteLinks) {
      spieler.SpielerVx = static_cast<float>(double(spieler.SpielerVx) - 0.0013);
      (spieler.ImTruck ? spieler.TruckRichtung : spieler.AstronautRichtung) = -1;
    }
    if (spieler.TasteRechts) {
      spieler.SpielerVx = static_cast<float>(double(spieler.SpielerVx) + 0.0013);
      (spieler.ImTruck ? spieler.TruckRichtung : spieler.AstronautRichtung) = 1;
    }
    spieler.Treibstoff += 0.01;
    if (spieler.Treibstoff > 1000) spieler.Treibstoff = 1000;
    if (spieler.TasteOben) {
      if (spieler.ImTruck) {
        waffen.KanonenHub = static_cast<float>(double(waffen.KanonenHub) + 0.065);
      } else {
        spieler.SpielerVy = static_cast<float>(double(spieler.SpielerVy) - 0.00156);
        spieler.Schub = true;
        spieler.Treibstoff -= 0.2;
        if (spieler.Treibstoff < 0) {  // empty: this millisecond's thrust is taken back
          spieler.Treibstoff = 0;
          spieler.SpielerVy = static_cast<float>(double(spieler.SpielerVy) + 0.00156);
          spieler.Schub = false;
        }
      }
    }
  }
}

void Spielfenster::Einsteigen() {
  if (!(spieler.TasteUnten && spieler.UntenFrei)) return;
  spieler.TasteUnten = false;
  spieler.UntenFrei = false;
  if (std::fabs(double(spieler.SpielerX) - spieler.TruckX) < 30 && std::fabs(double(spieler.SpielerY) - 430) < 30) {
    SoundSpielen(Klaenge::Einsteigen, 0);
    if (bombe.Traegt != 0) Loslassen(0);
    spieler.SpielerX = spieler.TruckX;
    spieler.ImTruck = !spieler.ImTruck;
  }
}

void Spielfenster::Tragen() {
  if (spieler.ImTruck || !(spieler.YFrei && spieler.TasteY)) return;
  spieler.YFrei = false;  // TasteY stays set until the key is released
  if (bombe.Traegt != 0) {
    Loslassen(0.039);
    return;
  }
  if (std::fabs(double(spieler.SpielerX) - spieler.TruckX) < 30 && std::fabs(double(spieler.SpielerY) - 430) < 30) {
    SoundSpielen(Klaenge::Einsteigen, 0);
    bombe.Traegt = 1;  // a ground plate from the truck's endless supply
    bombe.Faellt = 0;
  }
  if (std::fabs(double(spieler.SpielerX) - bombe.BombeX) < 40 &&
      std::fabs(double(spieler.SpielerY) - bombe.BombeY) < 40 && bombe.BombeExplodiert == 0) {
    bombe.Traegt = 2;
    bombe.Faellt = 0;
    bombe.BombeAufTruck = 0;
  }
}

void Spielfenster::TankAnzeigen() {
  // The arrows point toward the truck; in the truck both are lit and the
  // jet pack is refilled.
  const bool rechts = spieler.SpielerX < spieler.TruckX;
  spieler.TankAnzeige[26] = rechts;
  spieler.TankAnzeige[25] = !rechts;
  if (spieler.ImTruck) {
    spieler.TankAnzeige[25] = true;
    spieler.TankAnzeige[26] = true;
    spieler.Treibstoff = 1000;
  }
  for (int32_t i = 1; i <= 24; ++i) spieler.TankAnzeige[i] = true;
  const int32_t n = Gerundet(24 - spieler.Treibstoff * 24 / 1000);
  for (int32_t i = 1; i <= n; ++i) Eintrag(spieler.TankAnzeige, i) = false;
}
