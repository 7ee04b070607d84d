// quorvane_aufnahme: records the replay corpus with the scripted player and
// writes the expected results beside each script.
//
//   quorvane_aufnahme liste                      the scenarios
//   quorvane_aufnahme probe <szenario> [saat]    one run with the player, its notes and results
//   quorvane_aufnahme aufnehmen <szenario> <ordner> [saat-von [saat-bis]]
//                                                tries seeds until the scenario's paths are all
//                                                reached, writes <ordner>/<szenario>.txt
//   quorvane_aufnahme erwartet <ordner> [name] [--grund TEXT]
//                                                replays every script (or one) under every
//                                                recorded schedule, writes <name>.erwartet with
//                                                the part hashes every 500 frames; asks for the
//                                                reason (or takes --grund), kept in the file
//   quorvane_aufnahme pruefen <ordner> [--takte a,b]
//                                                replays and compares everything recorded (the
//                                                running hash over every frame, the end state,
//                                                the hiscore.dat bytes), as CI does; --takte
//                                                limits it to some schedules (stetig,wende31)
//   quorvane_aufnahme bild <skript> <nr> <datei>  the picture on the screen after frame nr (steady
//                     [<nr> <datei> ...]          clock) as a binary PPM, for comparing builds;
//                     [--sprache de|en]           several frames of one run at once
//   quorvane_aufnahme zustaende <skript> <takt>  one line per frame: each section's hash and
//                                                the moving fields, to compare two builds
//
// Headless and silent unless SDL_VIDEODRIVER or SDL_AUDIODRIVER name a driver.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Spieler.h"
#include "Wiedergabe.h"
#include "app/Spielfenster.h"
#include "app/Ablauf.h"
#include "display/Katalog.h"
#include "game/Gefahren.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"

namespace fs = std::filesystem;
using namespace wg;

namespace {

// The comment line that keeps why the expected results were recorded again.
const std::string kGrundMarke = "# recorded again: ";

// One entry of the recording plan: the player's instructions in auftrag and the path names in
// ziele that a run must report before it counts. Aufnehmen turns the entry and a seed into a
// script; AlleZiele compares ziele with the merkmale of the result.
struct Szenario {
  Szenario(std::string n, std::string b) : name(std::move(n)), beschreibung(std::move(b)) {}
  std::string name;
  std::string beschreibung;
  Auftrag auftrag;
  std::vector<std::string> ziele;
  // They are put into the script before the run starts, so they take effect at their times
  // whatever the scripted player does.
  std::vector<std::pair<uint32_t, std::string>> einlagen;  // extra script lines: time, input
  // Two hex digits per byte, as Tabelle produces them. When the string is empty, Aufnehmen leaves
  // the script's hiscore field untouched.
  std::string hiscoreHex;                                  // the file before the start
};

// Sends the text through SkriptLesen as a one-line script, so inserted inputs follow the same
// syntax as the recorded files. at(0) throws if the line yields no input, which stops a mistyped
// entry instead of dropping it.
Eingabe Zeile(uint32_t t, const std::string& was) {
  const Skript s = SkriptLesen(std::to_string(t) + " " + was + "\n");
  return s.eingaben.at(0);
}

// Reads two digits per byte, the reverse of Hex in Tabelle. A single digit left at the end is
// ignored: "0A1" gives one byte, 10. A pair that does not start with a number makes stoi throw.
std::vector<uint8_t> AusHex(const std::string& h) {
  std::vector<uint8_t> v;
  for (size_t i = 0; i + 1 < h.size(); i += 2) v.push_back(uint8_t(std::stoi(h.substr(i, 2), nullptr, 16)));
  return v;
}

// A full table: names RANG01..RANG10 with the given scores.
std::string Tabelle(const std::vector<uint32_t>& punkte) {
  std::vector<uint8_t> b;
  // Each rank takes 12 bytes, eight for the name and four for the score, so the table has 120. The
  // caller must pass at least ten scores, because the index below is not checked.
  for (int r = 1; r <= 10; ++r) {
    // "RANG", two digits and two spaces make eight characters; the ninth place is for the
    // terminating zero, which is not copied into the table.
    char name[9];
    std::snprintf(name, sizeof name, "RANG%02d  ", r);
    for (int i = 0; i < 8; ++i) b.push_back(uint8_t(name[i]));
    const uint32_t p = punkte[size_t(r - 1)];
    // Lowest byte first, independent of the machine's own byte order: 10000 is 0x2710 and is
    // stored as 10 27 00 00.
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(p >> (8 * i)));
  }
  return Hex(b);
}

