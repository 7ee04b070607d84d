// The settings file: read line by line into the known keys, written whole
// beside itself and renamed over the old one.
#include "platform/Einstellungen.h"

#include "platform/Protokoll.h"

#include <algorithm>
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

// A whole number, and whether it had to be clamped into min..max; nullopt
// when the text is no whole number at all.
struct Zahlwert {
  int32_t n = 0;
  bool begrenzt = false;
};
std::optional<Zahlwert> Zahl(std::string_view s, int32_t min, int32_t max) {
  int64_t n = 0;
  const auto [ende, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (s.empty() || ende != s.data() + s.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) n = s.front() == '-' ? INT64_MIN : INT64_MAX;
  else if (ec != std::errc{}) return std::nullopt;
  const int64_t k = std::clamp<int64_t>(n, min, max);
  return Zahlwert{int32_t(k), k != n};
}

std::optional<bool> Wahrheit(std::string_view s) {
  if (s == "ja" || s == "1") return true;
  if (s == "nein" || s == "0") return false;
  return std::nullopt;
}

// What became of a line: applied as it stands (an empty text), clamped, or
// skipped, and why; an unknown key (another version's, or a typo) is
// skipped and kept in the file.
struct Urteil {
  enum class Art { Gilt, Begrenzt, Uebersprungen, Unbekannt } art = Art::Gilt;
  std::string text;
};
Urteil Uebersprungen(const std::string& grund) { return {Urteil::Art::Uebersprungen, "übersprungen (" + grund + ")"}; }

// One `key = value` line into e.
Urteil Setze(Einstellungen& e, std::string_view schluessel, std::string_view wert, int32_t zeile) {
  constexpr int32_t kPlatz = 1 << 15, kGroesse = 1 << 14;
  auto zahl = [&](int32_t& ziel, int32_t min, int32_t max) -> Urteil {
    const auto n = Zahl(wert, min, max);
    if (!n) return Uebersprungen("keine ganze Zahl");
    ziel = n->n;
    if (!n->begrenzt) return {};
    return {Urteil::Art::Begrenzt,
            "auf " + std::to_string(n->n) + " begrenzt (" + std::to_string(min) + " bis " + std::to_string(max) + ")"};
  };
  auto wahr = [&](bool& ziel) -> Urteil {
    const auto b = Wahrheit(wert);
    if (!b) return Uebersprungen("ja oder nein");
    ziel = *b;
    return {};
  };
  if (schluessel == "vollbild") return wahr(e.fenster.vollbild);
  if (schluessel == "fenster_x" || schluessel == "fenster_y") {
    Urteil u = zahl(schluessel == "fenster_x" ? e.fenster.x : e.fenster.y, -kPlatz, kPlatz);
    if (u.art != Urteil::Art::Uebersprungen) e.fenster.platzBekannt = true;
    return u;
  }
  if (schluessel == "fenster_breite") return zahl(e.fenster.breite, 1, kGroesse);
  if (schluessel == "fenster_hoehe") return zahl(e.fenster.hoehe, 1, kGroesse);
  if (schluessel == "lautstaerke") return zahl(e.lautstaerke, 0, 100);
  if (schluessel == "stumm") return wahr(e.stumm);
  if (schluessel == "sprache") {
    if (const auto s = SpracheAusName(wert)) {
      e.sprache = s;
      return {};
    }
    return Uebersprungen("de oder en");
  }
  if (schluessel == "rangliste") {
    if (!wert.empty() && !RanglisteAdresse(wert)) return Uebersprungen("keine Adresse http://... oder https://...");
    e.rangliste = wert;
    return {};
  }
  for (const auto& aktion : kTastenSchluessel) {
    if (schluessel != aktion.first) continue;
    std::erase_if(e.tasten, [&](const Tastenzeile& t) { return t.schluessel == schluessel; });  // the last one counts
    e.tasten.push_back({std::string(schluessel), std::string(wert), zeile});
    return {};
  }
  return {Urteil::Art::Unbekannt, "unbekannt, bleibt in der Datei"};
}

// The first line the game writes, which it never keeps as the player's own.
constexpr std::string_view kKopf = "# Quorvane: settings, written by the game (see man quorvane)";
// A file of many bad lines names the first ones and counts the rest.
constexpr int32_t kMeldungenMax = 10;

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
  // Each line on its own: a bad one is skipped (a number out of its range
  // is clamped) with a line on stderr, and every other line still counts.
  Einstellungen e;
  int32_t meldungen = 0;
  const auto melde = [&](int32_t nummer, const std::string& was) {
    if (++meldungen <= kMeldungenMax) Protokoll("Einstellungen " + pfad + ", Zeile " + std::to_string(nummer) + ": " + was);
  };
  std::string_view rest = text;
  for (int32_t nummer = 1; !rest.empty(); ++nummer) {
    const size_t ende = rest.find('\n');
    const std::string_view roh = rest.substr(0, ende);
    const std::string_view zeile = Gestutzt(roh);
    rest = ende == std::string_view::npos ? std::string_view() : rest.substr(ende + 1);
    if (zeile.empty() || zeile == kKopf) continue;
    const std::string_view ohneCr = roh.ends_with('\r') ? roh.substr(0, roh.size() - 1) : roh;
    if (zeile.front() == '#') {
      e.unbekannt.emplace_back(ohneCr);  // the player's comment
      continue;
    }
    if (zeile.find('\0') != std::string_view::npos) {
      melde(nummer, "übersprungen (ein NUL-Byte)");
      continue;
    }
    const size_t gleich = zeile.find('=');
    const std::string_view schluessel = gleich == std::string_view::npos ? "" : Gestutzt(zeile.substr(0, gleich));
    if (schluessel.empty()) {
      melde(nummer, "übersprungen (keine Zeile schlüssel = wert), bleibt in der Datei");
      e.unbekannt.emplace_back(ohneCr);
      continue;
    }
    const Urteil u = Setze(e, schluessel, Gestutzt(zeile.substr(gleich + 1)), nummer);
    if (!u.text.empty()) melde(nummer, std::string(schluessel) + " " + u.text);
    if (u.art == Urteil::Art::Unbekannt) e.unbekannt.emplace_back(ohneCr);
  }
  if (meldungen > kMeldungenMax)
    Protokoll("Einstellungen " + pfad + ": " + std::to_string(meldungen - kMeldungenMax) + " weitere Zeilen übersprungen");
  return e;
}

bool SchreibeEinstellungen(const std::string& pfad, const Einstellungen& e) {
  if (pfad.empty()) return false;
  std::ostringstream text;
  const Fensterform& f = e.fenster;
  text << kKopf << "\n"
       << "vollbild = " << (f.vollbild ? "ja" : "nein") << "\n";
  if (f.platzBekannt) text << "fenster_x = " << f.x << "\nfenster_y = " << f.y << "\n";
  if (f.breite > 0 && f.hoehe > 0) text << "fenster_breite = " << f.breite << "\nfenster_hoehe = " << f.hoehe << "\n";
  text << "lautstaerke = " << e.lautstaerke << "\n"
       << "stumm = " << (e.stumm ? "ja" : "nein") << "\n";
  if (!e.rangliste.empty()) text << "rangliste = " << e.rangliste << "\n";
  if (e.sprache) text << "sprache = " << SprachName(*e.sprache) << "\n";
  for (const Tastenzeile& t : e.tasten) text << t.schluessel << " = " << t.wert << "\n";
  for (const std::string& zeile : e.unbekannt) text << zeile << "\n";  // kept as the player left them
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
