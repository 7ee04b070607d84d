// The application shell: start-up, display set-up, the mode loop (start
// screen, menu, rounds), the check every drawing routine makes at the start of
// a frame for a lost full-screen mode, focus handling and shutdown.
#include <iostream>

#include "platform/Fenster.h"
#include "app/Spielfenster.h"
#include "app/Zahlen.h"
#include "platform/System.h"

namespace {

// The offsets of the ring gauges' 24 lamps and their two arrows (25 left, 26 right).
constexpr int32_t kRingX[27] = {0,  31, 37, 41, 46, 48, 50, 50, 48, 45, 41, 37, 32, 25,
                                18, 14, 9,  7,  5,  5,  6,  9,  14, 18, 23, 23, 38};
// Pairs with kRingX by index: lamp 1 lies at (31, 5), the left arrow at (23, 25). Entry 0 is a
// filler, as Form_Load copies only 1 to 26.
constexpr int32_t kRingY[27] = {0,  5,  7,  10, 14, 18, 23, 30, 37, 42, 45, 48, 49, 49,
                                48, 46, 42, 37, 32, 24, 19, 14, 9,  7,  5,  25, 25};

}  // namespace

// Sets the state first, because StartSchleife reads Modus and SurfacesLaden, then opens the
// display and stays in the mode loop until that returns.
void Spielfenster::Form_Load() {
  ReglerZiehen = false;
  ReglerY = 171;
  SurfacesLaden = true;
  Modus = Modi::Startbild;
  for (int32_t i = 1; i <= 26; ++i) {
    RingX[i] = kRingX[i];
    RingY[i] = kRingY[i];
  }
  Randomize(win::GetTickCount());
  HighscoreLaden();
  SchriftTabellen();
  EintragOffen = false;
  EingabeName.clear();
  InitSound();
  Init();
  StartSchleife();
}

// Builds the display in a fixed order: DirectDraw object, window, exclusive mode, 16-bit picture
// mode, flipping chain. A Fehlschlag on the way ends in ProgrammEnde with status 1, so a normal
// return means the chain exists.
void Spielfenster::Init() {
  try {
    if (!DirectDraw) Pruefe(dd::DirectDraw::Create("", DirectDraw), "DirectDrawCreate");
    win::Fenster& fenster = win::Fenster::Instanz();
    if (!fenster.Zeige("Orvandel")) throw Fehlschlag(dd::DDERR_GENERIC, "creating the window");
    Pruefe(DirectDraw->SetCooperativeLevel(fenster, dd::DDSCL_FULLSCREEN | dd::DDSCL_EXCLUSIVE | dd::DDSCL_ALLOWMODEX),
           "SetCooperativeLevel");
    Pruefe(DirectDraw->SetDisplayMode(win::BildBreite, win::BildHoehe, 16, 0, 0), "SetDisplayMode");
    dd::DDSURFACEDESC2 desc;
    desc.dwFlags = dd::DDSD_CAPS | dd::DDSD_BACKBUFFERCOUNT;
    desc.dwCaps = dd::DDSCAPS_PRIMARYSURFACE | dd::DDSCAPS_FLIP | dd::DDSCAPS_COMPLEX;
    desc.dwBackBufferCount = 1;
    Pruefe(DirectDraw->CreateSurface(desc, Primaerflaeche), "CreateSurface");
    // The back buffer was created along with the primary surface and is only fetched here; frames
    // are drawn into it and shown by Flip.
    Pruefe(Primaerflaeche->GetAttachedSurface(dd::DDSCAPS_BACKBUFFER, BackBuffer), "GetAttachedSurface");
    DisplayBereit = true;
  } catch (const Fehlschlag& f) {
    std::cerr << "Quorvane: " << f.what() << " failed: " << win::SystemFehler() << std::endl;
    if (f.code == dd::DDERR_NOEXCLUSIVEMODE) {
      win::MessageBox(
          "Das Programm kann nicht ausgeführt werden. Stellen sie sicher, dass sie die neuesten verfügbaren "
          "Treiber für ihre Grafikkarte installiert haben");
      throw ProgrammEnde{1};
    }
    win::MessageBox("Dieses Programm benötigt DirectX 7");
    // Does not return: EndIt throws, so Form_Load never gets to StartSchleife.
    EndIt(1);
  }
}