// Builds the whole list anew on each call. A name serves as the command-line argument and as the
// stem of the script file, so renaming an entry separates it from its recorded files. The strings
// in ziele must match the merkmale spelled by the replay, otherwise no seed can satisfy the entry.
std::vector<Szenario> Szenarien() {
  std::vector<Szenario> v;
  using A = Auftrag::Art;
  {
    Szenario s{"bombe", "Level 0 won by the bomb carried from the truck's bed to the pad; Escape in the round."};
    s.auftrag.art = A::Bombe;
    s.auftrag.bisMerkmal = "bombe";
    s.ziele = {"bombe", "escape_runde"};
    v.push_back(s);
  }
  {
    Szenario s{"krater", "Craters in the truck's way repaired with ground plates on the way to the station."};
    s.auftrag.art = A::Bombe;
    s.auftrag.bisMerkmal = "platte";
    s.auftrag.nachlauf = 3000;
    s.ziele = {"platte", "escape_runde"};
    v.push_back(s);
  }
  {
    Szenario s{"abschuss", "The launched rocket shot down by the truck's cannon."};
    s.auftrag.art = A::Abschuss;
    s.auftrag.bisMerkmal = "abgeschossen";
    s.auftrag.nachlauf = 2500;
    s.ziele = {"abgeschossen", "escape_runde"};
    v.push_back(s);
  }
  {
    Szenario s{"rammen", "The launched rocket rammed by the astronaut, who dies doing so."};
    s.auftrag.art = A::Rammen;
    s.auftrag.bisMerkmal = "gerammt";
    s.auftrag.nachlauf = 2500;
    s.ziele = {"gerammt", "escape_runde"};
    v.push_back(s);
  }
  {
    Szenario s{"leben", "Six deaths at the station's tower lose the round; a name with umlauts is typed and "
                        "stored; Escape in the menu."};
    s.auftrag.art = A::Sterben;
    s.auftrag.name = "Jürgen Ö";
    s.ziele = {"gameover_leben", "name", "umlaut", "seite3", "escape_menue"};
    v.push_back(s);
  }
  {
    Szenario s{"rakete", "The rocket launches after the countdown and destroys the truck; the score does not "
                         "enter the full table (\"Sie sind nicht im Highscore\"); Escape in the menu."};
    s.auftrag.art = A::Warten;
    // The lowest entry is 10000, so a round with a small score finds no place among the ten, which
    // the goal rang11 relies on.
    s.hiscoreHex = Tabelle({100000, 90000, 80000, 70000, 60000, 50000, 40000, 30000, 20000, 10000});
    s.ziele = {"gameover_rakete", "rang11", "seite3", "escape_menue"};
    v.push_back(s);
  }
  {
    Szenario s{"pause", "Pause, focus lost and the window hidden during a round, while the player fetches the "
                        "bomb."};
    s.auftrag.art = A::Bombe;
    s.auftrag.bisMerkmal = "bombe";
    // Each key press lasts 40 on the script's clock. Focus loss and hiding first come separately,
    // 12000 to 15000 and 18000 to 19500, then nested: the window disappears and returns while the
    // focus is away, from 21000 to 22100.
    s.einlagen = {{6000, "taste p"}, {6040, "los p"},   {9000, "taste p"},    {9040, "los p"},
                  {12000, "fokus weg"}, {15000, "fokus da"}, {18000, "fenster weg"}, {19500, "fenster da"},
                  {21000, "fokus weg"}, {21100, "fenster weg"}, {22000, "fenster da"}, {22100, "fokus da"}};
    s.ziele = {"pause", "fokus", "escape_runde"};
    v.push_back(s);
  }
  {
    Szenario s{"ring", "The truck driven once round the ring, always to the right, winning levels on the way."};
    s.auftrag.art = A::Bombe;
    s.auftrag.immerRechts = true;
    s.auftrag.bisMerkmal = "ring";
    s.ziele = {"ring", "escape_runde"};
    v.push_back(s);
  }
  {
    Szenario s{"level10", "Ten levels won by the bomb: spiked disks, ball clusters and landers join."};
    s.auftrag.art = A::Bombe;
    s.auftrag.bisMerkmal = "level10";
    s.auftrag.nachlauf = 8000;
    s.ziele = {"level10", "bombe", "escape_runde"};
    v.push_back(s);
  }
  {
    Szenario s{"zwei_runden", "A round lost by the rocket, the highscore page, then a second round from the "
                              "menu, lost at the tower; the name entry left open; Escape in the menu."};
    s.auftrag.art = A::Sterben;
    s.auftrag.runden = 2;
    s.ziele = {"gameover_leben", "seite3", "escape_menue"};
    v.push_back(s);
  }
  {
    Szenario s{"zehnter_rang", "A full table: the round's score lands on rank 10, the old rank 10 drops out, and "
                               "a name is typed (with a ninth letter ignored and a Backspace) and stored there."};
    s.auftrag.art = A::Sterben;
    // Traced against the eight-character limit: "Zehnterx" fills the field, the Backspace removes
    // the x, X makes it "ZehnterX", and Y is the ninth letter that gets ignored.
    s.auftrag.name = "Zehnterx\bXY";
    // Only the last entry is low: a score above 10 and below 2000 passes it but not rank 9, and so
    // lands on rank 10.
    s.hiscoreHex = Tabelle({10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 10});
    s.ziele = {"gameover_leben", "rang10", "name", "seite3", "escape_menue"};
    v.push_back(s);
  }
  {
    Szenario s{"herum", "Random play: driving, getting out, flying about, picking things up and dropping them."};
    s.auftrag.art = A::Herum;
    s.auftrag.bisMerkmal = "";
    s.ziele = {"escape_menue"};
    v.push_back(s);
  }
  return v;
}

