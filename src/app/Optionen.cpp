// The command line, read from one table: each entry names the option, its
// value's name (empty for a switch), the line of the usage text and what it
// sets. The usage is printed from the same table, so the two cannot disagree.
#include "app/Optionen.h"

#include <charconv>
#include <vector>

#include "platform/Rangliste.h"

namespace {

// SetzeSkalierung uses this bound for the check and for its error text, but the usage lines in
// kOptionen spell out 1-16 by hand, so a new limit has to be changed there too.
constexpr int kSkalierungMax = 16;

// One row of the table. The views point at string literals, which live as long as the program, and
// setze is a plain function pointer, so a lambda in the table must capture nothing.
struct Option {
  std::string_view name;
  std::string_view wert;  // the value's name in the usage; empty: a switch
  std::string_view text, textEn;  // the usage's line in German and in English
  // Sets the option; returns an error text, or an empty one.
  std::string (*setze)(Optionen& o, std::string_view wert);
};

// One option feeds two independent fields: a word sets passend, a number sets skalierung. Giving
// it twice, as in "--skalierung 2 --skalierung ganz", therefore keeps both.
std::string SetzeSkalierung(Optionen& o, std::string_view wert) {
  if (wert == "passend" || wert == "ganz") {
    o.passend = wert == "passend";
    return {};
  }
  int n = 0;
  const auto [ende, ec] = std::from_chars(wert.data(), wert.data() + wert.size(), n);
  // from_chars stops at the first character that does not fit, so "3x" yields n = 3 with ende
  // short of the end and is refused here. An empty value or one too large for int sets ec; 0 and
  // 17 fail the range.
  if (ec != std::errc{} || ende != wert.data() + wert.size() || n < 1 || n > kSkalierungMax)
    return "--skalierung braucht eine ganze Zahl von 1 bis " + std::to_string(kSkalierungMax) +
           ", ganz oder passend, nicht '" +
           std::string(wert) + "'";
  o.skalierung = n;
  return {};
}

// A switch: sets one field to one value.
template <auto Feld, auto Wert>
std::string Schalter(Optionen& o, std::string_view) {
  // The value argument is ignored: the reader passes an empty one for a switch. Field and value
  // are template arguments, so each pairing is a function of its own that fits setze. --fenster
  // and --vollbild write the same field, and the later one wins.
  o.*Feld = Wert;
  return {};
}

// Catches a value that is present but empty, as in "--aufnahme="; a missing one is refused
// earlier. An empty name must not pass, because an empty field means that the option was not
// given.
std::string Dateiname(std::string_view option, std::string_view wert) {
  return wert.empty() ? std::string(option) + " braucht einen Dateinamen" : std::string();
}

// The order here is the order of the usage. An empty second column is what makes LiesOptionen
// treat a row as a switch.
const Option kOptionen[] = {
    {"--help", "", "diese Hilfe zeigen", "show this help", Schalter<&Optionen::hilfe, true>},
    {"--version", "", "die Version zeigen", "show the version", Schalter<&Optionen::version, true>},
    {"--fenster", "", "im Fenster starten", "start in a window", Schalter<&Optionen::vollbild, false>},
    {"--vollbild", "", "im Vollbild starten", "start in full screen", Schalter<&Optionen::vollbild, true>},
    {"--stumm", "", "ohne Ton, kein Audiogerät", "no sound, no audio device", Schalter<&Optionen::stumm, true>},
    {"--skalierung", "N|ganz|passend", "Fenster N-fach (1-16); Bild ganzzahlig oder passend",
     "window scale N (1-16); picture whole or fitted", SetzeSkalierung},
    {"--sprache", "de|en", "Sprache: deutsch oder englisch", "language: German or English",
     [](Optionen& o, std::string_view w) {
       o.sprache = win::SpracheAusName(w);
       return o.sprache ? std::string() : "--sprache braucht de oder en, nicht '" + std::string(w) + "'";
     }},
    {"--aufnahme", "DATEI", "die Sitzung in DATEI aufnehmen", "record the session into DATEI",
     [](Optionen& o, std::string_view w) {
       // The field is written before the check; that does no harm, as an error text makes all
       // other fields invalid.
       o.aufnahme = w;
       return Dateiname("--aufnahme", w);
     }},
    {"--wiedergabe", "DATEI", "die Aufnahme DATEI abspielen", "play the recording DATEI back",
     [](Optionen& o, std::string_view w) {
       o.wiedergabe = w;
       return Dateiname("--wiedergabe", w);
     }},
    {"--rangliste", "URL", "Runden an die Weltrangliste URL senden", "send the rounds to the world table at URL",
     [](Optionen& o, std::string_view w) {
       o.rangliste = w;
       return win::RanglisteAdresse(w) ? std::string()
                                       : "--rangliste braucht eine Adresse http://... oder https://..., nicht '" +
                                             std::string(w) + "'";
     }},
};

// Matches whole names only, so a shortened option counts as unknown. The result points into the
// static table; null means no such option.
const Option* Suche(std::string_view name) {
  for (const Option& o : kOptionen)
    if (o.name == name) return &o;
  return nullptr;
}

}  // namespace

