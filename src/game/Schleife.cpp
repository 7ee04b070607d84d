// One round of play: the set-up, the frame cycle with its fixed order of
// simulation steps, the game clock (frame time capped at 50 ms, pauses and
// time without focus taken out), and the end of the round 5 s after it was
// lost. An internal failure abandons the round and brings the menu back.
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <iostream>

#include "app/Spielfenster.h"
#include "app/Zahlen.h"
#include "platform/System.h"

namespace {

int32_t Tick() { return static_cast<int32_t>(win::GetTickCount()); }

// Copy 1 of the two halves of the music, started looping at the round's start.
void MusikStoppen(Spielfenster& f, bool pruefen) {
  if (!f.SoundAn) return;
  for (const int32_t i : {Klaenge::MusikRechts, Klaenge::MusikLinks}) {
    auto& puffer = f.SoundPuffer[i][1];
    if (!puffer) continue;
    const int32_t hr = puffer->Stop();
    if (pruefen) Pruefe(hr, "stopping the music");
  }
}

void Abbrechen(Spielfenster& f, const char* was) {
  std::cerr << "Quorvane: the round was abandoned: " << was << '\n';
  try {
    MusikStoppen(f, false);
  } catch (const std::exception&) {
  }
  f.Pause = false;
  f.EintragOffen = false;  // the score is not ranked
  f.Modus = Modi::Menue;
  f.MenueSeite = Seiten::Hilfe;
  f.KnopfMaus = 0;
  f.KnopfGedrueckt = 0;
}

}  // namespace

void Spielfenster::warte(int32_t z) {
  const int32_t start = Tick();
  int32_t jetzt = start;
  while (TickAbstand(jetzt, start) < z) {
    DoEvents();
    jetzt = Tick();
  }
}

void Spielfenster::Schleife() {
  try {
    RundeVorbereiten();
    while (!Bild()) {
    }
  } catch (const Fehlschlag& f) {
    Abbrechen(*this, f.what());
  } catch (const std::exception& e) {
    Abbrechen(*this, e.what());
  }
}

void Spielfenster::RundeVorbereiten() {
  Modus = Modi::Runde;
  win::SetCursorPos(320, 240);

  // Every effect of the round is loaded once now, so that no frame waits for a file.
  for (int32_t i = Klaenge::MusikLinks; i <= Klaenge::NurVorladen; ++i) {
    if (i == Klaenge::MusikRechts) continue;  // started with its other half below
    SoundSpielen(i, 0);
    if (SoundAn) {
      auto& puffer = SoundPuffer[i][1];
      if (!puffer) throw Fehlschlag(Fehlercode::Intern, "sound " + std::to_string(i) + " was not loaded");
      Pruefe(puffer->Play(0, 0, ds::DSBPLAY_LOOPING), "preloading a sound");
      Pruefe(puffer->Stop(), "preloading a sound");
    }
  }

  Pause = false;
  TasteOben = TasteUnten = TasteRechts = TasteLinks = TasteY = false;
  UntenFrei = true;
  YFrei = false;  // the first press of Y only arms the key

  if (SoundAn) {
    MusikSpielen(Klaenge::MusikRechts, 10000);
    MusikSpielen(Klaenge::MusikLinks, -10000);
    for (const int32_t i : {Klaenge::MusikRechts, Klaenge::MusikLinks}) {
      auto& puffer = SoundPuffer[i][1];
      if (!puffer) throw Fehlschlag(Fehlercode::Intern, "music " + std::to_string(i) + " was not loaded");
      Pruefe(puffer->Play(0, 0, ds::DSBPLAY_LOOPING), "starting the music");
    }
  }

  RundenStart = Tick();
  Spielzeit = 0;
  TickJetzt = TickVorher = Tick();
  warte(50);
  Punkte = 0;

  for (int32_t i = 0; i <= 1999; ++i) {
    SternVersatzX[i] = static_cast<uint8_t>(Gerundet(Rnd() * 60.0));
    SternVersatzY[i] = static_cast<uint8_t>(Gerundet(Rnd() * 60.0));
  }

  SchussAktiv.fill(false);
  NaechsterSchuss = 0;
  Traegt = 0;
  Faellt = 0;
  BombeAufTruck = 0;
  Leben = 5;
  SpielerX = 12800;
  SpielerY = 430;
  AstronautRichtung = 1;
  TodZeit = 0;
  TruckX = 12800;
  Treibstoff = 1000;
  ImTruck = true;
  TruckRichtung = 1;
  GameOverZeit = 0;
  BombeX = static_cast<float>(double(TruckX) + 150);
  BombeY = 435;
  BombeExplodiert = 0;

  Level = -1;
  StationBauen();  // level 0

  PlasmaWeg.fill(0);
  for (int32_t o = 1; o <= 10; ++o) PlasmaWeg[o] = 1;  // none in flight
  FeuerballX.fill(0), FeuerballY.fill(0), FeuerballTreffer.fill(0);
  MeteorX.fill(0), MeteorY.fill(0), MeteorWeg.fill(0);
  ScheibeX.fill(0), ScheibeY.fill(0), ScheibeDy.fill(0), ScheibeTreffer.fill(0);
  TraubeX.fill(0), TraubeY.fill(0), TraubeBasisX.fill(0), TraubeBasisY.fill(0);
  TraubeStart.fill(0), TraubeTreffer.fill(0);
  LanderX.fill(0), LanderY.fill(0), LanderHoehe.fill(0), LanderEinschlag.fill(0);
  LanderHoehe[1] = static_cast<float>(-100 - double(Rnd()) * 900);  // above the screen
  RaketeTreffer = 0;
  KameraX = static_cast<float>(double(SpielerX) - 320);

  // Intact ground with ten random craters; the same cell may be hit twice.
  // Cell 0 is the copy of cell 512: a crater drawn there is lost, one at 512
  // shows in both.
  Boden.fill(0);
  for (int32_t n = 1; n <= 10; ++n) {
    const int32_t c = Gerundet(double(Rnd()) * 512);
    if (c == 0) continue;
    ZelleSetzen(c, -1);
    if (c == 512) Boden[0] = -1;
  }

  for (int32_t i = 1; i <= 26; ++i) {
    TankAnzeige[i] = true;
    CountdownAnzeige[i] = true;
  }
  EingabeName.clear();
}

