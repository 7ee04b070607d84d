// The settings file: where it lives, a round trip of every key, bad lines
// (each skipped or clamped with a line on stderr, the others applied),
// unknown lines kept, unreadable files (the defaults, one line on stderr),
// and the whole-file write that leaves the old file whole when it fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "Dateien.h"
#include "platform/Einstellungen.h"

namespace {

namespace fs = std::filesystem;

void Schreibe(const fs::path& pfad, const std::string& text) {
  dateien::SchreibeDatei(pfad, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string Lies(const fs::path& pfad) {
  const auto b = dateien::LeseDatei(pfad);
  return std::string(b.begin(), b.end());
}

std::vector<std::string> Namen(const fs::path& ordner) {
  std::vector<std::string> n;
  for (const auto& e : fs::directory_iterator(ordner)) n.push_back(e.path().filename().string());
  std::sort(n.begin(), n.end());
  return n;
}

// Reads pfad and returns what stderr got meanwhile.
std::string LiesMitMeldung(const fs::path& pfad, win::Einstellungen& e) {
  testing::internal::CaptureStderr();
  e = win::LiesEinstellungen(pfad.string());
  return testing::internal::GetCapturedStderr();
}

void ErwarteVorgabe(const win::Einstellungen& e) {
  const win::Einstellungen v;
  EXPECT_EQ(e.fenster.vollbild, v.fenster.vollbild);
  EXPECT_FALSE(e.fenster.platzBekannt);
  EXPECT_EQ(e.fenster.breite, 0);
  EXPECT_EQ(e.lautstaerke, 100);
  EXPECT_FALSE(e.stumm);
}

class Umgebungsvariable {
 public:
  Umgebungsvariable(const char* name, const char* wert) : name_(name) {
    if (const char* alt = std::getenv(name)) alt_ = alt, hatte_ = true;
    if (wert) setenv(name, wert, 1); else unsetenv(name);
  }
  Umgebungsvariable(const Umgebungsvariable&) = delete;
  Umgebungsvariable& operator=(const Umgebungsvariable&) = delete;
  ~Umgebungsvariable() {
    if (hatte_) setenv(name_, alt_.c_str(), 1); else unsetenv(name_);
  }
 private:
  const char* name_;
  std::string alt_;
  bool hatte_ = false;
};

TEST(Einstellungen, TheFileLivesInTheUsersConfigurationFolder) {
  {
    Umgebungsvariable xdg("XDG_CONFIG_HOME", "/tmp/konfig");
    EXPECT_EQ(win::EinstellungsDatei(), "/tmp/konfig/quorvane/einstellungen");
  }
  Umgebungsvariable home("HOME", "/home/spieler");
  for (const char* ungueltig : {static_cast<const char*>(nullptr), "", "relativ/konfig"}) {
    Umgebungsvariable xdg("XDG_CONFIG_HOME", ungueltig);
    EXPECT_EQ(win::EinstellungsDatei(), "/home/spieler/.config/quorvane/einstellungen");
  }
  Umgebungsvariable xdg("XDG_CONFIG_HOME", nullptr);
  Umgebungsvariable ohne("HOME", nullptr);
  EXPECT_EQ(win::EinstellungsDatei(), "");
}

TEST(Einstellungen, WhatIsWrittenIsReadBack) {
  dateien::Testordner ordner{"einst"};
  const fs::path pfad = ordner / "neu" / "quorvane" / "einstellungen";  // the folders are made
  win::Einstellungen e;
  e.fenster.vollbild = false;
  e.fenster.platzBekannt = true;
  e.fenster.x = -40;
  e.fenster.y = 25;
  e.fenster.breite = 1280;
  e.fenster.hoehe = 960;
  e.lautstaerke = 30;
  e.stumm = true;
  ASSERT_TRUE(win::SchreibeEinstellungen(pfad.string(), e));
  EXPECT_EQ(Namen(pfad.parent_path()), std::vector<std::string>{"einstellungen"});  // nothing left beside it
  win::Einstellungen z;
  EXPECT_EQ(LiesMitMeldung(pfad, z), "");
  EXPECT_FALSE(z.fenster.vollbild);
  EXPECT_TRUE(z.fenster.platzBekannt);
  EXPECT_EQ(z.fenster.x, -40);
  EXPECT_EQ(z.fenster.y, 25);
  EXPECT_EQ(z.fenster.breite, 1280);
  EXPECT_EQ(z.fenster.hoehe, 960);
  EXPECT_EQ(z.lautstaerke, 30);
  EXPECT_TRUE(z.stumm);

  // Written by hand: comments, blanks, spaces, CR LF, 1 / 0.
  Schreibe(pfad, "# mine\r\n\n  vollbild=1 \r\n\tlautstaerke =   0\nstumm = nein");
  EXPECT_EQ(LiesMitMeldung(pfad, z), "");
  EXPECT_TRUE(z.fenster.vollbild);
  EXPECT_FALSE(z.fenster.platzBekannt);
  EXPECT_EQ(z.lautstaerke, 0);
  EXPECT_FALSE(z.stumm);

  // A missing file: the defaults, quietly.
  EXPECT_EQ(LiesMitMeldung(ordner / "gibt_es_nicht", z), "");
  ErwarteVorgabe(z);
}

// A bad line among good ones: it alone is skipped (a number out of range
// is clamped), with one line on stderr naming its number; the lines before
// and after it still apply.
TEST(Einstellungen, ABadLineIsSkippedAndTheOthersApply) {
  dateien::Testordner ordner{"einst"};
  const fs::path pfad = ordner / "einstellungen";
  const struct {
    std::string zeile;
    std::string meldung;  // what the line on stderr says after the line's number
    int32_t lautstaerke = 100, breite = 0, x = 0;
    bool platz = false, stumm = false;
  } faelle[] = {
      {"vollbild", "übersprungen (keine Zeile"},  // a stray line
      {"= ja", "übersprungen (keine Zeile"},
      {"lautstaerke = 101", "lautstaerke auf 100 begrenzt (0 bis 100)", 100},
      {"lautstaerke = -1", "lautstaerke auf 0 begrenzt", 0},
      {"lautstaerke = 5O", "lautstaerke übersprungen (keine ganze Zahl)"},
      {"lautstaerke = ", "lautstaerke übersprungen (keine ganze Zahl)"},
      {"lautstaerke = 4 0", "lautstaerke übersprungen (keine ganze Zahl)"},
      {"vollbild = vielleicht", "vollbild übersprungen (ja oder nein)"},
      {"stumm = jein", "stumm übersprungen (ja oder nein)"},
      {"fenster_breite = 0", "fenster_breite auf 1 begrenzt", 100, 1},
      {"fenster_breite = 99999", "fenster_breite auf 16384 begrenzt", 100, 16384},
      {"fenster_x = 99999999999999999999", "fenster_x auf 32768 begrenzt", 100, 0, 32768, true},
      {"fenster_x = -99999999999999999999", "fenster_x auf -32768 begrenzt", 100, 0, -32768, true},
      {"fenster_x = links", "fenster_x übersprungen (keine ganze Zahl)"},
      {"rangliste = ftp://x", "rangliste übersprungen (keine Adresse"},
      {"sprache = fr", "sprache übersprungen (de oder en)"},
      {"lautstaerk = 40", "lautstaerk unbekannt, bleibt in der Datei"},  // a typo in the key
      {std::string("stumm = ja\0", 11), "übersprungen (ein NUL-Byte)"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.zeile);
    // The bad line is line 3, between good ones.
    Schreibe(pfad, "# mine\nvollbild = nein\n" + f.zeile + "\nlautstaerke_vorher = 1\n" +
                       (f.zeile.starts_with("lautstaerke =") ? "" : "lautstaerke = " + std::to_string(f.lautstaerke)) +
                       "\n" + (f.zeile.starts_with("stumm") ? "" : "stumm = nein") + "\n");
    win::Einstellungen e;
    const std::string meldung = LiesMitMeldung(pfad, e);
    EXPECT_FALSE(e.fenster.vollbild) << "the line before still applies";
    EXPECT_EQ(e.lautstaerke, f.lautstaerke);
    EXPECT_EQ(e.fenster.breite, f.breite);
    EXPECT_EQ(e.fenster.x, f.x);
    EXPECT_EQ(e.fenster.platzBekannt, f.platz);
    EXPECT_EQ(e.stumm, f.stumm);
    // Line 3 named, and the unknown key of line 4 reported on its own line.
    EXPECT_NE(meldung.find(pfad.string() + ", Zeile 3: " + f.meldung), std::string::npos) << meldung;
    EXPECT_NE(meldung.find(", Zeile 4: lautstaerke_vorher unbekannt"), std::string::npos) << meldung;
    EXPECT_EQ(std::count(meldung.begin(), meldung.end(), '\n'), 2) << meldung;
  }
}

// Lines the game does not know (another version's keys, typos, comments,
// a stray line) are written back after its own, as they stood; its own
// keys are written with their values, and the bad value of a known key is
// not kept.
TEST(Einstellungen, UnknownLinesAreKeptWhenTheFileIsWrittenBack) {
  dateien::Testordner ordner{"einst"};
  const fs::path pfad = ordner / "einstellungen";
  Schreibe(pfad,
           "# my own settings\r\nlautstaerke = 300\nneu_in_2028 = blau \nvollbild = vielleicht\n"
           "irgendwas ohne gleich\ntaste_links = Up\ntaste_links =  Left, A \n");
  win::Einstellungen e;
  LiesMitMeldung(pfad, e);
  // A binding is the platform's to read (it knows the keys' names): the last line of a key, with its number.
  ASSERT_EQ(e.tasten.size(), 1u);
  EXPECT_EQ(e.tasten[0].schluessel, "taste_links");
  EXPECT_EQ(e.tasten[0].wert, "Left, A");
  EXPECT_EQ(e.tasten[0].zeile, 7);
  ASSERT_TRUE(win::SchreibeEinstellungen(pfad.string(), e));
  const std::string text = Lies(pfad);
  // The game's keys set into the file; every other line stays as the player left it.
  for (const char* zeile : {"# my own settings\r\n", "neu_in_2028 = blau \n", "irgendwas ohne gleich\n",
                            "lautstaerke = 100\n", "vollbild = ja\n", "taste_links =  Left, A \n"})
    EXPECT_NE(text.find(zeile), std::string::npos) << zeile << " in:\n" << text;
  EXPECT_EQ(text.find("vielleicht"), std::string::npos) << text;
  EXPECT_EQ(text.find("300"), std::string::npos) << text;
  // Read and written again, nothing doubles.
  LiesMitMeldung(pfad, e);
  ASSERT_TRUE(win::SchreibeEinstellungen(pfad.string(), e));
  EXPECT_EQ(Lies(pfad), text);
}

TEST(Einstellungen, AFileOfManyBadLinesNamesTheFirstTenAndCountsTheRest) {
  dateien::Testordner ordner{"einst"};
  const fs::path pfad = ordner / "einstellungen";
  std::string text;
  for (int i = 0; i < 25; ++i) text += "stumm = ?\n";
  Schreibe(pfad, text + "lautstaerke = 20\n");
  win::Einstellungen e;
  const std::string meldung = LiesMitMeldung(pfad, e);
  EXPECT_EQ(e.lautstaerke, 20);
  EXPECT_EQ(std::count(meldung.begin(), meldung.end(), '\n'), 11) << meldung;
  EXPECT_NE(meldung.find("15 weitere Zeilen"), std::string::npos) << meldung;
}

TEST(Einstellungen, AFileThatIsNoSettingsFileGivesTheDefaults) {
  dateien::Testordner ordner{"einst"};
  const fs::path pfad = ordner / "einstellungen";
  Schreibe(pfad, std::string(70000, '#'));  // far too large for settings
  win::Einstellungen e;
  const std::string meldung = LiesMitMeldung(pfad, e);
  ErwarteVorgabe(e);
  EXPECT_NE(meldung.find("größer als"), std::string::npos) << meldung;
  EXPECT_EQ(std::count(meldung.begin(), meldung.end(), '\n'), 1) << meldung;
}

TEST(Einstellungen, AnUnreadableFileGivesTheDefaultsWithALineOnStderr) {
  dateien::Testordner ordner{"einst"};
  const fs::path pfad = ordner / "einstellungen";
  // A folder where the file should be (unreadable even for root), and a
  // FIFO, which must not make the start wait for a writer.
  fs::create_directories(pfad);
  ASSERT_EQ(::mkfifo((ordner / "fifo").c_str(), 0600), 0);
  for (const fs::path& p : {pfad, ordner / "fifo"}) {
    win::Einstellungen e;
    const std::string meldung = LiesMitMeldung(p, e);
    ErwarteVorgabe(e);
    EXPECT_NE(meldung.find("nicht gelesen"), std::string::npos) << meldung;
  }
}

TEST(Einstellungen, AFailedWriteLeavesWhatWasThereWhole) {
  dateien::Testordner ordner{"einst"};
  win::Einstellungen e;
  e.lautstaerke = 10;
  // The folder cannot be made where a file stands: the file keeps its bytes.
  const fs::path datei = ordner / "datei";
  Schreibe(datei, "lautstaerke = 70\n");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(win::SchreibeEinstellungen((datei / "quorvane" / "einstellungen").string(), e));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("nicht geschrieben"), std::string::npos);
  EXPECT_EQ(Lies(datei), "lautstaerke = 70\n");
  // The rename fails (a folder with something in it where the file should
  // be): the folder stays as it was and the new file is not left lying.
  const fs::path pfad = ordner / "einstellungen";
  fs::create_directories(pfad);
  Schreibe(pfad / "drin", "x");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(win::SchreibeEinstellungen(pfad.string(), e));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("nicht geschrieben"), std::string::npos);
  EXPECT_EQ(Lies(pfad / "drin"), "x");
  EXPECT_EQ(Namen(ordner), (std::vector<std::string>{"datei", "einstellungen"}));
}

TEST(Einstellungen, WrittenLikeTheTableKeepingWhatTheGameDoesNotKnow) {
  dateien::Testordner ordner{"einst"};
  const fs::path pfad = ordner / "einstellungen";
  // An editor's byte-order mark, a comment and a key of another version.
  const std::string bom = "\xEF\xBB\xBF";
  Schreibe(pfad, bom + "lautstaerke = 40\n# mine\nneuer_schluessel = x\nvollbild = ja\n");
  win::Einstellungen e;
  // Only the unknown key is reported (the mark is no part of the first one).
  const std::string meldung = LiesMitMeldung(pfad, e);
  EXPECT_NE(meldung.find("Zeile 3: neuer_schluessel unbekannt"), std::string::npos) << meldung;
  EXPECT_EQ(std::count(meldung.begin(), meldung.end(), '\n'), 1) << meldung;
  EXPECT_EQ(e.lautstaerke, 40) << "the mark took the first key";
  e.lautstaerke = 60;
  ASSERT_TRUE(win::SchreibeEinstellungen(pfad.string(), e));
  // The game's keys set into the file where they stand, the others added after the rest.
  EXPECT_EQ(Lies(pfad), bom + "lautstaerke = 60\n# mine\nneuer_schluessel = x\nvollbild = ja\n"
                              "skalierung = ganz\nanzeige = 0\nmaximiert = nein\nmusik = 100\neffekte = 100\nstumm = nein\n");

  // A dotfile manager's link: its target is written, with its mode.
  fs::create_directories(ordner / "punktdateien");
  const fs::path ziel = ordner / "punktdateien" / "quorvane";
  Schreibe(ziel, "lautstaerke = 10\n");
  fs::permissions(ziel, fs::perms(0640));
  const fs::path verweis = ordner / "verweis";
  fs::create_symlink(ziel, verweis);
  ASSERT_TRUE(win::SchreibeEinstellungen(verweis.string(), e));
  EXPECT_TRUE(fs::is_symlink(verweis));
  EXPECT_EQ(Lies(ziel), "lautstaerke = 60\nvollbild = ja\nskalierung = ganz\nanzeige = 0\nmaximiert = nein\nmusik = 100\neffekte = 100\nstumm = nein\n");
  EXPECT_EQ(fs::status(ziel).permissions(), fs::perms(0640));

  // A read-only file is left alone, in a folder that would take a new one;
  // a copy that changed nothing does not even try.
  const fs::path nurLesen = ordner / "nur_lesen";
  fs::create_directories(nurLesen);
  const fs::path fest = nurLesen / "einstellungen";
  Schreibe(fest, "lautstaerke = 10\n");
  fs::permissions(fest, fs::perms(0444));
  if (getuid() == 0) {
    ASSERT_EQ(chown(nurLesen.c_str(), dateien::Niemand, dateien::Niemand), 0);
    ASSERT_EQ(chown(fest.c_str(), dateien::Niemand, dateien::Niemand), 0);
  }
  win::Einstellungen zehn;
  zehn.lautstaerke = 10;
  const int status = dateien::AlsNutzer(dateien::Niemand, [&] {
    testing::internal::CaptureStderr();
    const bool geschrieben = win::SchreibeEinstellungen(fest.string(), e);
    const bool gemeldet = testing::internal::GetCapturedStderr().find("nicht geschrieben") != std::string::npos;
    const bool unveraendert = win::SchreibeEinstellungen(fest.string(), zehn, zehn);
    return !geschrieben && gemeldet && unveraendert ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Lies(fest), "lautstaerke = 10\n");
  EXPECT_EQ(fs::status(fest).permissions(), fs::perms(0444));
  EXPECT_EQ(Namen(nurLesen), std::vector<std::string>{"einstellungen"});
}

TEST(Einstellungen, TwoCopiesEndingOneAfterTheOtherKeepWhatEachChanged) {
  dateien::Testordner ordner{"einst"};
  const fs::path pfad = ordner / "einstellungen";
  Schreibe(pfad, "vollbild = ja\nlautstaerke = 100\nstumm = nein\n");
  win::Einstellungen start;
  EXPECT_EQ(LiesMitMeldung(pfad, start), "");
  win::Einstellungen erste = start, zweite = start;
  erste.lautstaerke = 50;          // the first copy turned the sound down
  zweite.fenster.vollbild = false;  // the second went into a window
  zweite.fenster.platzBekannt = true;
  zweite.fenster.x = 10;
  zweite.fenster.y = 20;
  ASSERT_TRUE(win::SchreibeEinstellungen(pfad.string(), erste, start));
  ASSERT_TRUE(win::SchreibeEinstellungen(pfad.string(), zweite, start));
  EXPECT_EQ(Lies(pfad), "vollbild = nein\nlautstaerke = 50\nstumm = nein\nfenster_x = 10\nfenster_y = 20\n");
}

TEST(Einstellungen, AFreshFileLeftByACopyKilledAtTheRenameGoesAtTheNextStart) {
  dateien::Testordner ordner{"einst"};
  const fs::path pfad = ordner / "einstellungen";
  Schreibe(pfad, "lautstaerke = 70\n");
  const std::string lebt = ".einstellungen." + std::to_string(getpid()) + ".2a.1";  // writing right now
  const std::vector<std::string> bleiben = {".einstellungen.bak", lebt, "einstellungen", "einstellungen.neu.1"};
  for (const std::string& n : bleiben) {
    if (n != "einstellungen") Schreibe(ordner / n, "x");
  }
  Schreibe(ordner / ".einstellungen.99999999.1f3a.1", "lautstaerke = 5\n");  // its process is gone
  win::Einstellungen e;
  EXPECT_EQ(LiesMitMeldung(pfad, e), "");
  EXPECT_EQ(e.lautstaerke, 70);
  std::vector<std::string> soll = bleiben;
  std::sort(soll.begin(), soll.end());
  EXPECT_EQ(Namen(ordner), soll);
}

}  // namespace