// Runs through the modes in turn: start picture, then menu and rounds, until Modus is no longer
// above Runde. Needs the surfaces that Init made.
void Spielfenster::StartSchleife() {
  StartBild.reset();
  if (Modus == Modi::Startbild) {
    // The start picture goes up before anything else is loaded; a failure
    // here ends the program at once.
    try {
      dd::DDSURFACEDESC2 desc;
      desc.dwFlags = dd::DDSD_CAPS;
      desc.dwCaps = dd::DDSCAPS_OFFSCREENPLAIN;
      if (!DirectDraw || !BackBuffer || !Primaerflaeche) throw Fehlschlag(dd::DDERR_INVALIDOBJECT, "no display");
      Pruefe(DirectDraw->CreateSurfaceFromResource("", "start.bmp", desc, StartBild), "start.bmp");
      Pruefe(StartBild->SetColorKey(dd::DDCKEY_SRCBLT, 0, 0), "SetColorKey");
      Pruefe(BackBuffer->BltFast(0, 0, StartBild.get(), GanzesBild, dd::DDBLTFAST_WAIT), "BltFast");
      // Flipping before InitSurfaces keeps the picture on screen while the other surfaces load.
      Pruefe(Primaerflaeche->Flip(nullptr, dd::DDFLIP_WAIT), "Flip");
    } catch (const Fehlschlag& f) {
      std::cerr << "Quorvane: " << f.what() << " failed" << std::endl;
      throw ProgrammEnde{1};
    }
  }
  if (SurfacesLaden) {
    InitSurfaces();
    SurfacesLaden = false;
  }
  // Nothing in this loop body sets Modus itself; the change has to come from DoEvents or
  // Zeichne_Start.
  while (Modus == Modi::Startbild) {
    DoEvents();
    Zeichne_Start();
  }
  StartBild.reset();
  // Relies on the order of the Modi values: the menu's mode must compare greater than Runde.
  while (Modus > Modi::Runde) {
    DoEvents();
    if (MenueSeite == Seiten::Spielen) {
      // Cleared before the round, so that the same request does not start another one once
      // Schleife returns.
      MenueSeite = Seiten::Keine;
      Schleife();
    } else {
      Zeichne_Menue();
    }
  }
}

bool Spielfenster::ExModeActive() { return DirectDraw && DirectDraw->TestCooperativeLevel() == dd::DD_OK; }

// Holds the frame while the exclusive mode is lost, then rebuilds the surfaces before anything is
// drawn. startbild is for the start screen, whose picture must be reloaded as well.
void Spielfenster::FrameStartPruefung(bool startbild) {
  // Without this test the loop below would wait on an object that does not exist, since
  // ExModeActive is false without DirectDraw.
  if (!DirectDraw) throw Fehlschlag(dd::DDERR_INVALIDOBJECT, "no display");
  ExModeVerloren = false;
  // Events must keep running here, as the window's return is itself reported by an event.
  while (!ExModeActive()) {
    DoEvents();
    ExModeVerloren = true;
  }
  DoEvents();
  if (ExModeVerloren) {
    ExModeVerloren = false;
    // Restoring gives the surfaces their memory back but not their contents, which is why the
    // pictures are loaded again afterwards.
    Pruefe(DirectDraw->RestoreAllSurfaces(), "RestoreAllSurfaces");
    if (startbild) {
      StartBild.reset();
      dd::DDSURFACEDESC2 desc;
      desc.dwFlags = dd::DDSD_CAPS;
      desc.dwCaps = dd::DDSCAPS_OFFSCREENPLAIN;
      Pruefe(DirectDraw->CreateSurfaceFromResource("", "start.bmp", desc, StartBild), "start.bmp");
      Pruefe(StartBild->SetColorKey(dd::DDCKEY_SRCBLT, 0, 0), "SetColorKey");
    }
    InitSurfaces();
  }
}

// The check comes first because a lost surface cannot be filled; the fill then wipes the previous
// picture from the back buffer.
void Spielfenster::BildBeginnen() {
  FrameStartPruefung(false);
  if (!BackBuffer || !Primaerflaeche) throw Fehlschlag(dd::DDERR_SURFACELOST, "no flipping chain");
  Pruefe(BackBuffer->BltColorFill(&GanzesBild, 0), "BltColorFill");
}

// Leaves by throwing ProgrammEnde, so code after a call does not run; Laufen turns the exception
// into the exit status.
void Spielfenster::EndIt(int status) {
  // Every step goes on past a failure of the one before.
  win::ShowCursor(true);
  try {
    SurfacesFreigeben();
  } catch (...) {
  }
  if (DirectDraw) {
    DirectDraw->RestoreDisplayMode();
    DirectDraw->SetCooperativeLevel(win::Fenster::Instanz(), dd::DDSCL_NORMAL);
  }
  throw ProgrammEnde{status};
}

// Only an exception leaves this loop, such as a ProgrammEnde. The wait of up to 50 ms keeps it
// from spinning.
void Spielfenster::Leerlauf() {
  for (;;) {
    DoEvents();
    win::WarteAufEreignis(50);
  }
}

void Spielfenster::Form_Activate() { win::ShowCursor(false); }

void Spielfenster::Form_LostFocus() { FokusVerlorenZeit = static_cast<int32_t>(win::GetTickCount()); }

void Spielfenster::Form_GotFocus() {
  // The round's clock skips the time without focus (wrapping like the counter).
  const int32_t jetzt = static_cast<int32_t>(win::GetTickCount());
  // Lost at 5000 and regained at 8000, a start of 1000 moves to 4000, so the round has still run
  // for 4000 ms.
  RundenStart = TickSumme(RundenStart, TickAbstand(jetzt, FokusVerlorenZeit));
}

// Nothing to do: the mode loops redraw the picture themselves.
void Spielfenster::Form_Paint() {}