// Returns a copy, since the list it searches lives only for the loop. An unknown name throws, and
// main turns that into exit code 2.
Szenario Finde(const std::string& name) {
  for (const auto& s : Szenarien())
    if (s.name == name) return s;
  throw std::runtime_error("no scenario " + name);
}

// What one run with the player leaves behind: its result, the script recorded from it, and the
// player's notes.
struct Aufgenommen {
  Ergebnis erg;
  Skript skript;
  std::string notizen;
};

// Plays one seed live: the start script carries seed, goals and inserted lines, while the player
// acts from the nachBild hook. The default limit is 20 * 60 * 1000 = 1200000 ms, twenty minutes on
// the run's clock, so a seed that gets nowhere still ends.
Aufgenommen Aufnehmen(const Szenario& sz, uint32_t saat, uint32_t grenze = 20u * 60u * 1000u) {
  Skript ein;
  ein.saat = saat;
  ein.ziele = sz.ziele;
  for (const auto& [t, was] : sz.einlagen) ein.eingaben.push_back(Zeile(t, was));
  // The hook below holds a reference to this player, so it has to outlive Spielen; its notes are
  // collected only after the run.
  Spieler sp(sz.auftrag);
  Optionen o;
  o.grenze = grenze;
  if (!sz.hiscoreHex.empty()) ein.hiscore = AusHex(sz.hiscoreHex);
  o.nachBild = [&](Treiber& t) { sp.Bild(t); };
  Aufgenommen a;
  // The third argument is where Spielen puts the recorded script, which can later be replayed
  // without a player.
  a.erg = Spielen(ein, o, &a.skript);
  a.notizen = sp.Protokoll();
  return a;
}

// A run that ended with a nonzero status fails even if it reached every path. Additional paths do
// no harm, and an empty goal list asks only for status 0.
bool AlleZiele(const Ergebnis& e, const std::vector<std::string>& ziele) {
  return e.status == 0 &&
         std::all_of(ziele.begin(), ziele.end(), [&](const std::string& z) { return e.merkmale.count(z) > 0; });
}

// Every name gets a leading space, so callers can append the result straight after other text, and
// a run without paths adds nothing.
std::string Merkmale(const Ergebnis& e) {
  std::string s;
  for (const auto& m : e.merkmale) s += " " + m;
  return s;
}

void Zeige(const Ergebnis& e) {
  std::printf("status %d%s%s  frames %lld  clock %u ms  game time %lld ms  rounds %d  score %d  level %d (max %d)  "
              "lives %d\n  paths:%s\n",
              e.status, e.fehler.empty() ? "" : " ", e.fehler.c_str(), (long long)e.bilder, e.dauer,
              (long long)e.rundenzeit, e.runden, e.punkte, e.level, e.hoechstesLevel, e.leben, Merkmale(e).c_str());
}

