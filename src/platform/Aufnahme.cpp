// Recording and playing back a session at the platform layer's seam: the
// tick count the game reads, the event point where the clock moves, the
// events taken from the queue, the flips between event points.
#include "platform/Aufnahme.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/Abspielen.h"
#include "platform/Datei.h"
#include "platform/Einblendung.h"
#include "platform/Innen.h"
#include "platform/Protokoll.h"
#include "platform/Pruefstand.h"

namespace win {

namespace {

// A playback that falls further behind real time than this (the machine
// stalled) goes on from where it is instead of racing to catch up. In real
// ms: at 8x a shown frame's wait for the display alone is 8 frames of the
// recording, which the frames after it make up.
constexpr uint32_t kHinterherMax = 100;

constexpr uint32_t kScheibe = 20;

// What the recorder keeps free below its limit for the lines still to come
// when it stops (the clock steps gathered, the input of that moment), and
// how far before the limit it says that the end is near.
constexpr size_t kReserve = 4096;
constexpr size_t kWarnungVor = size_t(1) << 20;

size_t& Grenze() {
  static size_t g = kAufnahmeGrenze;
  return g;
}

// Escape pressed or the window closed, still in the system's queue, behind
// however many other key presses.
bool EscapeWartet() {
  SDL_PumpEvents();
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) return true;
  const int n = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
  if (n <= 0) return false;
  std::vector<SDL_Event> tasten(static_cast<size_t>(n));
  const int k = SDL_PeepEvents(tasten.data(), n, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
  for (int i = 0; i < k; ++i)
    if (tasten[size_t(i)].key.keysym.sym == SDLK_ESCAPE) return true;
  return false;
}

bool Mausbewegung(const Ereignis& e) { return e.art == Ereignis::Art::MouseMove; }

struct Mitschnitt {
  bool wiedergabe = false;
  Skript skript;  // playback: the recording; recording: its head
  std::ofstream datei;
  std::ostringstream imSpeicher;  // a recording without a file (for the world table only)
  std::ostream* aus = &datei;
  std::string pfad;
  std::ostringstream zeilen;  // recording: lines not yet in the file
  std::unique_ptr<Skriptschreiber> schreiber;
  size_t groesse = 0;         // recording: bytes in the file
  size_t grenze = 0;
  bool gewarnt = false, voll = false;
  bool schreibfehler = false;
  Uhrtakt takt;
  bool gestartet = false;  // the seed has been read
  uint32_t uhr = 0;        // the tick count the game reads
  uint32_t echtStart = 0;  // the system's tick count when the seed was read
  int32_t flips = 0;       // since the event point before
  bool frei = false;       // the clock moved at this event point: input is taken here
  size_t schritt = 0, naechste = 0;
  std::deque<Ereignis> faellig;  // playback: recorded input due at this point
  bool abbruch = false;          // playback: Escape or the window closed

  uint32_t Seit() const { return uhr - skript.saat; }

  void Gestartet() {
    if (gestartet) return;
    gestartet = true;
    echtStart = EchteTicks();
    if (wiedergabe) Wiedergabeuhr() = Abspieluhr();
    Wiedergabeuhr().Start(echtStart);
    if (wiedergabe) AbspielstandMelden();
    if (!wiedergabe) {
      skript.saat = echtStart;
      schreiber->Kopf(skript, true);
      Geschrieben();
    }
    uhr = skript.saat;
  }

  // The lines gathered go into the file. Near the limit the recording says
  // so once, and at it the recording ends with whole lines (the game goes
  // on), so that the player plays back what was recorded up to there.
  void Geschrieben() {
    if (!gewarnt && groesse + kWarnungVor >= grenze) {
      gewarnt = true;
      Protokoll("die Aufnahme " + pfad + " hat bald " + std::to_string(grenze >> 20) +
                " MB erreicht; dort endet sie, das Spiel läuft weiter");
    }
    if (!voll && groesse + size_t(zeilen.tellp()) + kReserve >= grenze) {
      schreiber->Ende();
      voll = true;
      Protokoll("die Aufnahme " + pfad + " endet hier (" + std::to_string(grenze >> 20) + " MB erreicht)");
    }
    const std::string neu = zeilen.str();
    zeilen.str("");
    if (neu.empty() || schreibfehler) return;
    aus->write(neu.data(), std::streamsize(neu.size()));
    aus->flush();
    groesse += neu.size();
    if (*aus) return;
    schreibfehler = true;
    Protokoll("die Aufnahme " + pfad + " kann nicht weiter geschrieben werden");
  }

  // Whether the recording still takes lines.
  bool Nimmt() const { return !voll && !schreibfehler; }

