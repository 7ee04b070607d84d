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
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/Datei.h"
#include "platform/Rangliste.h"

namespace win {

namespace {

namespace fs = std::filesystem;

// A settings file is a few lines: anything larger is not ours.
constexpr size_t kGroesseMax = size_t(64) * 1024;

// Trims blanks and tabs at both ends by narrowing the view, so nothing is copied and the result
// lives only as long as the caller's text. A carriage return is dropped at the end only, which
// lets files with CRLF line ends be read.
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
  if (schluessel == "skalierung") {
    if (wert != "passend" && wert != "ganz") return Uebersprungen("ganz oder passend");
    e.fenster.passend = wert == "passend";
    return {};
  }
  if (schluessel == "anzeige") return zahl(e.fenster.anzeige, 0, 63);
  if (schluessel == "maximiert") return wahr(e.fenster.maximiert);
  if (schluessel == "lautstaerke") return zahl(e.lautstaerke, 0, 100);
  if (schluessel == "musik") return zahl(e.musik, 0, 100);
  if (schluessel == "effekte") return zahl(e.effekte, 0, 100);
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

// A byte-order mark before the first line (an editor's) is no part of a key.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The file's text without a byte-order mark.
std::string_view OhneBom(std::string_view text) {
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  return text;
}

// The key of a `key = value` line; empty for a comment, a blank or another line.
std::string_view SchluesselVon(std::string_view zeile) {
  zeile = Gestutzt(zeile);
  const size_t gleich = zeile.find('=');
  if (zeile.empty() || zeile.front() == '#' || gleich == std::string_view::npos) return {};
  return Gestutzt(zeile.substr(0, gleich));
}

// Every key the game writes with its value as written; empty: not written.
std::vector<std::pair<std::string, std::string>> Werte(const Einstellungen& e) {
  const Fensterform& f = e.fenster;
  const bool platz = f.platzBekannt, groesse = f.breite > 0 && f.hoehe > 0;
  auto zahl = [](bool da, int32_t n) { return da ? std::to_string(n) : std::string(); };
  return {{"vollbild", f.vollbild ? "ja" : "nein"},
          {"fenster_x", zahl(platz, f.x)},
          {"fenster_y", zahl(platz, f.y)},
          {"fenster_breite", zahl(groesse, f.breite)},
          {"fenster_hoehe", zahl(groesse, f.hoehe)},
          {"skalierung", f.passend ? "passend" : "ganz"},
          {"anzeige", std::to_string(f.anzeige)},
          {"maximiert", f.maximiert ? "ja" : "nein"},
          {"lautstaerke", std::to_string(e.lautstaerke)},
          {"musik", std::to_string(e.musik)},
          {"effekte", std::to_string(e.effekte)},
          {"stumm", e.stumm ? "ja" : "nein"},
          {"rangliste", e.rangliste}};
}

// The file's text with the keys set whose value this copy changed since it
// read them (every key without `gelesen`): the key's last line replaced, or
// a line added, or its lines dropped where the value is no longer written.
// Every other line stays as it stands: comments, keys of another version,
// and the values another copy wrote meanwhile.
std::string Eingearbeitet(const std::string& text, const Einstellungen& e, const std::optional<Einstellungen>& gelesen) {
  const std::string_view rumpf = OhneBom(text);
  std::vector<std::string> zeilen;
  for (size_t a = 0; a < rumpf.size();) {
    const size_t b = std::min(rumpf.find('\n', a), rumpf.size());
    zeilen.emplace_back(rumpf.substr(a, b - a));
    a = b + 1;
  }
  const auto neu = Werte(e);
  const auto alt = gelesen ? Werte(*gelesen) : decltype(neu){};
  const std::vector<std::string> vorher = zeilen;
  for (size_t k = 0; k < neu.size(); ++k) {
    const auto& [schluessel, wert] = neu[k];
    if (gelesen && alt[k].second == wert) continue;
    std::string zeile;
    if (!wert.empty()) zeile.append(schluessel).append(" = ").append(wert);
    bool gesetzt = false;
    for (size_t i = zeilen.size(); i-- > 0;) {
      if (SchluesselVon(zeilen[i]) != schluessel) continue;
      if (!gesetzt && !wert.empty()) zeilen[i] = zeile;
      else zeilen.erase(zeilen.begin() + std::ptrdiff_t(i));
      gesetzt = true;
    }
    if (!gesetzt && !wert.empty()) zeilen.push_back(zeile);
  }
  if (zeilen == vorher) return text;  // byte for byte, a last line without its end too
  std::string aus(text.substr(0, text.size() - rumpf.size()));
  for (const std::string& z : zeilen) aus += z + "\n";
  return aus;
}

// The first line of a settings file the game writes anew.
constexpr std::string_view kKopf = "# Quorvane: settings, written by the game (see man quorvane)";
// A file of many bad lines names the first ones and counts the rest.
constexpr int32_t kMeldungenMax = 10;

}  // namespace

// With HOME=/home/a and no usable XDG_CONFIG_HOME this gives
// /home/a/.config/quorvane/einstellungen. On an empty result, reading gives the defaults and
// writing returns false, both without a message.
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
  Einstellungen vorgabe;
  if (pfad.empty()) return vorgabe;
  ResteEntfernen(pfad);  // a copy killed while it wrote the file left its fresh one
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
  std::string_view rest = OhneBom(text);
  for (int32_t nummer = 1; !rest.empty(); ++nummer) {
    const size_t ende = rest.find('\n');
    const std::string_view zeile = Gestutzt(rest.substr(0, ende));
    rest = ende == std::string_view::npos ? std::string_view() : rest.substr(ende + 1);
    // Comments, and the lines the game does not take, stay in the file: it
    // is written by setting the game's own keys into it.
    if (zeile.empty() || zeile.front() == '#') continue;
    if (zeile.find('\0') != std::string_view::npos) {
      melde(nummer, "übersprungen (ein NUL-Byte)");
      continue;
    }
    const size_t gleich = zeile.find('=');
    const std::string_view schluessel = gleich == std::string_view::npos ? "" : Gestutzt(zeile.substr(0, gleich));
    if (schluessel.empty()) {
      melde(nummer, "übersprungen (keine Zeile schlüssel = wert), bleibt in der Datei");
      continue;
    }
    const Urteil u = Setze(e, schluessel, Gestutzt(zeile.substr(gleich + 1)), nummer);
    if (!u.text.empty()) melde(nummer, std::string(schluessel) + " " + u.text);
  }
  if (meldungen > kMeldungenMax)
    Protokoll("Einstellungen " + pfad + ": " + std::to_string(meldungen - kMeldungenMax) + " weitere Zeilen übersprungen");
  return e;
}

