// When a round's result is final, in both builds: right after the round for
// a score that did not make the highscore table, after the name entry for
// one that did (so that the recording sent holds the name), at the end of
// the session for one whose name was never stored.
#include "platform/Rangliste.h"

#include <cctype>

#include "platform/Aufnahme.h"

namespace win {

namespace {

struct Teilnahme {
  bool an = false;
  bool offen = false;  // a round is over whose name entry is still open
};

Teilnahme& Stand() {
  static Teilnahme t;
  return t;
}

void Abgeben() {
  Stand().offen = false;
  if (std::optional<std::string> text = AufnahmeStand()) rangliste::Abgeben(std::move(*text));
}

}  // namespace

bool RanglisteAdresse(std::string_view url) {
  constexpr size_t kLaengeMax = 2000;
  std::string_view rest = url;
  if (rest.starts_with("https://")) rest.remove_prefix(8);
  else if (rest.starts_with("http://")) rest.remove_prefix(7);
  else return false;
  if (rest.empty() || rest.front() == '/' || url.size() > kLaengeMax) return false;
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 127) return false;
  return true;
}

void RanglisteStarten(const std::string& url) {
  Stand() = Teilnahme{true, false};
  rangliste::Starten(url);
}

void RundeVorbei(bool nameFolgt) {
  if (!Stand().an) return;
  if (nameFolgt) Stand().offen = true;
  else Abgeben();
}

void NameEingetragen() {
  if (Stand().an && Stand().offen) Abgeben();
}

void RanglisteBeenden() {
  if (!Stand().an) return;
  if (Stand().offen) Abgeben();
  rangliste::Beenden();
  Stand() = Teilnahme{};
}

}  // namespace win
