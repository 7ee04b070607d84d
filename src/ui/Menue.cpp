// The start screen and the menu: one frame each per pass of the mode loop,
// and the three mouse handlers that change what the next frame shows. The
// menu has four buttons down the left side (START, HELP, HIGHSCORE, END) and
// a display field that shows the selected page; both screens draw their own
// pointer, the system cursor stays hidden.
#include <cmath>

#include "app/Spielfenster.h"
#include "app/Ablauf.h"
#include "display/Katalog.h"
#include "ui/Menue.h"
#include "app/Zahlen.h"
#include "platform/System.h"

namespace {

// Hit areas in screen pixels; every bound is exclusive.
bool InKnopfSpalte(float x, float y) { return x > 50 && x < 185 && y > 184 && y < 356; }
bool InReglerBahn(float x, float y) { return x > 552 && x < 568 && y > 160 && y < 312; }
bool InQuit(float x, float y) { return x > 516 && x < 566 && y > 360 && y < 410; }
bool InOk(float x, float y) { return x > 500 && x < 530 && y > 385 && y < 410; }

// Button 1..4 of a position inside the button column. The window reports
// whole pixels (185..355 give 1..4); a fraction above 355.5 would round to a
// fifth button that does not exist, so the number stops at 4.
int32_t KnopfNummer(float y) {
  const int32_t n = Gerundet(double(y) - 184) / 43 + 1;
  return n > 4 ? 4 : n;
}

}  // namespace

std::string Spielfenster::PunkteText(int32_t p) {
  std::string s = std::to_string(p);
  while (s.size() < 6) s.insert(s.begin(), '0');
  return s;
}

void Spielfenster::Zeichne_Start() {
  if (!ablauf.DisplayBereit) return;
  try {
    FrameStartPruefung(true);
    if (!katalog.BackBuffer || !katalog.Primaerflaeche) throw Fehlschlag(dd::DDERR_SURFACELOST, "keine Bildkette");
    if (!katalog.StartBild) throw Fehlschlag(dd::DDERR_SURFACELOST, "kein Startbild");
    const dd::RECT ganz{0, 0, katalog.StartBild->Breite(), katalog.StartBild->Hoehe()};
    Pruefe(
        katalog.BackBuffer->BltFast(0, 0, katalog.StartBild.get(), ganz, dd::DDBLTFAST_NOCOLORKEY | dd::DDBLTFAST_WAIT),
        "BltFast");
    int32_t px = 0, py = 0;
    win::GetCursorPos(px, py);
    ddBitBltAlles(px - 20, py - 12, 41, 25, katalog.PointerBild, 0, 0);
    Pruefe(katalog.Primaerflaeche->Flip(nullptr, dd::DDFLIP_WAIT), "Flip");
  } catch (const Fehlschlag& f) {
    // The frame ends here without a flip; the next pass draws a new one.
    Einmal("Startbild nicht gezeigt", f);
  }
}