  void Aufnehmen() {
    // Each step is at least 1 ms, so that every input has a time of its own.
    uint32_t jetzt = EchteTicks();
    while (jetzt == uhr) {
      SDL_Delay(1);
      jetzt = EchteTicks();
    }
    if (Nimmt()) schreiber->Schritt(jetzt - uhr);
    uhr = jetzt;
    Geschrieben();
  }

  // Live input while it plays: the controls, and Escape or closing the
  // window, which end it; a picture held (paused, at the end) is shown anew.
  void Steuern() {
    Fenster::Innen& in = Fenster::Instanz().innen();
    Ereignis live;
    while (!abbruch && in.AusDemSystem(live)) {
      if (live.art == Ereignis::Art::Close || (live.art == Ereignis::Art::KeyPress && live.code == Taste::Escape))
        abbruch = true;
      else
        Abspieltaste(live);
    }
  }

  // At the recording's end (its steps run out, or its own Escape or close
  // is due), with a window, the last picture stays until Escape (in the
  // page too, whose end page comes after it).
  void Halten() {
    if (Kopflos() || abbruch) return;
    Einblenden("ENDE DER AUFNAHME");
    AbspielstandMelden(true);
    while (!abbruch && !EscapeWartet()) {
      Steuern();
      Fenster::Instanz().innen().Auffrischen();
      SDL_Delay(kScheibe);
    }
    abbruch = true;
  }