// Reads from left to right and stops at the first error. --help does not end the reading, so a bad
// option after it is still reported.
Optionen LiesOptionen(std::span<const std::string_view> argumente) {
  Optionen o;
  for (size_t i = 0; i < argumente.size(); ++i) {
    std::string_view arg = argumente[i];
    if (arg == "-h") arg = "--help";
    // --name=value is the same as --name value.
    std::string_view wert;
    bool wertDabei = false;
    // Splits at the first '=' only: "--aufnahme=a=b" gives the name "--aufnahme" and the value
    // "a=b".
    if (const size_t gleich = arg.find('='); arg.starts_with("--") && gleich != std::string_view::npos) {
      wert = arg.substr(gleich + 1);
      arg = arg.substr(0, gleich);
      wertDabei = true;
    }
    const Option* option = Suche(arg);
    if (!option) {
      // Quotes the argument as typed, since arg may by now have lost its "=value" part.
      o.fehler = "unbekannte Option '" + std::string(argumente[i]) + "' (quorvane --help zeigt die Optionen)";
      return o;
    }
    if (option->wert.empty()) {
      // wertDabei rather than an empty wert decides, so "--stumm=" is refused as well.
      if (wertDabei) {
        o.fehler = std::string(arg) + " nimmt keinen Wert";
        return o;
      }
    } else if (!wertDabei) {
      if (i + 1 >= argumente.size()) {
        o.fehler = std::string(arg) + " braucht einen Wert (" + std::string(option->wert) + ")";
        return o;
      }
      // Takes the next argument whatever it looks like: "--aufnahme --stumm" records into a file
      // named "--stumm". Advancing i keeps it from being read as an option.
      wert = argumente[++i];
    }
    if (std::string f = option->setze(o, wert); !f.empty()) {
      o.fehler = std::move(f);
      return o;
    }
  }
  // Checked after the loop, so the order of the two options does not matter.
  if (!o.aufnahme.empty() && !o.wiedergabe.empty())
    o.fehler = "--aufnahme und --wiedergabe gehen nicht zusammen";
  return o;
}

Optionen LiesOptionen(int argc, char** argv) {
  std::vector<std::string_view> argumente;
  // Starts at 1 to skip the program's name. The views refer to argv itself.
  for (int i = 1; i < argc; ++i) argumente.emplace_back(argv[i]);
  return LiesOptionen(argumente);
}

std::string Hilfetext(win::Sprache sprache) {
  const bool en = sprache == win::Sprache::Englisch;
  std::string text = en ? "Usage: quorvane [OPTION]...\n\n" : "Aufruf: quorvane [OPTION]...\n\n";
  for (const Option& o : kOptionen) {
    std::string links = "  ";
    links.append(o.name);
    if (!o.wert.empty()) links.append(" ").append(o.wert);
    // Pads the left column to 22 characters, or to two blanks after a longer entry: "--help" is
    // filled up to 22, while the --skalierung entry is 29 long and its text starts after 31.
    links.resize(std::max<size_t>(links.size() + 2, 22), ' ');
    text.append(links).append(en ? o.textEn : o.text).append("\n");
  }
  text += en ? "\nKeys: arrows, Y (take/drop), P (pause), Escape; Page Up/Down volume,\n"
               "F10 mute, F11 or Alt+Enter full screen.\n"
               "Gamepad: d-pad and left stick = arrows, A = Y, B = Down, Start = P,\n"
               "shoulders = volume; in the menu: pointer, A clicks.\n"
               "Settings: $XDG_CONFIG_HOME/quorvane/einstellungen (man quorvane).\n"
             : "\nTasten: Pfeile, Y (nehmen/ablegen), P (Pause), Escape; Bild auf/ab Lautstärke,\n"
               "F10 stumm, F11 oder Alt+Enter Vollbild.\n"
               "Gamepad: Steuerkreuz und linker Stick = Pfeile, A = Y, B = Runter, Start = P,\n"
               "Schultertasten = Lautstärke; im Menü: Zeiger, A klickt.\n"
               "Einstellungen: $XDG_CONFIG_HOME/quorvane/einstellungen (man quorvane).\n";
  return text;
}

std::string Versionstext() { return "Quorvane " QUORVANE_VERSION "\n"; }