void Spielfenster::Zeichne_Menue() {
  if (!ablauf.DisplayBereit) return;
  try {
    BildBeginnen();
    ddBitBltAlles(0, 0, win::BildBreite, win::BildHoehe, katalog.MenueBild, 0, 0);

    // Pressed or selected buttons show the highlighted look pushed one pixel
    // right and down; the button under the pointer is highlighted.
    for (int32_t i = 1; i <= 4; ++i) {
      if (i == menue.KnopfGedrueckt || i == menue.MenueSeite)
        ddBitBltAlles(51, 142 + 43 * i, 134, 42, katalog.MenueBild, 135, 437 + 43 * i);
      else if (i == menue.KnopfMaus)
        ddBitBltAlles(50, 141 + 43 * i, 135, 43, katalog.MenueBild, 135, 437 + 43 * i);
      else
        ddBitBltAlles(50, 141 + 43 * i, 135, 43, katalog.MenueBild, 0, 437 + 43 * i);
    }

    if (menue.MenueSeite >= Seiten::Hilfe && menue.MenueSeite <= Seiten::Ende)
      ddBitBltAllesOCK(244, 136, 323, 276, katalog.MenueBild, 0, 652 + 276 * (menue.MenueSeite - Seiten::Hilfe));

    if (menue.MenueSeite == Seiten::Hilfe) {
      ddBitBltAllesOCK(555, menue.ReglerY - 5, 10, 10, katalog.MenueBild, 270, 642);
      // The knob's 130 pixels of travel scroll the 1000-row help text by 862.
      const int32_t s = Gerundet((756.0 / 114.0) * double(menue.ReglerY - 171));
      ddBitBltAllesOCK(261, 170, 268, 133, katalog.MenueBild, 324, 480 + s);
    }

    if (menue.MenueSeite == Seiten::Highscore) {
      HighscoreLaden();  // the list always shows what the file holds
      // Another copy of the game may have moved the round's row meanwhile.
      if (menue.EintragOffen) {
        if (const int32_t r = HighscoreEigeneZeile()) HighscoreRang = r;
      }
      ErgebnisZeichnen();
      for (int32_t r = 1; r <= 10; ++r) {
        const int32_t y = 194 + 17 * r;
        if (!menue.EintragOffen) HighscoreRang = 0;
        if (r == HighscoreRang) {
          EintragZeichnen(y);
        } else {
          SchriftAusgabe(315, y, HighscoreNamen[r], -1, 0, 0);
          SchriftAusgabe(473, y, PunkteText(HighscorePunkte[r]), -1, 0, 0);
        }
      }
    } else {
      menue.EintragOffen = false;  // leaving the highscore page ends a pending entry
    }

    // The runners move by the time since the previous menu frame, at most
    // 100 ms, so a stall (or a round in between) does not make them jump; the
    // first frame measures from tick 0, which is 100 ms too, whatever the
    // counter reads, and never a step back.
    const int32_t jetzt = static_cast<int32_t>(win::GetTickCount());
    const int32_t dt = TickAbstandHoechstens(jetzt, menue.MenueZeitVorher, 100);
    menue.MenueZeitVorher = jetzt;
    LaeuferBewegen(dt);
    LaeuferZeichnen();

    int32_t px = 0, py = 0;
    win::GetCursorPos(px, py);
    ddBitBltAlles(px - 20, py, 41, 25, katalog.PointerBild, 0, 0);
    Pruefe(katalog.Primaerflaeche->Flip(nullptr, dd::DDFLIP_WAIT), "Flip");
  } catch (const Fehlschlag& f) {
    // The frame ends here without a flip; the next pass draws a new one.
    Einmal("Menübild nicht gezeigt", f);
  }
}

void Spielfenster::Form_MouseDown(int32_t, int32_t, float x, float y) {
  if (ablauf.Modus == Modi::Menue) {
    menue.KnopfGedrueckt = 0;
    if (InKnopfSpalte(x, y)) menue.KnopfGedrueckt = KnopfNummer(y);
  }
  if (InReglerBahn(x, y)) menue.ReglerZiehen = true;
}

void Spielfenster::Form_MouseMove(int32_t, int32_t, float x, float y) {
  if (menue.ReglerZiehen) {
    // Limited before it is rounded, which gives the same whole number for
    // every position and cannot overflow; a position that is not a number
    // leaves the knob at the top.
    menue.ReglerY = Gerundet(std::fmin(std::fmax(double(y), 171.0), 301.0));
  }
  if (ablauf.Modus == Modi::Menue) {
    menue.KnopfMaus = 0;
    if (InKnopfSpalte(x, y)) {
      const int32_t n = KnopfNummer(y);
      menue.KnopfMaus = n;
      // Each button says its name once when the pointer reaches it; moving
      // off and back onto the same button stays silent.
      const int32_t knopfKlang = Klaenge::KnopfStart - 1 + n;
      if (knopfKlang != menue.LetzterKnopfSound) {
        menue.LetzterKnopfSound = knopfKlang;
        // A hover sound that cannot play is only silent: the menu goes on.
        try {
          SoundSpielen(knopfKlang, 0);
        } catch (const Fehlschlag& f) {
          Einmal("Knopfklang nicht gespielt", f);
        }
      }
    }
    if (menue.KnopfGedrueckt != menue.KnopfMaus) menue.KnopfGedrueckt = 0;
  }
}

void Spielfenster::Form_MouseUp(int32_t, int32_t, float x, float y) {
  if (menue.MenueSeite == Seiten::Ende && InQuit(x, y)) EndIt();
  menue.ReglerZiehen = false;
  if (ablauf.Modus == Modi::Startbild) {
    ablauf.Modus = Modi::Menue;
    menue.MenueSeite = Seiten::Hilfe;
    return;
  }
  if (ablauf.Modus == Modi::Menue) {
    if (InKnopfSpalte(x, y)) menue.MenueSeite = KnopfNummer(y);
    if (menue.MenueSeite == Seiten::Highscore && menue.EintragOffen && InOk(x, y)) NamenSpeichern();
  }
}
