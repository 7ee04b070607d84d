// The application shell: start-up, display set-up, the mode loop (start
// screen, menu, rounds), the check every drawing routine makes at the start of
// a frame for a lost full-screen mode, focus handling and shutdown.

#include "platform/Fenster.h"
#include "app/Spielfenster.h"
#include "app/Ablauf.h"
#include "display/Katalog.h"
#include "game/Runde.h"
#include "ui/Menue.h"
#include "app/Zahlen.h"
#include "platform/System.h"
#include "platform/Protokoll.h"
#include "platform/Sprache.h"

namespace {

// The offsets of the ring gauges' 24 lamps and their two arrows (25 left, 26 right).
constexpr int32_t kRingX[27] = {0,  31, 37, 41, 46, 48, 50, 50, 48, 45, 41, 37, 32, 25,
                                18, 14, 9,  7,  5,  5,  6,  9,  14, 18, 23, 23, 38};
// Entry 0 is filler, as Form_Load copies 1 to 26. An index names the same lamp in both arrays:
// arrow 25 sits at (23, 25), arrow 26 at (38, 25).
constexpr int32_t kRingY[27] = {0,  5,  7,  10, 14, 18, 23, 30, 37, 42, 45, 48, 49, 49,
                                48, 46, 42, 37, 32, 24, 19, 14, 9,  7,  5,  25, 25};

}  // namespace

// Sets the state that StartSchleife reads before anything is shown, then runs the whole game
// inside that last call. It returns only when the mode loop ends by itself; EndIt leaves through
// it as an exception.
void Spielfenster::Form_Load() {
  menue.ReglerZiehen = false;
  menue.ReglerY = 171;
  ablauf.SurfacesLaden = true;
  ablauf.Modus = Modi::Startbild;
  for (int32_t i = 1; i <= 26; ++i) {
    ablauf.RingX[i] = kRingX[i];
    ablauf.RingY[i] = kRingY[i];
  }
  // The tick count is the whole seed: Rnd depends on nothing else, so an equal count here gives
  // the same draws.
  Randomize(win::GetTickCount());
  HighscoreLaden();
  SchriftTabellen();
  menue.EintragOffen = false;
  menue.EingabeName.clear();
  InitSound();
  Init();
  StartSchleife();
}

// Builds the display step by step; the first failing step throws to the one handler below. Both
// ways out of that handler throw ProgrammEnde, so a normal return means that the flip chain is
// complete.
void Spielfenster::Init() {
  try {
    if (!katalog.DirectDraw) Pruefe(dd::DirectDraw::Create("", katalog.DirectDraw), "DirectDrawCreate");
    win::Fenster& fenster = win::Fenster::Instanz();
    if (!fenster.Zeige("Orvandel")) throw Fehlschlag(dd::DDERR_GENERIC, "Fenster anlegen");
    // Comes before the surfaces because DirectDraw grants a flipping primary surface only at the
    // exclusive level.
    Pruefe(katalog.DirectDraw->SetCooperativeLevel(fenster,
                                                   dd::DDSCL_FULLSCREEN | dd::DDSCL_EXCLUSIVE | dd::DDSCL_ALLOWMODEX),
           "SetCooperativeLevel");
    Pruefe(katalog.DirectDraw->SetDisplayMode(win::BildBreite, win::BildHoehe, 16, 0, 0), "SetDisplayMode");
    dd::DDSURFACEDESC2 desc;
    desc.dwFlags = dd::DDSD_CAPS | dd::DDSD_BACKBUFFERCOUNT;
    desc.dwCaps = dd::DDSCAPS_PRIMARYSURFACE | dd::DDSCAPS_FLIP | dd::DDSCAPS_COMPLEX;
    // One back buffer: frames are drawn into it and Flip brings them to the screen.
    desc.dwBackBufferCount = 1;
    Pruefe(katalog.DirectDraw->CreateSurface(desc, katalog.Primaerflaeche), "CreateSurface");
    Pruefe(katalog.Primaerflaeche->GetAttachedSurface(dd::DDSCAPS_BACKBUFFER, katalog.BackBuffer),
           "GetAttachedSurface");
    // Set last, so it holds only once every step above has succeeded.
    ablauf.DisplayBereit = true;
  } catch (const Fehlschlag& f) {
    win::Protokoll(std::string(f.what()) + " fehlgeschlagen: " + win::SystemFehler());
    if (f.code == dd::DDERR_NOEXCLUSIVEMODE) {
      win::MessageBox(
          win::Text("Das Programm kann nicht ausgeführt werden. Stellen sie sicher, dass sie die neuesten verfügbaren "
                    "Treiber für ihre Grafikkarte installiert haben",
                    "The program cannot run. Make sure that the latest drivers for your graphics card are "
                    "installed"));
      throw ProgrammEnde{1};
    }
    win::MessageBox(win::Text("Dieses Programm benötigt DirectX 7", "This program needs DirectX 7"));
    EndIt(1);
  }
}

