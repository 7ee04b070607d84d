// One round of play: the set-up, the frame cycle with its fixed order of
// simulation steps, the game clock (frame time capped at 50 ms, pauses and
// time without focus taken out), and the end of the round 5 s after it was
// lost. An internal failure abandons the round and brings the menu back.
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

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
#include "render/Sterne.h"
#include "sound/Soundbank.h"
#include "ui/Menue.h"
#include "app/Zahlen.h"
#include "platform/Rangliste.h"
#include "platform/System.h"
#include "platform/Protokoll.h"

namespace {

int32_t Tick() { return static_cast<int32_t>(win::GetTickCount()); }

// Copy 1 of the two halves of the music, started looping at the round's start.
void MusikStoppen(Spielfenster& f, bool pruefen) {
  if (!f.klang.SoundAn) return;
  for (const int32_t i : {Klaenge::MusikRechts, Klaenge::MusikLinks}) {
    auto& puffer = f.klang.SoundPuffer[i][1];
    if (!puffer) continue;
    const int32_t hr = puffer->Stop();
    if (pruefen) Pruefe(hr, "Musik anhalten");
  }
}

void Abbrechen(Spielfenster& f, const char* was) {
  win::Protokoll(std::string("die Runde wurde abgebrochen: ") + was);
  try {
    MusikStoppen(f, false);
  } catch (const std::exception&) {
  }
  f.runde.Pause = false;
  f.menue.EintragOffen = false;  // the score is not ranked
  f.ablauf.Modus = Modi::Menue;
  f.menue.MenueSeite = Seiten::Hilfe;
  f.menue.KnopfMaus = 0;
  f.menue.KnopfGedrueckt = 0;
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
  ablauf.Modus = Modi::Runde;
  win::SetCursorPos(320, 240);

  // Every effect of the round is loaded once now, so that no frame waits for a file.
  for (int32_t i = Klaenge::MusikLinks; i <= Klaenge::NurVorladen; ++i) {
    if (i == Klaenge::MusikRechts) continue;  // started with its other half below
    SoundSpielen(i, 0);
    if (klang.SoundAn) {
      auto& puffer = klang.SoundPuffer[i][1];
      if (!puffer) throw Fehlschlag(Fehlercode::Intern, "Klang " + std::to_string(i) + " nicht geladen");
      Pruefe(puffer->Play(0, 0, ds::DSBPLAY_LOOPING), "Klang vorladen");
      Pruefe(puffer->Stop(), "Klang vorladen");
    }
  }

  runde.Pause = false;
  spieler.TasteOben = spieler.TasteUnten = spieler.TasteRechts = spieler.TasteLinks = spieler.TasteY = false;
  spieler.UntenFrei = true;
  spieler.YFrei = false;  // the first press of Y only arms the key

  if (klang.SoundAn) {
    MusikSpielen(Klaenge::MusikRechts, 10000);
    MusikSpielen(Klaenge::MusikLinks, -10000);
    for (const int32_t i : {Klaenge::MusikRechts, Klaenge::MusikLinks}) {
      auto& puffer = klang.SoundPuffer[i][1];
      if (!puffer) throw Fehlschlag(Fehlercode::Intern, "Musik " + std::to_string(i) + " nicht geladen");
      Pruefe(puffer->Play(0, 0, ds::DSBPLAY_LOOPING), "Musik starten");
    }
  }

  runde.RundenStart = Tick();
  runde.Spielzeit = 0;
  runde.TickJetzt = runde.TickVorher = Tick();
  warte(50);
  runde.Punkte = 0;

  for (int32_t i = 0; i <= 1999; ++i) {
    sterne.SternVersatzX[i] = static_cast<uint8_t>(Gerundet(Rnd() * 60.0));
    sterne.SternVersatzY[i] = static_cast<uint8_t>(Gerundet(Rnd() * 60.0));
  }

  waffen.SchussAktiv.fill(false);
  waffen.NaechsterSchuss = 0;
  bombe.Traegt = 0;
  bombe.Faellt = 0;
  bombe.BombeAufTruck = 0;
  gefahren.Leben = 5;
  spieler.SpielerX = 12800;
  spieler.SpielerY = 430;
  spieler.AstronautRichtung = 1;
  gefahren.TodZeit = 0;
  spieler.TruckX = 12800;
  spieler.Treibstoff = 1000;
  spieler.ImTruck = true;
  spieler.TruckRichtung = 1;
  runde.GameOverZeit = 0;
  bombe.BombeX = static_cast<float>(double(spieler.TruckX) + 150);
  bombe.BombeY = 435;
  bombe.BombeExplodiert = 0;

  station.Level = -1;
  StationBauen();  // level 0

  station.PlasmaWeg.fill(0);
  for (int32_t o = 1; o <= 10; ++o) station.PlasmaWeg[o] = 1;  // none in flight
  feinde.FeuerballX.fill(0), feinde.FeuerballY.fill(0), feinde.FeuerballTreffer.fill(0);
  feinde.MeteorX.fill(0), feinde.MeteorY.fill(0), feinde.MeteorWeg.fill(0);
  feinde.ScheibeX.fill(0), feinde.ScheibeY.fill(0), feinde.ScheibeDy.fill(0), feinde.ScheibeTreffer.fill(0);
  feinde.TraubeX.fill(0), feinde.TraubeY.fill(0), feinde.TraubeBasisX.fill(0), feinde.TraubeBasisY.fill(0);
  feinde.TraubeStart.fill(0), feinde.TraubeTreffer.fill(0);
  feinde.LanderX.fill(0), feinde.LanderY.fill(0), feinde.LanderHoehe.fill(0), feinde.LanderEinschlag.fill(0);
  feinde.LanderHoehe[1] = static_cast<float>(-100 - double(Rnd()) * 900);  // above the screen
  station.RaketeTreffer = 0;
  spieler.KameraX = static_cast<float>(double(spieler.SpielerX) - 320);

  // Intact ground with ten random craters; the same cell may be hit twice.
  // Cell 0 is the copy of cell 512: a crater drawn there is lost, one at 512
  // shows in both.
  welt.Boden.fill(0);
  for (int32_t n = 1; n <= 10; ++n) {
    const int32_t c = Gerundet(double(Rnd()) * 512);
    if (c == 0) continue;
    ZelleSetzen(c, -1);
    if (c == 512) welt.Boden[0] = -1;
  }

  for (int32_t i = 1; i <= 26; ++i) {
    spieler.TankAnzeige[i] = true;
    station.CountdownAnzeige[i] = true;
  }
  menue.EingabeName.clear();
}

bool Spielfenster::Bild() {
  // The key and focus handlers run here, between frames.
  DoEvents();

  // Pause: only drawing, and the clock stands still. The round's start
  // moves by the whole paused time, whatever the focus handlers did to it
  // meanwhile (they count a loss of focus inside the pause a second time).
  if (runde.Pause) {
    ablauf.FokusVerlorenZeit = Tick();
    const int32_t pauseBeginn = ablauf.FokusVerlorenZeit;
    const int32_t rundenStartVorher = runde.RundenStart;
    while (runde.Pause) {
      DoEvents();
      Zeichne();
    }
    Zeichne();
    runde.RundenStart = TickSumme(rundenStartVorher, TickAbstand(Tick(), pauseBeginn));
  }

  // The clock: a slow frame advances the world by 50 ms at most, while
  // the game clock takes the full time; a step of 2^31 ms or more reads as
  // negative on the 32-bit counter and advances it by nothing.
  runde.TickVorher = runde.TickJetzt;
  runde.TickJetzt = Tick();
  runde.BildZeit = std::clamp(TickAbstand(runde.TickJetzt, runde.TickVorher), 0, 50);
  runde.Spielzeit = TickAbstand(runde.TickJetzt, runde.RundenStart);
  runde.Schritt = static_cast<float>(runde.BildZeit * 60 / 1024.0);

  spieler.Schub = false;  // the jet pack fires only while Up is held in this frame
  // The weapons and the controls, while the astronaut lives and the round goes on.
  if (gefahren.TodZeit == 0 && runde.GameOverZeit == 0) {
    AutomatischesFeuer();
    Steuerung();
    Einsteigen();
    Tragen();
  }
  Bewegung();             // the astronaut or the truck moves
  Fallen();               // a falling plate, then a falling bomb
  RingWickeln();          // the player back onto the ring's middle copy
  TruckBlockieren();      // the truck stops at a crater
  GetragenesFolgt();      // what the astronaut carries goes with him
  SchuesseVerschieben();  // the shots within half a ring of the player
  KanoneSchwenken();      // the raised cannon sinks back
  Kamera();               // the view follows the player
  FeindeBewegen();
  PlasmaBewegen();     // the station's plasma balls
  RaketeBewegen();     // the rocket's launch and flight
  AstronautPruefen();  // respawn, or the astronaut's collisions
  NeueBombe();         // a bomb spent: a new one on the truck
  NaechstesLevel();    // the station destroyed: the next level

  // The end of the round, 5 s after it was lost; this frame is not finished.
  if (runde.GameOverZeit != 0 && TickAbstand(runde.Spielzeit, runde.GameOverZeit) > 5000) {
    ablauf.Modus = Modi::Menue;
    menue.MenueSeite = Seiten::Highscore;
    MusikStoppen(*this, true);
    menue.KnopfMaus = 0;
    menue.KnopfGedrueckt = 0;
    menue.EintragOffen = true;
    HighscoreEinfuegen(runde.Punkte);
    win::RundeVorbei(HighscoreRang >= 1 && HighscoreRang <= 10);  // the world table, when taking part
    return true;
  }

  SchuesseFliegen();    // the shots fly and hit
  CountdownAnzeigen();  // the countdown's lamps, then the fuel gauge's
  TankAnzeigen();
  Zeichne();
  return false;
}
