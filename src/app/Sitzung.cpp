// A session of the game: the window object run once from Form_Load, with the
// recording or playback of it set up around it. A playback keeps its own
// hiscore.dat in a folder of its own, starting from the recorded bytes: the
// round it shows is ranked there, never in the player's table.
#include "app/Sitzung.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>

#include "app/Spielfenster.h"
#include "ui/Highscore.h"
#include "platform/Aufnahme.h"
#include "platform/Datei.h"
#include "platform/Rangliste.h"
#include "platform/Einstellungen.h"
#include "platform/System.h"
#include "platform/Protokoll.h"
#include "platform/Sprache.h"

namespace {

namespace fs = std::filesystem;

int Laufen(Spielfenster& fenster) {
  try {
    fenster.Form_Load();
    fenster.Leerlauf();  // the mode loop returned: only the window's events remain
  } catch (const ProgrammEnde& ende) {
    return ende.status;
  } catch (const std::exception& e) {
    win::MessageBox(std::string(win::Text("Quorvane wurde wegen eines Fehlers beendet: ", "Quorvane ended because of a fault: ")) +
                    e.what());
    return 1;
  }
  return 0;
}

// The table's bytes as the start-up will find them; empty when there is no file.
std::vector<uint8_t> Tabelle(const std::string& pfad) {
  constexpr size_t kHoechstens = 1 << 16;  // the table and what a later version may keep after it
  return win::DateiLesen(pfad, kHoechstens).daten;
}

// A folder of the playback's own, made afresh and removed afterwards.
class Wiedergabeordner {
 public:
  Wiedergabeordner() = default;
  // One owner: a copy would remove the folder under the other.
  Wiedergabeordner(const Wiedergabeordner&) = delete;
  Wiedergabeordner& operator=(const Wiedergabeordner&) = delete;
  bool Anlegen(const std::vector<uint8_t>& hiscore) {
    std::error_code ec;
    std::string muster = (fs::temp_directory_path(ec) / "quorvane-wiedergabe-XXXXXX").string();
    if (!::mkdtemp(muster.data())) return false;
    pfad_ = muster;
    if (hiscore.empty()) return true;
    std::ofstream f(pfad_ / "hiscore.dat", std::ios::binary);
    f.write(reinterpret_cast<const char*>(hiscore.data()), std::streamsize(hiscore.size()));
    return bool(f);
  }
  std::string Pfad() const { return pfad_.string(); }
  ~Wiedergabeordner() {
    std::error_code ec;
    if (!pfad_.empty()) fs::remove_all(pfad_, ec);
  }

 private:
  fs::path pfad_;
};

// Whether two names stand for one file (a link, "./", "..", or a file not
// made yet under the same name).
bool Dieselbe(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  const fs::path x = fs::weakly_canonical(fs::absolute(a, ec), ec), y = fs::weakly_canonical(fs::absolute(b, ec), ec);
  return !x.empty() && x == y;
}

// The files a recording must never be written over.
std::string Verboten(const std::string& aufnahme, const Spielfenster& fenster) {
  if (Dieselbe(aufnahme, fenster.HighscorePfad())) return "die Highscore-Tabelle";
  const std::string einstellungen = win::EinstellungsDatei();
  if (!einstellungen.empty() && Dieselbe(aufnahme, einstellungen)) return "die Einstellungsdatei";
  return {};
}

// A line for the terminal: control bytes (an escape sequence in a file
// name, say) as '?'.
std::string Einzeilig(std::string s) {
  for (char& c : s)
    if ((c >= 0 && c < 32) || c == 127) c = '?';
  return s;
}

void Melde(const std::string& fehler) { win::Protokoll(Einzeilig(fehler)); }

}  // namespace

int Spiele(Spielfenster& fenster, const Optionen& optionen) {
  std::string fehler;
  Wiedergabeordner ordner;
  if (!optionen.wiedergabe.empty()) {
    std::optional<win::Skript> aufnahme = win::AufnahmeLesen(optionen.wiedergabe, fehler);
    if (!aufnahme) {
      Melde(fehler);
      return kDateiAbgelehnt;
    }
    if (!ordner.Anlegen(aufnahme->hiscore)) {
      win::Protokoll(std::string("kein Ordner für die Wiedergabe: ") + std::strerror(errno));
      return 1;
    }
    fenster.highscore.HighscoreOrdner = ordner.Pfad();
    win::WiedergabeStarten(std::move(*aufnahme));
  } else if (!optionen.aufnahme.empty() || !optionen.rangliste.empty()) {
    // The world table takes recordings: without --aufnahme it is kept in memory.
    if (const std::string was = Verboten(optionen.aufnahme, fenster); !optionen.aufnahme.empty() && !was.empty()) {
      Melde(optionen.aufnahme + " ist " + was + ", keine Datei für eine Aufnahme");
      return kDateiAbgelehnt;
    }
    if (!win::AufnahmeStarten(optionen.aufnahme, Tabelle(fenster.HighscorePfad()), fehler)) {
      Melde(fehler);
      return kDateiAbgelehnt;
    }
    if (!optionen.rangliste.empty()) win::RanglisteStarten(optionen.rangliste);
  }
  const int status = Laufen(fenster);
  win::RanglisteBeenden();
  if (!win::AufnahmeBeenden(fehler)) {
    Melde(fehler);
    return status == 0 ? 1 : status;  // the recording is not what the player asked for
  }
  return status;
}