// Runs the start screen, then menu and rounds. The loops never change Modus themselves; the
// handlers run by DoEvents and the routines called here have to do it. It returns once Modus is no
// longer above Modi::Runde.
void Spielfenster::StartSchleife() {
  katalog.StartBild.reset();
  if (ablauf.Modus == Modi::Startbild) {
    // The start picture goes up before anything else is loaded; a failure
    // here ends the program at once.
    try {
      dd::DDSURFACEDESC2 desc;
      desc.dwFlags = dd::DDSD_CAPS;
      desc.dwCaps = dd::DDSCAPS_OFFSCREENPLAIN;
      // Tested before the first use, so that a missing display ends in the handler below and not
      // in a null dereference.
      if (!katalog.DirectDraw || !katalog.BackBuffer || !katalog.Primaerflaeche)
        throw Fehlschlag(dd::DDERR_INVALIDOBJECT, "keine Anzeige");
      Pruefe(katalog.DirectDraw->CreateSurfaceFromResource("", "start.bmp", desc, katalog.StartBild), "start.bmp");
      Pruefe(katalog.StartBild->SetColorKey(dd::DDCKEY_SRCBLT, 0, 0), "SetColorKey");
      Pruefe(katalog.BackBuffer->BltFast(0, 0, katalog.StartBild.get(), GanzesBild, dd::DDBLTFAST_WAIT), "BltFast");
      Pruefe(katalog.Primaerflaeche->Flip(nullptr, dd::DDFLIP_WAIT), "Flip");
    } catch (const Fehlschlag& f) {
      win::Protokoll(std::string(f.what()) + " fehlgeschlagen");
      throw ProgrammEnde{1};
    }
  }
  // The flag falls only after the load, so a load that throws leaves it set.
  if (ablauf.SurfacesLaden) {
    InitSurfaces();
    ablauf.SurfacesLaden = false;
  }
  while (ablauf.Modus == Modi::Startbild) {
    DoEvents();
    Zeichne_Start();
  }
  katalog.StartBild.reset();
  while (ablauf.Modus > Modi::Runde) {
    DoEvents();
    if (menue.MenueSeite == Seiten::Spielen) {
      // The page is a request for a round. It is cleared before the round starts, otherwise the
      // next pass would start another one at once.
      menue.MenueSeite = Seiten::Keine;
      Schleife();
    } else {
      Zeichne_Menue();
    }
  }
}

// Also false without a DirectDraw object, which is why FrameStartPruefung tests for the object
// before it waits on this.
bool Spielfenster::ExModeActive() {
  return katalog.DirectDraw && katalog.DirectDraw->TestCooperativeLevel() == dd::DD_OK;
}

// Holds the frame until the exclusive mode is back, then reloads the pictures. startbild says that
// the caller draws the start picture, which must then be loaded again too. A failure is thrown to
// the caller.
void Spielfenster::FrameStartPruefung(bool startbild) {
  if (!katalog.DirectDraw) throw Fehlschlag(dd::DDERR_INVALIDOBJECT, "keine Anzeige");
  ablauf.ExModeVerloren = false;
  while (!ExModeActive()) {
    // Events must keep running during the wait: they bring the window back, and a Close event ends
    // the wait through EndIt's exception.
    DoEvents();
    ablauf.ExModeVerloren = true;
  }
  // Runs in each frame, so input is also handled when the mode was never lost.
  DoEvents();
  if (ablauf.ExModeVerloren) {
    ablauf.ExModeVerloren = false;
    // Restoring gives the surfaces their memory back but not their contents, hence the reloading
    // that follows.
    Pruefe(katalog.DirectDraw->RestoreAllSurfaces(), "RestoreAllSurfaces");
    if (startbild) {
      katalog.StartBild.reset();
      dd::DDSURFACEDESC2 desc;
      desc.dwFlags = dd::DDSD_CAPS;
      desc.dwCaps = dd::DDSCAPS_OFFSCREENPLAIN;
      Pruefe(katalog.DirectDraw->CreateSurfaceFromResource("", "start.bmp", desc, katalog.StartBild), "start.bmp");
      Pruefe(katalog.StartBild->SetColorKey(dd::DDCKEY_SRCBLT, 0, 0), "SetColorKey");
    }
    InitSurfaces();
  }
}

void Spielfenster::BildBeginnen() {
  FrameStartPruefung(false);
  if (!katalog.BackBuffer || !katalog.Primaerflaeche) throw Fehlschlag(dd::DDERR_SURFACELOST, "keine Bildkette");
  // After a flip the back buffer still holds an earlier picture, which would show wherever the new
  // frame draws nothing.
  Pruefe(katalog.BackBuffer->BltColorFill(&GanzesBild, 0), "BltColorFill");
}

void Spielfenster::EndIt(int status) {
  // Every step goes on past a failure of the one before.
  win::ShowCursor(true);
  try {
    SurfacesFreigeben();
  } catch (...) {
  }
  if (katalog.DirectDraw) {
    katalog.DirectDraw->RestoreDisplayMode();
    katalog.DirectDraw->SetCooperativeLevel(win::Fenster::Instanz(), dd::DDSCL_NORMAL);
  }
  // ProgrammEnde is not a std::exception, so handlers for Fehlschlag or std::exception let it pass
  // up to Laufen, which returns the status.
  throw ProgrammEnde{status};
}

// Has no normal end: only an exception leaves it, such as the one a Close event raises. The wait
// of up to 50 ms keeps it from spinning.
void Spielfenster::Leerlauf() {
  for (;;) {
    DoEvents();
    win::WarteAufEreignis(50);
  }
}

void Spielfenster::Form_Activate() { win::ShowCursor(false); }

// Weg calls this only for the first cause of an absence, so hiding a window that has already lost
// the focus does not move the time.
void Spielfenster::Form_LostFocus() { ablauf.FokusVerlorenZeit = static_cast<int32_t>(win::GetTickCount()); }

void Spielfenster::Form_GotFocus() {
  // The round's clock skips the time without focus (wrapping like the counter).
  const int32_t jetzt = static_cast<int32_t>(win::GetTickCount());
  // With a start at 1000, the focus lost at 5000 and regained at 8000, the start moves to 4000,
  // and the round is 4000 ms old, just as it was at the loss.
  runde.RundenStart = TickSumme(runde.RundenStart, TickAbstand(jetzt, ablauf.FokusVerlorenZeit));
}

void Spielfenster::Form_Paint() {}