// These lines become part of the script file and are read back with it. The description must stay
// free of line breaks, or its second line would lack the leading #.
std::string Kopf(const Szenario& sz) {
  std::string k = "# " + sz.name + ": " + sz.beschreibung + "\n";
  k += "# Recorded by quorvane_aufnahme with the scripted player; replayed by Wiedergabe_test.\n";
  return k;
}

// Sets only the schedule; limit and hook keep the defaults of Optionen, unlike in Aufnehmen.
Optionen OptionenFuer(const Skript&, Takt t) {
  Optionen o;
  o.takt = t;
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "quorvane_kein_geraet", 0);
  std::vector<std::string> arg(argv + 1, argv + argc);
  try {
    if (arg.empty() || arg[0] == "liste") {
      for (const auto& s : Szenarien()) std::printf("%-14s %s\n", s.name.c_str(), s.beschreibung.c_str());
      return 0;
    }
    if (arg[0] == "probe" && arg.size() >= 2) {
      const Szenario sz = Finde(arg[1]);
      const uint32_t saat = arg.size() > 2 ? uint32_t(std::stoul(arg[2])) : 1;
      const auto t0 = std::chrono::steady_clock::now();
      const Aufgenommen a = Aufnehmen(sz, saat);
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
      std::fputs(a.notizen.c_str(), stdout);
      Zeige(a.erg);
      std::printf("  %lld ms wall, goals %s\n", (long long)ms.count(), AlleZiele(a.erg, sz.ziele) ? "reached" : "MISSED");
      return 0;
    }
    if (arg[0] == "aufnehmen" && arg.size() >= 3) {
      const Szenario sz = Finde(arg[1]);
      const fs::path ordner = arg[2];
      const uint32_t von = arg.size() > 3 ? uint32_t(std::stoul(arg[3])) : 1;
      const uint32_t bis = arg.size() > 4 ? uint32_t(std::stoul(arg[4])) : von + 40;
      for (uint32_t saat = von; saat <= bis; ++saat) {
        const Aufgenommen a = Aufnehmen(sz, saat);
        std::printf("seed %u: ", saat);
        Zeige(a.erg);
        if (!AlleZiele(a.erg, sz.ziele)) continue;
        const Skript& sk = a.skript;
        // The recorded script must replay to the same run.
        std::vector<uint64_t> hw;
        const Ergebnis w = Spielen(sk, OptionenFuer(sk, Takt::Stetig), nullptr, &hw);
        if (w.laufHash != a.erg.laufHash || w.endHash != a.erg.endHash) {
          std::vector<uint64_t> ha;
          {
            Spieler sp2(sz.auftrag);
            Skript ein;
            ein.saat = saat;
            ein.ziele = sz.ziele;
            for (const auto& [t, was] : sz.einlagen) ein.eingaben.push_back(Zeile(t, was));
            if (!sz.hiscoreHex.empty()) ein.hiscore = AusHex(sz.hiscoreHex);
            Optionen o;
            o.grenze = 20u * 60u * 1000u;
            o.nachBild = [&](Treiber& t) { sp2.Bild(t); };
            Skript dummy;
            Spielen(ein, o, &dummy, &ha);
          }
          size_t i = 0;
          while (i < ha.size() && i < hw.size() && ha[i] == hw[i]) ++i;
          std::printf("  first different frame %zu of %zu/%zu\n", i, ha.size(), hw.size());
          std::printf("  the recorded script does not replay the same run (%s vs %s)\n", Hex64(w.laufHash).c_str(),
                      Hex64(a.erg.laufHash).c_str());
          return 1;
        }
        std::string text = Kopf(sz) + SkriptSchreiben(sk);
        DateiSchreiben((ordner / (sz.name + ".txt")).string(), text);
        std::printf("  written %s\n", (ordner / (sz.name + ".txt")).c_str());
        return 0;
      }
      std::printf("no seed reached every goal\n");
      return 1;
    }
    if (arg[0] == "bild" && arg.size() >= 4 && arg.size() % 2 == 0) {
      const Skript sk = SkriptLesen(DateiLesen(arg[1]));
      Optionen o = OptionenFuer(sk, Takt::Stetig);
      size_t ende = arg.size();
      if (ende >= 6 && arg[ende - 2] == "--sprache") {
        const auto s = win::SpracheAusName(arg[ende - 1]);
        if (!s) throw std::runtime_error("--sprache: de or en, not " + arg[ende - 1]);
        o.sprache = *s;
        ende -= 2;
      }
      std::vector<std::pair<int64_t, std::string>> bilder;
      for (size_t i = 2; i + 1 < ende; i += 2) bilder.emplace_back(std::stoll(arg[i]), arg[i + 1]);
      size_t geschrieben = 0;
      o.nachBild = [&](Treiber& t) {
        if (!t.spiel.katalog.Primaerflaeche) return;
        for (const auto& [nr, datei] : bilder) {
          if (t.bild != nr) continue;
          const uint16_t* p = t.spiel.katalog.Primaerflaeche->Pixel();
          std::string ppm = "P6\n640 480\n255\n";
          for (int32_t i = 0; i < 640 * 480; ++i) {
            const uint32_t v = p[i];  // RGB565, each part widened by repeating its top bits
            const uint32_t r = v >> 11, g = (v >> 5) & 63, b = v & 31;
            ppm += char((r << 3) | (r >> 2));
            ppm += char((g << 2) | (g >> 4));
            ppm += char((b << 3) | (b >> 2));
          }
          DateiSchreiben(datei, ppm);
          ++geschrieben;
        }
      };
      Spielen(sk, o);
      if (geschrieben != bilder.size())
        std::fprintf(stderr, "quorvane_aufnahme: the run had %zu of the %zu frames asked for\n", geschrieben, bilder.size());
      return geschrieben == bilder.size() ? 0 : 1;
    }
    if (arg[0] == "zustaende" && arg.size() >= 3) {
      // Where two builds (say native and browser) part: diff their outputs.
      const Skript sk = SkriptLesen(DateiLesen(arg[1]));
      Optionen o = OptionenFuer(sk, *TaktAusName(arg[2]));
      o.nachBild = [&](Treiber& t) {
        const Spielfenster& s = t.spiel;
        std::printf("frame %lld tick %u", (long long)t.bild, unsigned(t.tick));
        for (uint32_t teil = 1; teil < Alles; teil <<= 1)
          std::printf(" %u:%s", unsigned(teil), Hex64(ZustandsHash(s, teil)).c_str());
        std::printf(" x %.17g y %.17g truck %.17g punkte %d\n", s.spieler.SpielerX, s.spieler.SpielerY,
                    s.spieler.TruckX, s.runde.Punkte);
      };
      Spielen(sk, o);
      return 0;
    }
    if (arg[0] == "vergleich" && arg.size() >= 4) {
      // Where two schedules part: the first frame whose game state (without
      // absolute tick counts) differs.
      const Skript sk = SkriptLesen(DateiLesen(arg[1]));
      std::vector<std::string> zust[2];
      for (int k = 0; k < 2; ++k) {
        Optionen o;
        o.takt = *TaktAusName(arg[2 + k]);
        o.nachBild = [&](Treiber& t) {
          const Spielfenster& s = t.spiel;
          std::ostringstream z;
          z << "frame " << t.bild << " tick " << t.tick << " modus " << s.ablauf.Modus << " spielzeit "
            << s.runde.Spielzeit << " bildzeit " << s.runde.BildZeit << " x " << s.spieler.SpielerX << " y "
            << s.spieler.SpielerY << " punkte " << s.runde.Punkte << " tod " << s.gefahren.TodZeit << " plasma "
            << s.station.PlasmaWeg[1] << "," << s.station.PlasmaWeg[2] << " hash "
            << Hex64(ZustandsHash(s, Alles & ~Uhr));
          zust[k].push_back(z.str());
        };
        Spielen(sk, o);
      }
      size_t i = 0;
      auto ohneTick = [](const std::string& z) {
        std::istringstream e(z);
        std::string a, b, c, d;
        e >> a >> b >> c >> d;
        return z.substr(z.find(" modus"));
      };
      while (i < zust[0].size() && i < zust[1].size() && ohneTick(zust[0][i]) == ohneTick(zust[1][i])) ++i;
      for (size_t j = i > 2 ? i - 2 : 0; j < i + 3 && j < zust[0].size() && j < zust[1].size(); ++j)
        std::printf("%s\n%s\n", zust[0][j].c_str(), zust[1][j].c_str());
      return 0;
    }
    if ((arg[0] == "erwartet" || arg[0] == "pruefen") && arg.size() >= 2) {
      std::vector<Takt> takte = AufgezeichneteTakte();
      if (arg.size() >= 4 && arg[2] == "--takte") {
        takte.clear();
        std::istringstream liste(arg[3]);
        for (std::string n; std::getline(liste, n, ',');) {
          const auto t = TaktAusName(n);
          if (!t) throw std::runtime_error("unknown schedule " + n);
          takte.push_back(*t);
        }
        arg.erase(arg.begin() + 2, arg.begin() + 4);
      }
      // Recording the results again changes what every later run is held
      // to: the reason goes into each file, under the reasons before it.
      std::string grund;
      if (const auto g = std::find(arg.begin(), arg.end(), "--grund"); g != arg.end()) {
        if (g + 1 == arg.end()) throw std::runtime_error("--grund needs a text");
        grund = *(g + 1);
        arg.erase(g, g + 2);
      }
      if (arg[0] == "erwartet" && grund.empty()) {
        std::fprintf(stderr, "Why are the expected results recorded again? One line: ");
        std::getline(std::cin, grund);
      }
      if (arg[0] == "erwartet" && grund.find_first_not_of(" \t") == std::string::npos)
        throw std::runtime_error("no reason given: nothing recorded");
      const fs::path ordner = arg[1];
      std::vector<fs::path> dateien;
      for (const auto& e : fs::directory_iterator(ordner))
        if (e.path().extension() == ".txt" && (arg.size() < 3 || e.path().stem() == arg[2])) dateien.push_back(e.path());
      std::sort(dateien.begin(), dateien.end());
      int fehler = 0;
      for (const auto& d : dateien) {
        const Skript sk = SkriptLesen(DateiLesen(d.string()));
        const fs::path erw = fs::path(d).replace_extension(".erwartet");
        std::vector<Erwartung> alt;
        if (arg[0] == "pruefen") alt = ErwartungenLesen(DateiLesen(erw.string()));
        std::string text = "# " + d.stem().string() + ": expected results per clock schedule (quorvane_aufnahme erwartet)\n";
        if (arg[0] == "erwartet") {
          std::error_code ec;
          if (fs::exists(erw, ec)) {
            std::istringstream vorher(DateiLesen(erw.string()));
            for (std::string z; std::getline(vorher, z);)
              if (z.rfind(kGrundMarke, 0) == 0) text += z + "\n";
          }
          text += kGrundMarke + grund + "\n";
        }
        for (Takt t : takte) {
          const auto t0 = std::chrono::steady_clock::now();
          const Ergebnis e = Spielen(sk, OptionenFuer(sk, t));
          const auto ms =
              std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
          text += ErwartungZeile(t, e) + "\n" + TeilZeilen(t, e);
          std::printf("%-14s %-8s %s status %d frames %lld score %d level %d %lld ms%s\n", d.stem().c_str(),
                      TaktName(t).c_str(), Hex64(e.laufHash).c_str(), e.status, (long long)e.bilder, e.punkte,
                      e.level, (long long)ms, Merkmale(e).c_str());
          if (t == Takt::Stetig && !AlleZiele(e, sk.ziele)) {
            std::printf("  goals missed\n");
            ++fehler;
          }
          if (arg[0] == "pruefen") {
            const auto it = std::find_if(alt.begin(), alt.end(), [&](const Erwartung& x) { return x.takt == t; });
            if (it == alt.end() || it->laufHash != e.laufHash || it->spielHash != e.spielHash ||
                it->endHash != e.endHash || it->bilder != e.bilder || it->status != e.status ||
                it->punkte != e.punkte || it->level != e.level || it->hiscore != e.hiscore) {
              std::printf("  MISMATCH%s%s\n", it == alt.end() ? "" : ": ",
                          it == alt.end() ? "" : ErsterUnterschied(*it, e).c_str());
              ++fehler;
            }
          }
        }
        if (arg[0] == "erwartet") DateiSchreiben(erw.string(), text);
      }
      return fehler ? 1 : 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvane_aufnahme: %s\n", e.what());
    return 2;
  }
  std::fprintf(stderr, "usage: see the comment at the top of tests/fuzz/Aufnahme.cpp\n");
  return 2;
}