bool SchreibeEinstellungen(const std::string& pfad, const Einstellungen& e,
                           const std::optional<Einstellungen>& gelesen) {
  if (pfad.empty()) return false;
  std::error_code ec;
  fs::create_directories(fs::path(pfad).parent_path(), ec);
  std::string grund = ec ? ec.message() : "";
  bool ok = !ec;
  if (ok) {
    // Another copy of the game ending at the same time waits for this one,
    // and then sets its own changes into what this one wrote.
    const DateiSperre sperre(pfad);
    const Gelesen datei = DateiLesen(pfad, kGroesseMax + 1);
    std::string text;
    if (datei.art == Lesen::Gelesen && datei.daten.size() <= kGroesseMax) {
      text.assign(datei.daten.begin(), datei.daten.end());
    } else if (datei.art == Lesen::Fehlt) {
      text = std::string(kKopf) + "\n";
    } else {
      ok = false;  // a file that is not read is not ours to replace
      grund = datei.art == Lesen::Fehler ? datei.grund : "größer als " + std::to_string(kGroesseMax) + " Bytes";
    }
    if (ok) {
      const std::string neu = Eingearbeitet(text, e, gelesen);
      // A file that says it all already is left as it is (a read-only one too).
      if (neu != text || datei.art == Lesen::Fehlt)
        ok = DateiErsetzen(pfad, std::span(reinterpret_cast<const uint8_t*>(neu.data()), neu.size()), grund);
    }
  }
  if (!ok) Protokoll("Einstellungen " + pfad + " nicht geschrieben (" + grund + ")");
  return ok;
}

}  // namespace win
