/*
 * Checks text that comes from a request or from the worker and turns it into typed values,
 * answering nullopt or false for anything malformed instead of repairing it. The hash check serves
 * both a recording's path and the worker's JSON, and the name check serves both the name field and
 * each round the worker reports. No state is kept between calls, so they need no order.
 */
#include "Anfrage.h"

#include <nlohmann/json.hpp>

namespace rl {

namespace {

std::optional<int64_t> Ganzzahl(const std::string& s, int64_t von, int64_t bis) {
  // Ten digits are enough for the largest bound in use, 1000000000, and keep v far below the
  // int64_t limit, so the loop can't overflow. Leading zeros pass: "007" gives 7.
  if (s.empty() || s.size() > 10) return std::nullopt;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < von || v > bis) return std::nullopt;
  return v;
}

bool IstHash(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Code points of valid, shortest-form UTF-8 without surrogates; nullopt otherwise.
std::optional<size_t> Utf8Zeichen(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t laenge;
    uint32_t cp;
    // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 upwards would lie beyond 0x10FFFF. A
    // continuation byte in first place also ends in nullopt.
    if (c < 0x80) { laenge = 1; cp = c; }
    else if (c >= 0xC2 && c < 0xE0) { laenge = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c < 0xF0) { laenge = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c < 0xF5) { laenge = 4; cp = c & 0x07; }
    else return std::nullopt;
    if (i + laenge > s.size()) return std::nullopt;
    for (size_t k = 1; k < laenge; ++k) {
      const auto f = static_cast<unsigned char>(s[i + k]);
      if ((f & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (f & 0x3F);
    }
    // Overlong forms show only after decoding: E0 80 80 gives 0, below 0x800, and is refused,
    // while E2 82 AC gives 0x20AC and passes.
    if ((laenge == 3 && cp < 0x800) || (laenge == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return std::nullopt;
    i += laenge;
  }
  return n;
}

}  // namespace

std::optional<Blatt> BlattLesen(const std::string* seite, const std::string* proSeite) {
  Blatt b;
  if (seite) {
    const auto v = Ganzzahl(*seite, 1, 1000000000);
    if (!v) return std::nullopt;
    b.seite = *v;
  }
  if (proSeite) {
    const auto v = Ganzzahl(*proSeite, 1, 200);
    if (!v) return std::nullopt;
    b.proSeite = *v;
  }
  return b;
}

bool NameVorpruefen(const std::string& utf8) {
  const auto n = Utf8Zeichen(utf8);
  // Counts code points, not bytes, so eight characters may take up to 32 bytes. An empty name
  // passes.
  return n && *n <= 8;
}

std::optional<std::string> AufnahmePfad(const std::string& datei) {
  if (datei.size() != 68 || datei.compare(64, 4, ".txt") != 0) return std::nullopt;
  std::string hash = datei.substr(0, 64);
  if (!IstHash(hash)) return std::nullopt;
  return hash;
}

std::optional<Befund> BefundLesen(const std::string& text) {
  // With exceptions switched off, a syntax error comes back as a discarded value.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  Befund b;
  // A refusal wins over everything else in the object. Its reason must not be empty, because an
  // empty fehler marks a Befund as accepted.
  if (const auto f = j.find("fehler"); f != j.end()) {
    if (!f->is_string() || f->get_ref<const std::string&>().empty()) return std::nullopt;
    b.fehler = f->get<std::string>();
    return b;
  }
  const auto s = j.find("sitzung");
  const auto r = j.find("runden");
  if (s == j.end() || !s->is_string() || !IstHash(s->get<std::string>()) || r == j.end() || !r->is_array() ||
      r->empty())
    return std::nullopt;
  b.sitzung = s->get<std::string>();
  for (const auto& x : *r) {
    if (!x.is_object()) return std::nullopt;
    const auto zahl = [&](const char* k) -> std::optional<int32_t> {
      const auto w = x.find(k);
      if (w == x.end() || !w->is_number_integer()) return std::nullopt;
      const auto v = w->get<int64_t>();
      if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
      return int32_t(v);
    };
    const auto n = x.find("name");
    const auto runde = zahl("runde"), punkte = zahl("punkte"), level = zahl("level");
    // Rounds must be numbered 1, 2, 3 without a gap: with two already read, the next must carry
    // runde 3.
    if (n == x.end() || !n->is_string() || !NameVorpruefen(n->get<std::string>()) || !runde || !punkte || !level ||
        *runde != int32_t(b.runden.size()) + 1)
      return std::nullopt;
    b.runden.push_back({*runde, n->get<std::string>(), *punkte, *level});
  }
  return b;
}

std::string HtmlText(const std::string& s) {
  std::string aus;
  for (char c : s) {
    switch (c) {
      case '&': aus += "&amp;"; break;
      case '<': aus += "&lt;"; break;
      case '>': aus += "&gt;"; break;
      case '"': aus += "&quot;"; break;
      case '\'': aus += "&#39;"; break;
      default: aus += c;
    }
  }
  return aus;
}

}  // namespace rl