bool Spielfenster::Bild() {
  // 1. The key and focus handlers run here, between frames.
  DoEvents();

  // 2. Pause: only drawing, and the clock stands still. The round's start
  // moves by the whole paused time, whatever the focus handlers did to it
  // meanwhile (they count a loss of focus inside the pause a second time).
  if (Pause) {
    FokusVerlorenZeit = Tick();
    const int32_t pauseBeginn = FokusVerlorenZeit;
    const int32_t rundenStartVorher = RundenStart;
    while (Pause) {
      DoEvents();
      Zeichne();
    }
    Zeichne();
    RundenStart = TickSumme(rundenStartVorher, TickAbstand(Tick(), pauseBeginn));
  }

  // 3. The clock: a slow frame advances the world by 50 ms at most, while
  // the game clock takes the full time; a step of 2^31 ms or more reads as
  // negative on the 32-bit counter and advances it by nothing.
  TickVorher = TickJetzt;
  TickJetzt = Tick();
  BildZeit = std::clamp(TickAbstand(TickJetzt, TickVorher), 0, 50);
  Spielzeit = TickAbstand(TickJetzt, RundenStart);
  Schritt = static_cast<float>(BildZeit * 60 / 1024.0);

  Schub = false;                              // 4.
  if (TodZeit == 0 && GameOverZeit == 0) {    // 5.
    AutomatischesFeuer();
    Steuerung();
    Einsteigen();
    Tragen();
  }
  Bewegung();             // 6.
  Fallen();               // 7.
  RingWickeln();          // 8.
  TruckBlockieren();      // 9.
  GetragenesFolgt();      // 10.
  SchuesseVerschieben();  // 11.
  KanoneSchwenken();      // 12.
  Kamera();               // 13.
  FeindeBewegen();        // 14.
  PlasmaBewegen();        // 15.
  RaketeBewegen();        // 16.
  AstronautPruefen();     // 17.
  NeueBombe();            // 18.
  NaechstesLevel();       // 19.

  // 20. The end of the round, 5 s after it was lost; this frame is not finished.
  if (GameOverZeit != 0 && TickAbstand(Spielzeit, GameOverZeit) > 5000) {
    Modus = Modi::Menue;
    MenueSeite = Seiten::Highscore;
    MusikStoppen(*this, true);
    KnopfMaus = 0;
    KnopfGedrueckt = 0;
    EintragOffen = true;
    HighscoreEinfuegen(Punkte);
    return true;
  }

  SchuesseFliegen();    // 21.
  CountdownAnzeigen();  // 22.
  TankAnzeigen();
  Zeichne();            // 23.
  return false;
}
