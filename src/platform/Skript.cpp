// The script format: reading it line by line with the line's number in
// every error, and writing it back so that reading gives the same script.
#include "platform/Skript.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "platform/Zeichensatz.h"

namespace win {

namespace {

// Only the writer keeps to this length; the reader takes an uhr line with more or fewer steps.
constexpr size_t kSchritteJeZeile = 20;

// Far beyond any screen, and exact in a float: a mouse position further out
// is not one a window reported.
constexpr double kKoordinateMax = 1 << 20;

// A word of a line as an error may show it: cut short, and every byte that is
// not printable ASCII as '?' (escape sequences and stray UTF-8 never reach
// the terminal).
std::string Zeigbar(std::string w) {
  // The cut counts bytes and may split a UTF-8 sequence; the loop below then turns the stray bytes
  // into '?'.
  if (w.size() > 24) w = w.substr(0, 24) + "...";
  for (char& c : w)
    if (c < 32 || c > 126) c = '?';
  return w;
}

// False for an empty word. No sign or space gets through, which std::stoi and its relatives would
// otherwise accept.
bool NurZiffern(const std::string& w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole number 0..2^32-1 written in decimal digits only (no sign, no space).
uint32_t Vorzeichenlos(const std::string& w, const char* was) {
  // The length test runs before std::stoull: ten digits always fit 64 bits, so the conversion
  // cannot overflow. 4294967295 passes, 4294967296 does not, and leading zeros count towards the
  // ten.
  const bool gut = NurZiffern(w) && w.size() <= 10 && std::stoull(w) <= 0xFFFFFFFFull;
  if (!gut) throw std::invalid_argument(std::string("falsche ") + was + " " + Zeigbar(w));
  return uint32_t(std::stoull(w));
}

// -1 marks a character that is no hex digit; the caller tests both halves before it joins them.
int HexZiffer(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The inverse of Tastenwort: a name added to one must be added to the other, or a written script
// no longer reads back.
int32_t Tastenname(const std::string& w) {
  if (w == "links") return Taste::Links;
  if (w == "rechts") return Taste::Rechts;
  if (w == "oben") return Taste::Hoch;
  if (w == "unten") return Taste::Runter;
  if (w == "y") return Taste::Y;
  if (w == "p") return Taste::P;
  // A Windows key code: 0..255.
  if (!NurZiffern(w) || w.size() > 3 || std::stoi(w) > 255) throw std::invalid_argument("falsche Taste " + Zeigbar(w));
  return std::stoi(w);
}

std::string Tastenwort(int32_t vk) {
  switch (vk) {
    case Taste::Links: return "links";
    case Taste::Rechts: return "rechts";
    case Taste::Hoch: return "oben";
    case Taste::Runter: return "unten";
    case Taste::Y: return "y";
    case Taste::P: return "p";
    default: return std::to_string(vk);
  }
}

// Sets only the kind and the code; position and button keep the defaults of Ereignis until the
// caller fills them in.
Ereignis Art(Ereignis::Art a, int32_t code = 0) {
  Ereignis e;
  e.art = a;
  e.code = code;
  return e;
}

// Cuts at the first '#', even inside a word, so the character '#' itself can be given only by its
// code, 035.
std::string Ohne(const std::string& zeile) {
  const auto p = zeile.find('#');
  return p == std::string::npos ? zeile : zeile.substr(0, p);
}

// A text that reads back as the same float: whole pixels as they are
// ("320"), anything between them with all nine digits a float may need.
std::string Koordinate(float v) {
  std::ostringstream o;
  // A global locale with a decimal comma or digit grouping would write numbers that the reader,
  // also on the classic locale, refuses.
  o.imbue(std::locale::classic());
  o << std::setprecision(std::numeric_limits<float>::max_digits10) << v;
  return o.str();
}

// A clock step is 1..2^31-1 ms. A malformed word becomes 0 here and so ends in the same error as a
// step of zero.
uint32_t Schritt(const std::string& w) {
  const bool ziffern = !w.empty() && w.size() <= 10 && std::all_of(w.begin(), w.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
  const long long v = ziffern ? std::stoll(w) : 0;
  if (v < 1 || v > 0x7FFFFFFFll) throw std::invalid_argument("falscher Uhrschritt " + Zeigbar(w));
  return uint32_t(v);
}

// Reads the words after the time and the input's name. What is left in z is for SkriptLesen to
// refuse, and it also puts the line number before the errors thrown here.
Eingabe EingabeLesen(std::istringstream& z, uint32_t t, const std::string& was) {
  Eingabe e;
  e.t = t;
  using A = Ereignis::Art;
  auto zahl = [&](float& f) {
    std::string w;
    if (!(z >> w)) throw std::invalid_argument("Koordinate fehlt");
    std::istringstream text(w);
    text.imbue(std::locale::classic());
    // The number must use up the whole word: "12x" is refused, not read as 12.
    const bool ganz = (text >> f) && text.peek() == std::char_traits<char>::eof();
    // Written as a negated <= so that a NaN, for which every comparison is false, would fail too.
    if (!ganz || !(std::fabs(f) <= kKoordinateMax)) throw std::invalid_argument("falsche Koordinate " + Zeigbar(w));
  };
  if (was == "taste" || was == "los") {
    std::string k;
    if (!(z >> k)) throw std::invalid_argument("Taste fehlt");
    e.e = Art(was == "taste" ? A::KeyDown : A::KeyUp, Tastenname(k));
  } else if (was == "zeichen") {
    std::string c;
    if (!(z >> c)) throw std::invalid_argument("Zeichen fehlt");
    // A single digit is the character itself: "7" is code 55, while "07" and "007" are code 7.
    if (NurZiffern(c) && c.size() > 1) {
      if (c.size() > 3 || std::stoi(c) > 255) throw std::invalid_argument("falscher Zeichencode " + Zeigbar(c));
      e.e = Art(A::KeyPress, std::stoi(c));
    } else {
      const std::string b = Cp1252(c);
      if (b.size() != 1) throw std::invalid_argument("ein Zeichen erwartet: " + Zeigbar(c));
      // The cast keeps bytes above 127 positive where char is signed.
      e.e = Art(A::KeyPress, static_cast<unsigned char>(b[0]));
    }
  } else if (was == "maus" || was == "ab" || was == "auf") {
    e.e = Art(was == "maus" ? A::MouseMove : was == "ab" ? A::MouseDown : A::MouseUp);
    zahl(e.e.x);
    zahl(e.e.y);
    // The format has no word for the button: a press and a release are always button 1, a move has
    // none.
    e.e.knopf = was == "maus" ? 0 : 1;
  } else if (was == "fokus" || was == "fenster") {
    std::string w;
    if (!(z >> w) || (w != "weg" && w != "da")) throw std::invalid_argument("weg oder da erwartet");
    if (was == "fokus") e.e = Art(w == "weg" ? A::LostFocus : A::GotFocus);
    else e.e = Art(w == "weg" ? A::Hidden : A::Shown);
  } else if (was == "schliessen") {
    e.e = Art(A::Close);
  } else if (was == "ende") {
    e.e = Art(A::KeyPress, Taste::Escape);
  } else {
    throw std::invalid_argument("unbekannte Eingabe " + Zeigbar(was));
  }
  return e;
}

}  // namespace

// One pass over the lines, the first word choosing the entry. A repeated saat or wende replaces
// the earlier value; hiscore, ziel, uhr and the inputs add to what is there.
Skript SkriptLesen(const std::string& text) {
  Skript s;
  std::istringstream ein(text);
  std::string zeile;
  int nr = 0, letzteEingabe = 0;
  uint32_t vorher = 0;
  // 64 bits, since the sum of the steps can outgrow an input's 32-bit time: three of the longest
  // already do.
  uint64_t uhrEnde = 0;
  // An editor's byte-order mark before the first line says only that the file is UTF-8.
  if (text.starts_with("\xEF\xBB\xBF")) ein.ignore(3);
  while (std::getline(ein, zeile)) {
    ++nr;
    std::istringstream z(Ohne(zeile));
    std::string a;
    // Blank and comment-only lines are skipped but already counted, so error numbers match the
    // file.
    if (!(z >> a)) continue;
    try {
      if (a == "saat" || a == "wende") {
        std::string w;
        if (!(z >> w)) throw std::invalid_argument(a + " braucht eine Zahl");
        (a == "saat" ? s.saat : s.wende) = Vorzeichenlos(w, a.c_str());
      } else if (a == "hiscore") {
        std::string h;
        if (!(z >> h) || h.size() % 2) throw std::invalid_argument("hiscore braucht eine gerade Zahl von Hex-Ziffern");
        for (size_t i = 0; i < h.size(); i += 2) {
          const int hoch = HexZiffer(h[i]), tief = HexZiffer(h[i + 1]);
          if (hoch < 0 || tief < 0) throw std::invalid_argument("falsches Hex " + Zeigbar(h.substr(i, 2)));
          s.hiscore.push_back(uint8_t(hoch * 16 + tief));
        }
      } else if (a == "ziel") {
        std::string m;
        while (z >> m) s.ziele.push_back(m);
      } else if (a == "uhr") {
        std::string w;
        while (z >> w) {
          s.uhr.push_back(Schritt(w));
          uhrEnde += s.uhr.back();
        }
      } else {
        // Tested first so that a misspelt entry is reported as unknown and not as a wrong time.
        if (a[0] < '0' || a[0] > '9') throw std::invalid_argument("unbekannter Eintrag " + Zeigbar(a));
        const uint32_t t = Vorzeichenlos(a, "Zeit");
        // Equal times are allowed, and inputs keep their file order. This order also makes the
        // last input the latest, which the check after the loop relies on.
        if (t < vorher) throw std::invalid_argument("die Zeiten dürfen nicht zurückgehen");
        vorher = t;
        std::string was;
        if (!(z >> was)) throw std::invalid_argument("Eingabe fehlt");
        s.eingaben.push_back(EingabeLesen(z, t, was));
        letzteEingabe = nr;
      }
      // Catches surplus words, as in "saat 5 6".
      std::string rest;
      if (a != "ziel" && (z >> rest)) throw std::invalid_argument("unerwartet: " + Zeigbar(rest));
    } catch (const std::invalid_argument& f) {
      throw std::runtime_error("Zeile " + std::to_string(nr) + ": " + f.what());
    } catch (const std::out_of_range& f) {
      throw std::runtime_error("Zeile " + std::to_string(nr) + ": Zahl außerhalb des Bereichs");
    }
  }
  // A recording's input lies within its clock: an input beyond it is a file
  // cut short or put together from two.
  if (!s.uhr.empty() && !s.eingaben.empty() && s.eingaben.back().t > uhrEnde)
    throw std::runtime_error("Zeile " + std::to_string(letzteEingabe) + ": eine Eingabe bei " +
                             std::to_string(s.eingaben.back().t) + " ms, nach dem Ende der aufgenommenen Uhr bei " +
                             std::to_string(uhrEnde) + " ms");
  return s;
}

// An event refused here must not go to Skriptschreiber::Eingabe: its default case writes a time
// with only a comment after it, which SkriptLesen rejects as a missing input.
bool Skriptbar(const Ereignis& e) {
  using A = Ereignis::Art;
  return e.art != A::Activate && e.art != A::Paint;
}

// With mitUhr the wende line is left out, and reading the script then leaves that field at its
// default.
void Skriptschreiber::Kopf(const Skript& s, bool mitUhr) {
  aus_ << "saat " << s.saat << '\n';
  if (!mitUhr) aus_ << "wende " << s.wende << '\n';
  if (!s.hiscore.empty()) aus_ << "hiscore " << Hex(s.hiscore) << '\n';
  if (!s.ziele.empty()) {
    aus_ << "ziel";
    // Targets are separated by spaces only, so one holding a space or '#' would not read back
    // whole.
    for (const auto& z : s.ziele) aus_ << ' ' << z;
    aus_ << '\n';
  }
}

// Steps wait in schritte_ until a line is full, an input comes or Ende is called; without a last
// Ende the remaining ones are never written.
void Skriptschreiber::Schritt(uint32_t ms) {
  schritte_.push_back(ms);
  if (schritte_.size() >= kSchritteJeZeile) Ende();
}

void Skriptschreiber::Ende() {
  // Lets Ende be called at any time without writing a bare "uhr".
  if (schritte_.empty()) return;
  aus_ << "uhr";
  for (uint32_t s : schritte_) aus_ << ' ' << s;
  aus_ << '\n';
  schritte_.clear();
}

void Skriptschreiber::Eingabe(const win::Eingabe& e) {
  // The waiting steps go out first, so the input stands after the steps that precede it in time.
  Ende();
  aus_ << e.t << ' ';
  using A = Ereignis::Art;
  switch (e.e.art) {
    case A::KeyDown: aus_ << "taste " << Tastenwort(e.e.code); break;
    case A::KeyUp: aus_ << "los " << Tastenwort(e.e.code); break;
    case A::KeyPress:
      // Other codes get three digits, so that a code below 10 is not taken for a digit character:
      // 7 becomes "007", and '#' becomes "035".
      if (e.e.code == Taste::Escape) aus_ << "ende";
      else aus_ << "zeichen " << (e.e.code < 10 ? "00" : e.e.code < 100 ? "0" : "") << e.e.code;
      break;
    case A::MouseMove: aus_ << "maus " << Koordinate(e.e.x) << ' ' << Koordinate(e.e.y); break;
    case A::MouseDown: aus_ << "ab " << Koordinate(e.e.x) << ' ' << Koordinate(e.e.y); break;
    case A::MouseUp: aus_ << "auf " << Koordinate(e.e.x) << ' ' << Koordinate(e.e.y); break;
    case A::LostFocus: aus_ << "fokus weg"; break;
    case A::GotFocus: aus_ << "fokus da"; break;
    case A::Hidden: aus_ << "fenster weg"; break;
    case A::Shown: aus_ << "fenster da"; break;
    case A::Close: aus_ << "schliessen"; break;
    default: aus_ << "# (not scriptable)"; break;
  }
  aus_ << '\n';
}

std::string SkriptSchreiben(const Skript& s) {
  std::ostringstream o;
  Skriptschreiber w(o);
  w.Kopf(s, !s.uhr.empty());
  // Each input follows the steps that bring the clock to its time.
  size_t i = 0;
  uint64_t uhr = 0;
  for (const Eingabe& e : s.eingaben) {
    // With steps 10, 10, 10 and an input at 15, two steps are written (clock at 20), then the
    // input, then the third step. An input at 0 comes before any step.
    while (i < s.uhr.size() && uhr < e.t) {
      uhr += s.uhr[i];
      w.Schritt(s.uhr[i++]);
    }
    w.Eingabe(e);
  }
  while (i < s.uhr.size()) w.Schritt(s.uhr[i++]);
  // Writes the last, partly filled uhr line.
  w.Ende();
  return o.str();
}

std::string Hex(const std::vector<uint8_t>& b) {
  static const char* z = "0123456789abcdef";
  std::string s;
  for (uint8_t c : b) {
    // High half first, as SkriptLesen joins them: 10 becomes "0a".
    s += z[c >> 4];
    s += z[c & 15];
  }
  return s;
}

}  // namespace win
