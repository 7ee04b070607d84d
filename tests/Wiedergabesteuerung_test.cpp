// A playback's controls and F12's picture: the playback's clock at its
// speeds and paused, the PNG's bytes read back, the pictures folder.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Abspielen.h"
#include "platform/Bildschirm.h"
#include "platform/Bildschuss.h"
#include "platform/Einblendung.h"

namespace {

namespace fs = std::filesystem;

// Exercises the playback clock, the keys that drive it, the RGB565 to PNG encoder and the saving
// of pictures. The clock reads no system time: the tests pass real milliseconds in, so the results
// are exact and need no waiting. Key events go through Abspieltaste to the one clock behind
// Wiedergabeuhr(), and Eingeblendet() tells what was put on the display. The folder test points
// HOME and XDG_CONFIG_HOME at a temporary folder before it asks for a path or saves, and undoes
// that at its end.
TEST(Abspieluhr, SpeedAndPauseMoveTheRecordingsTime) {
  win::Abspieluhr u;
  u.Start(1000);
  struct Schritt {
    uint32_t echt;
    const char* tun;  // "" nothing, "+" faster, "-" slower, "p" pause or resume
    uint32_t stand;
    int32_t tempo;
  };
  // From 1100 to 1200 at 2x the time goes from 100 to 100 + 100 * 2 = 300; the 50 ms at 8x then
  // add 400, giving 700. The first "-" at 5010 still counts its 10 ms at 8x, hence 780.
  const std::vector<Schritt> schritte = {
      {1100, "", 100, 1},  {1100, "+", 100, 2},  {1200, "", 300, 2},    {1200, "+", 300, 4},
      {1200, "+", 300, 8}, {1200, "+", 300, 8},  // 8x at most
      {1250, "", 700, 8},  {1250, "p", 700, 8},  {5000, "", 700, 8},    // paused: it stands
      {5000, "p", 700, 8}, {5010, "-", 780, 4},  {5010, "-", 780, 2},   {5010, "-", 780, 1},
      {5010, "-", 780, 1}, {5020, "", 790, 1},   // 1x at least
  };
  for (const Schritt& s : schritte) {
    const std::string t = s.tun;
    // The control acts before the reading at the same real time, so a change of speed must not
    // make the recording's time jump.
    if (t == "+") u.Schneller(s.echt, 1);
    if (t == "-") u.Schneller(s.echt, -1);
    if (t == "p") u.Pause(s.echt, !u.Pausiert());
    EXPECT_EQ(u.Stand(s.echt), s.stand) << s.echt << " " << t;
    EXPECT_EQ(u.Tempo(), s.tempo) << s.echt << " " << t;
  }
}

// Faster than 1x only every n-th frame is shown (each shown frame waits for
// the display); a paused playback shows every refresh of its held picture.
TEST(Abspieluhr, AtNTimesTheSpeedEveryNthFrameIsShown) {
  win::Abspieluhr u;
  u.Start(0);
  // Each call moves the clock's frame count on. 40 is a multiple of 2 and 8, so the result does
  // not depend on where the count stood.
  auto gezeigt = [&u](int bilder) {
    int n = 0;
    for (int i = 0; i < bilder; ++i) n += u.BildZeigen() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(gezeigt(40), 40);
  u.Schneller(0, 1);
  EXPECT_EQ(gezeigt(40), 20);
  u.Schneller(0, 1);
  u.Schneller(0, 1);
  EXPECT_EQ(gezeigt(40), 5);
  // The speed is still 8x here, so pausing has to override the skipping.
  u.Pause(0, true);
  EXPECT_EQ(gezeigt(40), 40);
}

TEST(Abspieluhr, TheControlsAreTheKeysAndShowOnTheDisplay) {
  // The clock is shared by the whole process, so the test starts from a fresh one and leaves a
  // fresh one behind.
  win::Wiedergabeuhr() = win::Abspieluhr();
  auto taste = [](int32_t code) {
    win::Ereignis e;
    e.art = win::Ereignis::Art::KeyDown;
    e.code = code;
    return win::Abspieltaste(e);
  };
  EXPECT_TRUE(taste(win::Taste::Rechts));
  EXPECT_EQ(win::Eingeblendet(), "WIEDERGABE 2x");
  EXPECT_TRUE(taste(win::Taste::Plus));
  EXPECT_TRUE(taste(win::Taste::ZiffernPlus));
  // Right, plus and keypad plus step through 2x, 4x and 8x; minus and left then lead back to 2x.
  EXPECT_EQ(win::Wiedergabeuhr().Tempo(), 8);
  EXPECT_TRUE(taste(win::Taste::Minus));
  EXPECT_TRUE(taste(win::Taste::Links));
  EXPECT_EQ(win::Eingeblendet(), "WIEDERGABE 2x");
  EXPECT_TRUE(taste(win::Taste::Leer));
  EXPECT_EQ(win::Eingeblendet(), "PAUSE");
  EXPECT_TRUE(win::Wiedergabeuhr().Pausiert());
  EXPECT_FALSE(taste(win::Taste::P));  // the game's pause key is no control
  // The space bar pauses as a KeyDown; the same key as a KeyPress character is not taken.
  win::Ereignis zeichen;
  zeichen.art = win::Ereignis::Art::KeyPress;
  zeichen.code = ' ';
  EXPECT_FALSE(win::Abspieltaste(zeichen));
  win::Wiedergabeuhr() = win::Abspieluhr();
}

// The PNG's pixels, read back with zlib: 8-bit RGB rows with filter 0.
TEST(Bildschuss, ThePngHoldsThePictureExactly) {
  // Rows lie 8 pixels further apart than they are wide, so an encoder that confused the two would
  // shift every row after the first.
  const int32_t abstand = win::BildBreite + 8;
  std::vector<uint16_t> bild(size_t(abstand) * win::BildHoehe);
  for (size_t i = 0; i < bild.size(); ++i) bild[i] = uint16_t(i * 2654435761u >> 7);
  const std::vector<uint8_t> png = win::PngAusBild(bild.data(), abstand);
  // 8 bytes of signature and 25 of the IHDR chunk; the fixed offsets read below lie within them.
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
            (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  auto wort = [&](size_t at) { return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3]; };
  EXPECT_EQ(wort(16), uint32_t(win::BildBreite));
  EXPECT_EQ(wort(20), uint32_t(win::BildHoehe));
  // Every chunk's CRC, and the pixels of the IDAT.
  std::vector<uint8_t> gepackt;
  // A chunk is length, type, n data bytes and CRC, so n + 12 bytes: IHDR with n = 13 leads from 8
  // to 33.
  for (size_t at = 8; at < png.size();) {
    const uint32_t n = wort(at);
    ASSERT_LE(at + 12 + n, png.size());
    // The CRC covers the type and the data but not the length.
    EXPECT_EQ(crc32(0, &png[at + 4], n + 4), wort(at + 8 + n));
    if (std::string(png.begin() + long(at) + 4, png.begin() + long(at) + 8) == "IDAT")
      gepackt.insert(gepackt.end(), png.begin() + long(at) + 8, png.begin() + long(at + 8 + n));
    at += 12 + n;
  }
  std::vector<uint8_t> roh(size_t(win::BildHoehe) * (1 + 3 * win::BildBreite));
  uLongf laenge = uLongf(roh.size());
  // laenge goes in as the room available and comes back as the bytes unpacked.
  ASSERT_EQ(uncompress(roh.data(), &laenge, gepackt.data(), uLong(gepackt.size())), Z_OK);
  ASSERT_EQ(laenge, roh.size());
  for (int32_t y = 0; y < win::BildHoehe; y += 37)
    for (int32_t x = 0; x < win::BildBreite; x += 13) {
      const uint16_t v = bild[size_t(y) * size_t(abstand) + size_t(x)];
      const uint8_t* p = &roh[size_t(y) * (1 + 3 * win::BildBreite) + 1 + 3 * size_t(x)];
      // The division truncates: a 5-bit value of 16 gives 4080 / 31 = 131.
      EXPECT_EQ(p[0], (v >> 11) * 255 / 31);
      EXPECT_EQ(p[1], ((v >> 5) & 63) * 255 / 63);
      EXPECT_EQ(p[2], (v & 31) * 255 / 31);
    }
}

TEST(Bildschuss, ThePicturesFolderAndTheFilesNames) {
  const fs::path heim = fs::temp_directory_path() / ("quorvane_bilder_" + std::to_string(::getpid()));
  fs::remove_all(heim);
  fs::create_directories(heim / "konfig");
  const char* altHome = std::getenv("HOME");
  // Copied because setenv may invalidate the pointer from getenv.
  const std::string home = altHome ? altHome : "";
  setenv("HOME", heim.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (heim / "konfig").c_str(), 1);
  EXPECT_EQ(win::BilderOrdner(), (heim / "Pictures").string()) << "no user-dirs.dirs";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read.
  std::ofstream(heim / "konfig" / "user-dirs.dirs") << "# made by xdg-user-dirs\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                                    << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(win::BilderOrdner(), (heim / "Bilder").string());
  std::ofstream(heim / "konfig" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/\"\n";  // the home: not set
  EXPECT_EQ(win::BilderOrdner(), (heim / "Pictures").string());
  std::ofstream(heim / "konfig" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/bilder\"\n";
  EXPECT_EQ(win::BilderOrdner(), "/srv/bilder");
  // Back inside the temporary folder before anything is saved. The test never creates Bilder
  // itself; the called code has to.
  std::ofstream(heim / "konfig" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";

  const std::vector<uint16_t> bild(size_t(win::BildBreite) * win::BildHoehe, 0xF800);
  const std::string a = win::BildSichern(bild.data(), win::BildBreite);
  const std::string b = win::BildSichern(bild.data(), win::BildBreite);
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  EXPECT_NE(a, b) << "a second picture in the same second keeps the first";
  EXPECT_EQ(fs::path(a).parent_path(), heim / "Bilder");
  // rfind with position 0 tests for a prefix.
  EXPECT_EQ(fs::path(a).filename().string().rfind("quorvane-", 0), 0u);
  EXPECT_EQ(fs::path(a).extension(), ".png");
  EXPECT_EQ(fs::file_size(a), win::PngAusBild(bild.data(), win::BildBreite).size());

  // The environment belongs to the process, so later tests would otherwise see the deleted folder
  // as their home.
  if (altHome) setenv("HOME", home.c_str(), 1);
  else unsetenv("HOME");
  unsetenv("XDG_CONFIG_HOME");
  fs::remove_all(heim);
}

}  // namespace
