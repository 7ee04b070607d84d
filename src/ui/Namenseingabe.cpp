// The name entry after a round: the key handler (which also ends the program
// on Escape, on every screen), the filter of characters the font can draw,
// storing the typed name in the table, and the highscore page's result
// message and the row being typed.
#include "app/Spielfenster.h"
#include "game/Runde.h"
#include "ui/Menue.h"
#include "platform/Ereignisse.h"
#include "platform/System.h"
#include "platform/Sprache.h"

bool Spielfenster::Erlaubt(int32_t Zahl) const {
  // Windows-1252 codes of exactly the characters the bitmap font has.
  if (Zahl == 32) return true;                   // space
  if (Zahl >= 44 && Zahl <= 59) return true;     // , - . /  0..9  : ;
  if (Zahl == 64 || Zahl == 95) return true;     // @ _
  if (Zahl >= 65 && Zahl <= 90) return true;     // A..Z
  if (Zahl >= 97 && Zahl <= 122) return true;    // a..z
  switch (Zahl) {
    case 196: case 214: case 220:                // Ä Ö Ü
    case 228: case 246: case 252:                // ä ö ü
      return true;
    default:
      return false;
  }
}

void Spielfenster::Form_KeyPress(int32_t KeyAscii) {
  if (KeyAscii == win::Taste::Escape) EndIt();
  if (menue.MenueSeite != Seiten::Highscore || !menue.EintragOffen) return;
  if (KeyAscii == win::Taste::Enter) {
    NamenSpeichern();
    return;
  }
  if (KeyAscii == win::Taste::Rueck && !menue.EingabeName.empty()) menue.EingabeName.pop_back();
  if (Erlaubt(KeyAscii) && menue.EingabeName.size() < 8) menue.EingabeName += static_cast<char>(KeyAscii);
}

void Spielfenster::NamenSpeichern() {
  if (HighscoreRang < 1 || HighscoreRang > 10) return;
  // When the save fails the entry stays open with the name: Enter or OK
  // tries again.
  HighscoreNameEintragen(menue.EingabeName);
}

void Spielfenster::ErgebnisZeichnen() {
  std::string text;
  if (!menue.EintragOffen)
    text = win::Text("Hier sehen Sie die besten Spieler", "Here are the best players");
  else if (HighscoreRang >= 1 && HighscoreRang <= 10)
    text = win::AktuelleSprache() == win::Sprache::Englisch
               ? "You have reached rank " + std::to_string(HighscoreRang)
               : "Sie haben den " + std::to_string(HighscoreRang) + ". Rang erreicht";
  else
    text = win::Text("Sie sind nicht im Highscore", "You are not in the list");
  SchriftAusgabe(256, 150, text, -1, 0, 0);
  if (menue.EintragOffen && HighscoreRang >= 1 && HighscoreRang <= 10) SchriftAusgabe(505, 390, "OK", -1, 0, 0);
}

void Spielfenster::EintragZeichnen(int32_t y) {
  std::string name = menue.EingabeName;
  // The cursor blinks, 150 ms shown and 150 ms hidden, while there is room.
  const int32_t takt = static_cast<int32_t>(win::GetTickCount()) / 150;
  if (menue.EingabeName.size() < 8 && takt % 2 == 0) name += '_';
  SchriftAusgabe(315, y, name, -1, 0, 0);
  SchriftAusgabe(473, y, PunkteText(runde.Punkte), -1, 0, 0);
}