  void Abspielen() {
    if (schritt >= skript.uhr.size()) {
      Halten();
      Ereignis zu;
      zu.art = Ereignis::Art::Close;
      faellig.push_back(zu);
      return;
    }
    uhr += skript.uhr[schritt++];
    // The playback's time (real time at its speed, standing while paused):
    // wait until the recorded time is due (a long step, where the session
    // stood still, in slices that let Escape and the controls through).
    uint32_t vergangen = Wiedergabeuhr().Stand(EchteTicks()) - echtStart;
    while (vergangen < Seit() && !abbruch && !EscapeWartet()) {
      Steuern();
      if (Wiedergabeuhr().Pausiert()) Fenster::Instanz().innen().Auffrischen();
      SDL_Delay(std::max<uint32_t>(1, std::min(Seit() - vergangen, kScheibe) / uint32_t(Wiedergabeuhr().Tempo())));
      vergangen = Wiedergabeuhr().Stand(EchteTicks()) - echtStart;
    }
    if (vergangen > Seit() && vergangen - Seit() > kHinterherMax * uint32_t(Wiedergabeuhr().Tempo()))
      Wiedergabeuhr().Start(EchteTicks(), echtStart + Seit());
    while (naechste < skript.eingaben.size() && skript.eingaben[naechste].t <= Seit())
      faellig.push_back(skript.eingaben[naechste++].e);
  }
};

std::unique_ptr<Mitschnitt>& Laufend() {
  static std::unique_ptr<Mitschnitt> m;
  return m;
}

bool Mausereignis(const Ereignis& e) {
  using A = Ereignis::Art;
  return e.art == A::MouseMove || e.art == A::MouseDown || e.art == A::MouseUp;
}

void Beginnen(std::unique_ptr<Mitschnitt> m) {
  Laufend() = std::move(m);
  // The pointer starts in the middle, as the test driver's does.
  Nahtstellen().cursor = std::make_pair(BildBreite / 2, BildHoehe / 2);
}

}  // namespace

void SetzeAufnahmeGrenze(size_t bytes) { Grenze() = bytes ? bytes : kAufnahmeGrenze; }

bool AufnahmeStarten(const std::string& pfad, const std::vector<uint8_t>& hiscore, std::string& fehler) {
  auto m = std::make_unique<Mitschnitt>();
  m->pfad = pfad;
  m->grenze = Grenze();
  if (pfad.empty()) {
    m->aus = &m->imSpeicher;
  } else {
    m->datei.open(pfad, std::ios::binary | std::ios::trunc);
    if (!m->datei) {
      fehler = pfad + " kann nicht geschrieben werden";
      return false;
    }
  }
  m->skript.hiscore = hiscore;
  m->zeilen << "# Quorvane: eine aufgenommene Sitzung; quorvane --wiedergabe " << (pfad.empty() ? "DATEI" : pfad)
            << " spielt sie ab\n";
  m->schreiber = std::make_unique<Skriptschreiber>(m->zeilen);
  m->Geschrieben();
  Beginnen(std::move(m));
  return true;
}

std::optional<Skript> AufnahmeLesen(const std::string& pfad, std::string& fehler) {
  const Gelesen datei = DateiLesen(pfad, kAufnahmeGrenze + 1);
  if (datei.art != Lesen::Gelesen) {
    fehler = "die Aufnahme kann nicht gelesen werden: " + (datei.grund.empty() ? pfad : datei.grund);
    return std::nullopt;
  }
  if (datei.daten.size() > kAufnahmeGrenze) {
    fehler = pfad + " ist keine Aufnahme (größer als " + std::to_string(kAufnahmeGrenze >> 20) + " MB)";
    return std::nullopt;
  }
  return AufnahmeAusText(std::string(datei.daten.begin(), datei.daten.end()), pfad, fehler);
}

std::optional<Skript> AufnahmeAusText(const std::string& text, const std::string& pfad, std::string& fehler) {
  try {
    Skript s = SkriptLesen(text);
    if (s.uhr.empty()) {
      fehler = pfad + " ist keine Aufnahme (keine uhr-Zeilen)";
      return std::nullopt;
    }
    // The recorder writes whole lines only: a last line without its end is
    // a file cut short (a full disk, say), whatever it reads as.
    if (text.back() != '\n') {
      fehler = pfad + " ist keine vollständige Aufnahme: Zeile " +
               std::to_string(std::count(text.begin(), text.end(), '\n') + 1) + " ist abgeschnitten";
      return std::nullopt;
    }
    return s;
  } catch (const std::runtime_error& e) {
    fehler = pfad + " ist keine lesbare Aufnahme: " + e.what();
    return std::nullopt;
  }
}

void WiedergabeStarten(Skript s) {
  auto m = std::make_unique<Mitschnitt>();
  m->wiedergabe = true;
  m->skript = std::move(s);
  Beginnen(std::move(m));
}

std::optional<std::string> AufnahmeStand() {
  Mitschnitt* m = Laufend().get();
  if (!m || m->wiedergabe || m->schreibfehler) return std::nullopt;
  if (m->Nimmt()) m->schreiber->Ende();
  m->Geschrieben();
  if (m->schreibfehler) return std::nullopt;
  if (m->pfad.empty()) return m->imSpeicher.str();
  const Gelesen datei = DateiLesen(m->pfad, kAufnahmeGrenze + 1);
  if (datei.art != Lesen::Gelesen) return std::nullopt;
  return std::string(datei.daten.begin(), datei.daten.end());
}

bool AufnahmeBeenden(std::string& fehler) {
  std::unique_ptr<Mitschnitt> m = std::move(Laufend());
  Nahtstellen().cursor.reset();
  if (!m || m->wiedergabe) return true;
  if (m->Nimmt()) m->schreiber->Ende();
  m->Geschrieben();
  if (m->pfad.empty()) return true;  // memory takes every line
  m->datei.close();
  if (!m->datei || m->schreibfehler) {
    fehler = "die Aufnahme " + m->pfad + " ist unvollständig geschrieben";
    return false;
  }
  return true;
}

bool MitschnittLaeuft() { return Laufend() != nullptr; }

bool MitschnittNimmtAuf() { return Laufend() && !Laufend()->wiedergabe; }

uint32_t MitschnittUhr() {
  Mitschnitt& m = *Laufend();
  m.Gestartet();
  return m.uhr;
}

void MitschnittGeblaettert() {
  if (Laufend()) ++Laufend()->flips;
}

void MitschnittEreignispunkt(bool exklusiv) {
  Mitschnitt& m = *Laufend();
  m.Gestartet();
  const int32_t flips = m.flips;
  m.flips = 0;
  m.frei = m.takt.Laeuft(flips, exklusiv);
  if (!m.frei) return;
  if (m.wiedergabe) m.Abspielen();
  else m.Aufnehmen();
}

bool MitschnittHole(Fenster::Innen& in, Ereignis& e) {
  Mitschnitt& m = *Laufend();
  if (m.wiedergabe) {
    if (!m.faellig.empty()) {
      e = m.faellig.front();
      m.faellig.pop_front();
      if (e.art == Ereignis::Art::Close || (e.art == Ereignis::Art::KeyPress && e.code == Taste::Escape)) m.Halten();
    } else {
      // Live input only controls or ends the playback.
      (void)in;
      m.Steuern();
      if (!m.abbruch) return false;
      e = Ereignis();
      e.art = Ereignis::Art::Close;
    }
  } else {
    if (!m.frei || !in.AusDemSystem(e)) return false;
    // Motions one after the other at one event point count as the last of
    // them (a fast mouse would otherwise fill the file with a line each),
    // for the game as in the file.
    for (Ereignis n; Mausbewegung(e) && in.AusDemSystem(n);) {
      if (!Mausbewegung(n) || n.knopf != e.knopf || n.shift != e.shift) {
        in.uebersetzt.push_front(n);
        break;
      }
      e = n;
    }
    if (Skriptbar(e) && m.Nimmt()) {
      m.schreiber->Eingabe(Eingabe{m.Seit(), e});
      m.Geschrieben();
    }
  }
  if (Mausereignis(e)) Nahtstellen().cursor = std::make_pair(int32_t(e.x), int32_t(e.y));
  return true;
}

}  // namespace win
