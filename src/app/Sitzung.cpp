// A session of the game: the window object run once from Form_Load, with the
// recording or playback of it set up around it. A playback keeps its own
// hiscore.dat in a folder of its own, starting from the recorded bytes: the
// round it shows is ranked there, never in the player's table.
#include "app/Sitzung.h"

#include <unistd.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "app/Spielfenster.h"
#include "platform/Aufnahme.h"
#include "platform/System.h"

namespace {

namespace fs = std::filesystem;

int Laufen(Spielfenster& fenster) {
  try {
    fenster.Form_Load();
    fenster.Leerlauf();  // the mode loop returned: only the window's events remain
  } catch (const ProgrammEnde& ende) {
    return ende.status;
  } catch (const std::exception& e) {
    win::MessageBox(std::string("Quorvane wurde wegen eines Fehlers beendet: ") + e.what());
    return 1;
  }
  return 0;
}

// The table's bytes as the start-up will read them; empty when there is no file.
std::vector<uint8_t> Tabelle(const std::string& pfad) {
  std::ifstream f(pfad, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class Wiedergabeordner {
 public:
  bool Anlegen(const std::vector<uint8_t>& hiscore) {
    std::error_code ec;
    pfad_ = fs::temp_directory_path(ec) / ("quorvane-wiedergabe-" + std::to_string(::getpid()));
    fs::remove_all(pfad_, ec);
    if (!fs::create_directories(pfad_, ec)) return false;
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

}  // namespace

int Spiele(Spielfenster& fenster, const Optionen& optionen) {
  std::string fehler;
  Wiedergabeordner ordner;
  if (!optionen.wiedergabe.empty()) {
    std::optional<win::Skript> aufnahme = win::AufnahmeLesen(optionen.wiedergabe, fehler);
    if (!aufnahme) {
      std::cerr << "quorvane: " << fehler << std::endl;
      return 2;
    }
    if (!ordner.Anlegen(aufnahme->hiscore)) {
      std::cerr << "quorvane: kein Ordner für die Wiedergabe: " << ordner.Pfad() << std::endl;
      return 1;
    }
    fenster.HighscoreOrdner = ordner.Pfad();
    win::WiedergabeStarten(std::move(*aufnahme));
  } else if (!optionen.aufnahme.empty()) {
    if (!win::AufnahmeStarten(optionen.aufnahme, Tabelle(fenster.HighscorePfad()), fehler)) {
      std::cerr << "quorvane: " << fehler << std::endl;
      return 2;
    }
  }
  const int status = Laufen(fenster);
  if (!win::AufnahmeBeenden(fehler)) std::cerr << "quorvane: " << fehler << std::endl;
  return status;
}
