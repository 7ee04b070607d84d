// The keyboard in a round: the key handlers only set flags and latches; the
// frame turns them into pushes, fuel use, the cannon's elevation, boarding
// and carrying. The fuel gauge is refreshed at the end of every frame.
#include <cmath>

#include "app/Spielfenster.h"
#include "app/Zahlen.h"
#include "platform/Ereignisse.h"

void Spielfenster::Form_KeyDown(int32_t KeyCode, int32_t /*Shift*/) {
  switch (KeyCode) {
    case win::Taste::Links: TasteLinks = true; break;
    case win::Taste::Hoch: TasteOben = true; break;
    case win::Taste::Rechts: TasteRechts = true; break;
    case win::Taste::Runter: TasteUnten = true; break;
    case win::Taste::P: Pause = !Pause; break;  // every key repeat toggles again
    case win::Taste::Y: TasteY = true; break;
    default: break;
  }
}

void Spielfenster::Form_KeyUp(int32_t KeyCode, int32_t /*Shift*/) {
  switch (KeyCode) {
    case win::Taste::Links: TasteLinks = false; break;
    case win::Taste::Hoch: TasteOben = false; break;
    case win::Taste::Rechts: TasteRechts = false; break;
    case win::Taste::Runter:
      TasteUnten = false;
      UntenFrei = true;
      break;
    case win::Taste::Y:
      TasteY = false;
      YFrei = true;
      break;
    default: break;
  }
}

void Spielfenster::Steuerung() {
  for (int32_t ms = 0; ms < BildZeit; ++ms) {
    if (TasteLinks) {
      SpielerVx = static_cast<float>(double(SpielerVx) - 0.0013);
      (ImTruck ? TruckRichtung : AstronautRichtung) = -1;
    }
    if (TasteRechts) {
      SpielerVx = static_cast<float>(double(SpielerVx) + 0.0013);
      (ImTruck ? TruckRichtung : AstronautRichtung) = 1;
    }
    Treibstoff += 0.01;
    if (Treibstoff > 1000) Treibstoff = 1000;
    if (TasteOben) {
      if (ImTruck) {
        KanonenHub = static_cast<float>(double(KanonenHub) + 0.065);
      } else {
        SpielerVy = static_cast<float>(double(SpielerVy) - 0.00156);
        Schub = true;
        Treibstoff -= 0.2;
        if (Treibstoff < 0) {  // empty: this millisecond's thrust is taken back
          Treibstoff = 0;
          SpielerVy = static_cast<float>(double(SpielerVy) + 0.00156);
          Schub = false;
        }
      }
    }
  }
}

void Spielfenster::Einsteigen() {
  if (!(TasteUnten && UntenFrei)) return;
  TasteUnten = false;
  UntenFrei = false;
  if (std::fabs(double(SpielerX) - TruckX) < 30 && std::fabs(double(SpielerY) - 430) < 30) {
    SoundSpielen(Klaenge::Einsteigen, 0);
    if (Traegt != 0) Loslassen(0);
    SpielerX = TruckX;
    ImTruck = !ImTruck;
  }
}

void Spielfenster::Tragen() {
  if (ImTruck || !(YFrei && TasteY)) return;
  YFrei = false;  // TasteY stays set until the key is released
  if (Traegt != 0) {
    Loslassen(0.039);
    return;
  }
  if (std::fabs(double(SpielerX) - TruckX) < 30 && std::fabs(double(SpielerY) - 430) < 30) {
    SoundSpielen(Klaenge::Einsteigen, 0);
    Traegt = 1;  // a ground plate from the truck's endless supply
    Faellt = 0;
  }
  if (std::fabs(double(SpielerX) - BombeX) < 40 && std::fabs(double(SpielerY) - BombeY) < 40 &&
      BombeExplodiert == 0) {
    Traegt = 2;
    Faellt = 0;
    BombeAufTruck = 0;
  }
}

void Spielfenster::TankAnzeigen() {
  // The arrows point toward the truck; in the truck both are lit and the
  // jet pack is refilled.
  const bool rechts = SpielerX < TruckX;
  TankAnzeige[26] = rechts;
  TankAnzeige[25] = !rechts;
  if (ImTruck) {
    TankAnzeige[25] = true;
    TankAnzeige[26] = true;
    Treibstoff = 1000;
  }
  for (int32_t i = 1; i <= 24; ++i) TankAnzeige[i] = true;
  const int32_t n = Gerundet(24 - Treibstoff * 24 / 1000);
  for (int32_t i = 1; i <= n; ++i) Eintrag(TankAnzeige, i) = false;
}
