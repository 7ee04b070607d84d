// The game window object: construction, the random generator, and letting
// pending window events run (each one goes to its Form_ handler).
#include "app/Spielfenster.h"

#include "app/AlleTeile.h"

#include "platform/Fenster.h"
#include "platform/Protokoll.h"
#include "platform/Ereignisse.h"
#include "platform/Menuefuehrung.h"
#include "platform/Steuergeraet.h"

struct Spielfenster::Teile {
  Ablauf ablauf;
  Katalog katalog;
  Laeuferbahnen laeufer;
  Klangbank klang;
  Schriftsatz schrift;
  Highscoredatei highscore;
  Menuestand menue;
  Rundenstand runde;
  Spielerstand spieler;
  Welt welt;
  Bombenstand bombe;
  Waffenstand waffen;
  Feindestand feinde;
  Stationsstand station;
  Gefahrenstand gefahren;
  Sternfeld sterne;
};

Spielfenster::Spielfenster()
    : teile_(std::make_unique<Teile>()),
      ablauf(teile_->ablauf),
      katalog(teile_->katalog),
      laeufer(teile_->laeufer),
      klang(teile_->klang),
      schrift(teile_->schrift),
      highscore(teile_->highscore),
      menue(teile_->menue),
      runde(teile_->runde),
      spieler(teile_->spieler),
      welt(teile_->welt),
      bombe(teile_->bombe),
      waffen(teile_->waffen),
      feinde(teile_->feinde),
      station(teile_->station),
      gefahren(teile_->gefahren),
      sterne(teile_->sterne) {}
Spielfenster::~Spielfenster() = default;

void Spielfenster::Einmal(const char* wo, const std::exception& f) {
  const auto* fehl = dynamic_cast<const Fehlschlag*>(&f);
  const std::string zeile = std::string(wo) + ": " + (fehl ? Ursache(*fehl) : std::string(f.what()));
  if (ablauf.Gemeldet.insert(zeile).second) win::Protokoll(zeile);
}

void Spielfenster::Randomize(uint64_t saat) { ablauf.ZufallsZustand = saat; }

// SplitMix64; the top 24 bits of each draw give the float, so every value is
// a multiple of 2^-24 in [0, 1) and exact in single precision.
float Spielfenster::Rnd() {
  ablauf.ZufallsZustand += 0x9E3779B97F4A7C15ull;
  uint64_t z = ablauf.ZufallsZustand;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

void Spielfenster::Weg(bool& grund) {
  const bool warDa = !ablauf.FokusWeg && !ablauf.Verborgen;
  grund = true;
  if (warDa) Form_LostFocus();
}

void Spielfenster::Zurueck(bool& grund) {
  const bool warWeg = ablauf.FokusWeg || ablauf.Verborgen;
  grund = false;
  if (warWeg && !ablauf.FokusWeg && !ablauf.Verborgen) Form_GotFocus();
}

// What a game controller's input means now: a round's keys, a name being
// typed on the highscore page (only where it can be stored), or the pointer.
win::Eingabeart Spielfenster::Eingabeart() const {
  if (ablauf.Modus == Modi::Runde) return win::Eingabeart::Runde;
  if (ablauf.Modus == Modi::Menue && menue.MenueSeite == Seiten::Highscore && menue.EintragOffen &&
      HighscoreRang >= 1 && HighscoreRang <= 10)
    return win::Eingabeart::Name;
  return win::Eingabeart::Menue;
}

namespace {

// What the menu keys walk now (none in a round and on the name entry).
win::Menueseite Menueseite(const Spielfenster& s, win::Eingabeart art) {
  if (art != win::Eingabeart::Menue) return win::Menueseite::Keine;
  if (s.ablauf.Modus == Modi::Startbild) return win::Menueseite::Startbild;
  if (s.ablauf.Modus != Modi::Menue) return win::Menueseite::Keine;
  if (s.menue.MenueSeite == Seiten::Hilfe) return win::Menueseite::Hilfe;
  if (s.menue.MenueSeite == Seiten::Ende) return win::Menueseite::Ende;
  return win::Menueseite::Knoepfe;
}

}  // namespace

void Spielfenster::DoEvents() {
  win::Fenster& f = win::Fenster::Instanz();
  const win::Eingabeart art = Eingabeart();
  win::SetzeEingabeart(art, int32_t(menue.EingabeName.size()));
  win::SetzeMenueseite(Menueseite(*this, art), menue.ReglerY);
  f.Ereignispunkt();
  win::Ereignis e;
  while (f.HoleEreignis(e)) {
    using A = win::Ereignis::Art;
    switch (e.art) {
      case A::KeyDown: Form_KeyDown(e.code, e.shift); break;
      case A::KeyUp: Form_KeyUp(e.code, e.shift); break;
      case A::KeyPress: Form_KeyPress(e.code); break;
      case A::MouseDown: Form_MouseDown(e.knopf, e.shift, e.x, e.y); break;
      case A::MouseMove: Form_MouseMove(e.knopf, e.shift, e.x, e.y); break;
      case A::MouseUp: Form_MouseUp(e.knopf, e.shift, e.x, e.y); break;
      case A::Activate: Form_Activate(); break;
      // A hidden or minimised window is away like one without the focus:
      // the round's clock is held from the first of them to the last return.
      case A::GotFocus: Zurueck(ablauf.FokusWeg); break;
      case A::LostFocus: Weg(ablauf.FokusWeg); break;
      case A::Hidden: Weg(ablauf.Verborgen); break;
      case A::Shown: Zurueck(ablauf.Verborgen); break;
      case A::Paint: Form_Paint(); break;
      case A::Close: EndIt(0); break;
    }
  }
}
