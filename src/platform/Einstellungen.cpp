// The settings file: read line by line into the known keys, written whole
// beside itself and renamed over the old one.
#include "platform/Einstellungen.h"

#include "platform/Protokoll.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string_view>

#include <unistd.h>

#include "platform/Datei.h"
#include "platform/Rangliste.h"

namespace win {

namespace {

namespace fs = std::filesystem;

// A settings file is a few lines: anything larger is not ours.
constexpr size_t kGroesseMax = size_t(64) * 1024;

std::string_view Gestutzt(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::optional<int32_t> Zahl(std::string_view s, int32_t min, int32_t max) {
  int32_t n = 0;
  const auto [ende, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc{} || ende != s.data() + s.size() || n < min || n > max) return std::nullopt;
  return n;
}

std::optional<bool> Wahrheit(std::string_view s) {
  if (s == "ja" || s == "1") return true;
  if (s == "nein" || s == "0") return false;
  return std::nullopt;
}

// One `key = value` line into e; false when the line or its value is bad.
bool Setze(Einstellungen& e, std::string_view schluessel, std::string_view wert) {
  constexpr int32_t kPlatz = 1 << 15, kGroesse = 1 << 14;
  auto zahl = [&](int32_t& ziel, int32_t min, int32_t max) {
    const auto n = Zahl(wert, min, max);
    if (n) ziel = *n;
    return n.has_value();
  };
  auto wahr = [&](bool& ziel) {
    const auto b = Wahrheit(wert);
    if (b) ziel = *b;
    return b.has_value();
  };
  if (schluessel == "vollbild") return wahr(e.fenster.vollbild);
  if (schluessel == "fenster_x" || schluessel == "fenster_y") {
    e.fenster.platzBekannt = true;
    return zahl(schluessel == "fenster_x" ? e.fenster.x : e.fenster.y, -kPlatz, kPlatz);
  }
  if (schluessel == "fenster_breite") return zahl(e.fenster.breite, 1, kGroesse);
  if (schluessel == "fenster_hoehe") return zahl(e.fenster.hoehe, 1, kGroesse);
  if (schluessel == "skalierung") {
    e.fenster.passend = wert == "passend";
    return wert == "passend" || wert == "ganz";
  }
  if (schluessel == "anzeige") return zahl(e.fenster.anzeige, 0, 63);
  if (schluessel == "maximiert") return wahr(e.fenster.maximiert);
  if (schluessel == "lautstaerke") return zahl(e.lautstaerke, 0, 100);
  if (schluessel == "musik") return zahl(e.musik, 0, 100);
  if (schluessel == "effekte") return zahl(e.effekte, 0, 100);
  if (schluessel == "stumm") return wahr(e.stumm);
  if (schluessel == "rangliste") {
    e.rangliste = wert;
    return wert.empty() || RanglisteAdresse(wert);
  }
  return true;  // a key of another version: skipped
}

}  // namespace

std::string EinstellungsDatei() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  fs::path ordner;
  if (xdg && xdg[0] == '/') {
    ordner = xdg;
  } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    ordner = fs::path(home) / ".config";
  } else {
    return {};
  }
  return (ordner / "quorvane" / "einstellungen").string();
}

Einstellungen LiesEinstellungen(const std::string& pfad) {
  const Einstellungen vorgabe;
  if (pfad.empty()) return vorgabe;
  const Gelesen datei = DateiLesen(pfad, kGroesseMax + 1);
  if (datei.art == Lesen::Fehlt) return vorgabe;  // never written: quietly the defaults
  std::string fehler = datei.grund;
  if (datei.art == Lesen::Gelesen && datei.daten.size() > kGroesseMax)
    fehler = "größer als " + std::to_string(kGroesseMax) + " Bytes";
  if (!fehler.empty()) {
    Protokoll("Einstellungen " + pfad + " nicht gelesen (" + fehler + "), es gelten die Voreinstellungen");
    return vorgabe;
  }
  const std::string text(datei.daten.begin(), datei.daten.end());
  Einstellungen e;
  std::string_view rest = text;
  for (int32_t nummer = 1; !rest.empty(); ++nummer) {
    const size_t ende = rest.find('\n');
    std::string_view zeile = Gestutzt(rest.substr(0, ende));
    rest = ende == std::string_view::npos ? std::string_view() : rest.substr(ende + 1);
    if (zeile.empty() || zeile.front() == '#') continue;
    const size_t gleich = zeile.find('=');
    const std::string_view schluessel = gleich == std::string_view::npos ? "" : Gestutzt(zeile.substr(0, gleich));
    if (schluessel.empty() || zeile.find('\0') != std::string_view::npos ||
        !Setze(e, schluessel, Gestutzt(zeile.substr(gleich + 1)))) {
      Protokoll("Einstellungen " + pfad + " in Zeile " + std::to_string(nummer) +
                " beschädigt, es gelten die Voreinstellungen");
      return vorgabe;
    }
  }
  return e;
}

bool SchreibeEinstellungen(const std::string& pfad, const Einstellungen& e) {
  if (pfad.empty()) return false;
  std::ostringstream text;
  const Fensterform& f = e.fenster;
  text << "# Quorvane: settings, written by the game (see man quorvane)\n"
       << "vollbild = " << (f.vollbild ? "ja" : "nein") << "\n";
  if (f.platzBekannt) text << "fenster_x = " << f.x << "\nfenster_y = " << f.y << "\n";
  if (f.breite > 0 && f.hoehe > 0) text << "fenster_breite = " << f.breite << "\nfenster_hoehe = " << f.hoehe << "\n";
  text << "skalierung = " << (f.passend ? "passend" : "ganz") << "\nanzeige = " << f.anzeige << "\n"
       << "maximiert = " << (f.maximiert ? "ja" : "nein") << "\n";
  text << "lautstaerke = " << e.lautstaerke << "\nmusik = " << e.musik << "\neffekte = " << e.effekte << "\n"
       << "stumm = " << (e.stumm ? "ja" : "nein") << "\n";
  if (!e.rangliste.empty()) text << "rangliste = " << e.rangliste << "\n";
  const std::string inhalt = text.str();

  // A file of its own beside the old one (two copies of the game ending at
  // once each write theirs), flushed, then renamed over the old one.
  std::error_code ec;
  fs::create_directories(fs::path(pfad).parent_path(), ec);
  std::string grund = ec ? ec.message() : "";
  const bool ok = !ec && DateiErsetzen(pfad, std::span(reinterpret_cast<const uint8_t*>(inhalt.data()), inhalt.size()),
                                       grund);
  if (!ok) Protokoll("Einstellungen " + pfad + " nicht geschrieben (" + grund + ")");
  return ok;
}

}  // namespace win
