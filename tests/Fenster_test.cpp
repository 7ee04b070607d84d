// The window's translation of system events to the game's: virtual key codes
// by the key's label (a QWERTZ keyboard's Y is 89), Windows-1252 characters
// from text input plus Enter, Backspace and Escape from the keys, Alt+Enter
// consumed, mouse positions in 640 x 480 pixels at any window size, focus and
// visibility reported on changes; and the clock, cursor and message seams.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Testumgebung.h"
#include "platform/System.h"
#include "platform/Ordner.h"
#include "platform/Zeichensatz.h"
#include "platform/Ereignisse.h"
#include "platform/Einblendung.h"
#include "platform/Fenster.h"
#include "platform/Steuergeraet.h"
#include "platform/Belegung.h"
#include "platform/Innen.h"
#include "platform/DirectSound.h"
#include "display/Katalog.h"

namespace {

using A = win::Ereignis::Art;

// Drains the window's event queue. The helpers below only push to SDL; translation, and side
// effects such as a volume step or a full screen switch, happen while this loop fetches. That is
// why tests call it even when they ignore the result.
std::vector<win::Ereignis> Alle() {
  std::vector<win::Ereignis> v;
  win::Ereignis e;
  while (win::Fenster::Instanz().HoleEreignis(e)) v.push_back(e);
  return v;
}

// Returns void because ASSERT_EQ needs that. A failed push therefore ends only this helper, not
// the calling test; SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out.
void Taste(bool unten, SDL_Keycode sym, SDL_Scancode sc, uint16_t mod = 0, bool wiederholt = false) {
  SDL_Event ev{};
  ev.type = unten ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.windowID = win::Fenster::Instanz().SystemId();
  ev.key.state = unten ? SDL_PRESSED : SDL_RELEASED;
  ev.key.repeat = wiederholt;
  ev.key.keysym.sym = sym;
  ev.key.keysym.scancode = sc;
  ev.key.keysym.mod = mod;
  ASSERT_EQ(SDL_PushEvent(&ev), 1);
}

// Overload that pushes text; the one taking a vector turns events into strings. SDL_strlcpy cuts
// the text to the event's fixed array, so keep test strings short.
void Text(const char* utf8) {
  SDL_Event ev{};
  ev.type = SDL_TEXTINPUT;
  ev.text.windowID = win::Fenster::Instanz().SystemId();
  SDL_strlcpy(ev.text.text, utf8, sizeof ev.text.text);
  ASSERT_EQ(SDL_PushEvent(&ev), 1);
}

// Only reports a change; the SDL window itself is neither minimized nor defocused, so the tests
// see how the layer reacts to the event alone.
void Fensterereignis(SDL_WindowEventID id) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.windowID = win::Fenster::Instanz().SystemId();
  ev.window.event = uint8_t(id);
  ASSERT_EQ(SDL_PushEvent(&ev), 1);
}

// Motion and button data are different members of the SDL_Event union, so the type decides which
// one may be filled. For motion, knopf is ignored and the left button counts as held.
void Maus(uint32_t typ, int32_t x, int32_t y, uint8_t knopf = SDL_BUTTON_LEFT) {
  SDL_Event ev{};
  ev.type = typ;
  if (typ == SDL_MOUSEMOTION) {
    ev.motion.windowID = win::Fenster::Instanz().SystemId();
    ev.motion.x = x;
    ev.motion.y = y;
    ev.motion.state = SDL_BUTTON_LMASK;
  } else {
    ev.button.windowID = win::Fenster::Instanz().SystemId();
    ev.button.button = knopf;
    ev.button.x = x;
    ev.button.y = y;
  }
  ASSERT_EQ(SDL_PushEvent(&ev), 1);
}

// "KeyDown 89" etc., for readable comparisons.
std::vector<std::string> Text(const std::vector<win::Ereignis>& v) {
  std::vector<std::string> s;
  for (const auto& e : v) {
    // Codes appear for key events only. Position, button and shift are left out, so tests that
    // care about them must check the events themselves.
    switch (e.art) {
      case A::KeyDown: s.push_back("down " + std::to_string(e.code)); break;
      case A::KeyUp: s.push_back("up " + std::to_string(e.code)); break;
      case A::KeyPress: s.push_back("char " + std::to_string(e.code)); break;
      case A::MouseDown: s.push_back("mdown"); break;
      case A::MouseUp: s.push_back("mup"); break;
      case A::MouseMove: s.push_back("move"); break;
      case A::Activate: s.push_back("activate"); break;
      case A::GotFocus: s.push_back("got"); break;
      case A::LostFocus: s.push_back("lost"); break;
      case A::Paint: s.push_back("paint"); break;
      case A::Hidden: s.push_back("hidden"); break;
      case A::Shown: s.push_back("shown"); break;
      case A::Close: s.push_back("close"); break;
    }
  }
  return s;
}

using V = std::vector<std::string>;

// Inside these tests plain Fenster means this fixture, so the window has to be written
// win::Fenster.
class Fenster : public tu::Test {
 protected:
  void SetUp() override {
    p = u.Spiel();
    // Starting the game already queues events; they are dropped here so that each test compares
    // against its own events only.
    Alle();
  }
  std::unique_ptr<Spielfenster> p;
};

// SDLK_y appears with two scancodes and gives 89 both times: the label wins over the place.
// Letters become their capital's code (121 to 89). Only a label without a code of its own, such as
// ü, falls back on the scancode, and an unknown key gives 0.
TEST(Tastencode, KeysByTheirLabel) {
  struct Fall {
    SDL_Keycode sym;
    SDL_Scancode sc;
    int32_t vk;
  };
  const std::vector<Fall> faelle = {
      {SDLK_y, SDL_SCANCODE_Z, 89},  // QWERTZ: the key labelled Y sits where US has Z
      {SDLK_z, SDL_SCANCODE_Y, 90},  {SDLK_y, SDL_SCANCODE_Y, 89},   {SDLK_p, SDL_SCANCODE_P, 80},
      {SDLK_a, SDL_SCANCODE_A, 65},  {SDLK_0, SDL_SCANCODE_0, 48},   {SDLK_9, SDL_SCANCODE_9, 57},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 37}, {SDLK_UP, SDL_SCANCODE_UP, 38}, {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, 40}, {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13}, {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8}, {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16}, {SDLK_F1, SDL_SCANCODE_F1, 112}, {SDLK_F12, SDL_SCANCODE_F12, 123},
      {SDLK_KP_0, SDL_SCANCODE_KP_0, 96}, {SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
      {0xFC /* ü */, SDL_SCANCODE_LEFTBRACKET, 219},  // by its place
      {0x10FFFF, SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const Fall& f : faelle) EXPECT_EQ(win::Tastencode(f.sym, f.sc), f.vk) << f.sym;
}

// Most accented letters keep their Unicode number (ä is 228), while € moves from U+20AC to 128.
// What has no code or is malformed is dropped without a substitute, and decoding goes on behind
// it: a stray 0x80 before x leaves just 120.
TEST(Cp1252, TextBecomesWindows1252) {
  struct Fall {
    const char* utf8;
    std::vector<int> codes;
  };
  const std::vector<Fall> faelle = {
      {"ä", {228}},  {"ö", {246}},  {"ü", {252}},  {"Ä", {196}},  {"Ö", {214}},
      {"Ü", {220}},  {"ß", {223}},  {"é", {233}},  {"€", {128}},  {"„“", {132, 147}},
      {"aZ9 ", {97, 90, 57, 32}},  {"日本", {}},  {"a\xC3", {97}},       // cut short
      {"\xC0\xAF", {}},                                                // overlong '/'
      {"\x80x", {120}},  {"\xC2\x81", {}},                             // stray byte; no code for U+0081
      {"ÿ😀", {255}},
  };
  for (const Fall& f : faelle) {
    const std::string s = win::Cp1252(f.utf8);
    std::vector<int> codes;
    // The unsigned type matters: where char is signed, ä would arrive as -28 instead of 228.
    for (unsigned char c : s) codes.push_back(c);
    EXPECT_EQ(codes, f.codes) << f.utf8;
  }
}

// Enter, Backspace and Escape yield their character right behind the key-down. The A key yields
// none by itself, since its character comes as a separate text event; one text event with two
// letters becomes two character events.
TEST_F(Fenster, KeysTextAndRepeatsBecomeTheGamesEvents) {
  Taste(true, SDLK_y, SDL_SCANCODE_Z);
  Taste(true, SDLK_y, SDL_SCANCODE_Z, 0, true);  // held: the key repeats
  Taste(false, SDLK_y, SDL_SCANCODE_Z);
  Taste(true, SDLK_RETURN, SDL_SCANCODE_RETURN);
  Taste(true, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
  Taste(true, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT);
  Text("Ä");
  Text("öü");
  Taste(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  const auto e = Alle();
  EXPECT_EQ(Text(e), (V{"down 89", "down 89", "up 89", "down 13", "char 13", "down 8", "char 8", "down 65",
                        "char 196", "char 246", "char 252", "down 27", "char 27"}));
  // Guards the index below: entry 7 is "down 65", the key pressed with Shift.
  ASSERT_GE(e.size(), 8u);
  EXPECT_EQ(e[7].shift, 1);
}

// Bindings: in a round a bound key gives its action's key and an action's
// usual key bound away gives nothing; in the menus and on the name entry
// every key is what it always is; a key going up gives what it gave going
// down; keys with another meaning, unknown names and a third key are
// refused, each with a line naming the settings' line.
TEST_F(Fenster, BoundKeysBecomeTheRoundsKeysInARoundOnly) {
  const std::vector<win::Tastenzeile> zeilen = {
      {"taste_links", "Left, A", 3},
      {"taste_nehmen", "Space, Escape, Pad x", 4},  // Escape means something else
      {"taste_pause", "Q, W, E, Pad back", 5},      // a third key; Back quits with Start
      {"taste_hoch", "Kein Name", 6},
      {"taste_rechts", "Down", 7},                  // Down is getting out, which stays as it is
  };
  testing::internal::CaptureStderr();
  win::SetzeBelegung(zeilen, "einst");
  const std::string meldung = testing::internal::GetCapturedStderr();
  for (const char* zeile : {"Zeile 4: taste_nehmen 'Escape' abgelehnt (hat eine andere Bedeutung)",
                            "Zeile 5: taste_pause 'E' abgelehnt (höchstens zwei Tasten)",
                            "Zeile 5: taste_pause 'Pad back' abgelehnt (hat eine andere Bedeutung)",
                            "Zeile 6: taste_hoch 'Kein Name' abgelehnt (keine Taste)",
                            "Zeile 7: taste_rechts 'Down' abgelehnt (die übliche Taste einer anderen Aktion)"})
    EXPECT_NE(meldung.find(zeile), std::string::npos) << zeile << " in:\n" << meldung;
  EXPECT_EQ(std::count(meldung.begin(), meldung.end(), '\n'), 5) << meldung;
  EXPECT_EQ(win::RundenKnopf(win::Taste::Y), SDL_CONTROLLER_BUTTON_X);
  EXPECT_EQ(win::RundenKnopf(win::Taste::P), -1);

  win::SetzeEingabeart(win::Eingabeart::Runde);
  Taste(true, SDLK_a, SDL_SCANCODE_A);          // left
  Taste(false, SDLK_a, SDL_SCANCODE_A);
  Taste(true, SDLK_SPACE, SDL_SCANCODE_SPACE);  // take
  Taste(true, SDLK_y, SDL_SCANCODE_Y);          // bound away: nothing
  Taste(true, SDLK_q, SDL_SCANCODE_Q);          // pause
  Taste(true, SDLK_RIGHT, SDL_SCANCODE_RIGHT);  // not bound: as always
  Taste(true, SDLK_LEFT, SDL_SCANCODE_LEFT);    // bound to its own action still
  Taste(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(Text(Alle()), (V{"down 37", "up 37", "down 89", "down 80", "down 39", "down 37", "down 27", "char 27"}));
  // Held across the round's end: it comes up as it went down.
  win::SetzeEingabeart(win::Eingabeart::Name, 0);
  Taste(false, SDLK_SPACE, SDL_SCANCODE_SPACE);
  Taste(true, SDLK_a, SDL_SCANCODE_A);  // on the name entry an A is an A
  Taste(true, SDLK_y, SDL_SCANCODE_Y);
  win::SetzeEingabeart(win::Eingabeart::Menue);
  Taste(true, SDLK_q, SDL_SCANCODE_Q);
  EXPECT_EQ(Text(Alle()), (V{"up 89", "down 65", "down 89", "down 81"}));
  // Let go, the keys come up as they went down (A bound to left in the round, Y bound away).
  for (const auto& [sym, sc] : std::vector<std::pair<SDL_Keycode, SDL_Scancode>>{
           {SDLK_a, SDL_SCANCODE_A}, {SDLK_y, SDL_SCANCODE_Y}, {SDLK_q, SDL_SCANCODE_Q}, {SDLK_RIGHT, SDL_SCANCODE_RIGHT},
           {SDLK_LEFT, SDL_SCANCODE_LEFT}, {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE}})
    Taste(false, sym, sc);
  EXPECT_EQ(Text(Alle()), (V{"up 65", "up 89", "up 81", "up 39", "up 37", "up 27"}));

  win::SetzeBelegung({}, "einst");  // no bindings: today's keys
  win::SetzeEingabeart(win::Eingabeart::Runde);
  Taste(true, SDLK_y, SDL_SCANCODE_Y);
  Taste(true, SDLK_SPACE, SDL_SCANCODE_SPACE);
  Taste(false, SDLK_y, SDL_SCANCODE_Y);
  Taste(false, SDLK_SPACE, SDL_SCANCODE_SPACE);
  EXPECT_EQ(Text(Alle()), (V{"down 89", "down 32", "up 89", "up 32"}));
  win::SetzeEingabeart(win::Eingabeart::Menue);
}

TEST_F(Fenster, AltEnterTogglesFullScreenAndTheGameNeverSeesIt) {
  win::Fenster& f = win::Fenster::Instanz();
  ASSERT_TRUE(f.IstVollbild());
  // One press toggles once. Its repeat and its release are swallowed too, so the game never gets
  // half of a key stroke; after that release, Enter is an ordinary key again.
  Taste(true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  Taste(true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true);
  Taste(false, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  Taste(false, SDLK_RETURN, SDL_SCANCODE_RETURN);  // a second release: a plain key again
  EXPECT_EQ(Text(Alle()), (V{"up 13"}));
  EXPECT_FALSE(f.IstVollbild());
  int w = 0, h = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(f.SystemId()), &w, &h);
  EXPECT_TRUE((w == 1280 && h == 960) || (w == 640 && h == 480)) << w << "x" << h;

  // The keypad's Enter with the right Alt counts as well. The plain Enter after it shows that
  // nothing stays swallowed once the key is up.
  Taste(true, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT);
  Taste(false, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT);
  Taste(true, SDLK_RETURN, SDL_SCANCODE_RETURN);
  EXPECT_EQ(Text(Alle()), (V{"down 13", "char 13"}));
  EXPECT_TRUE(f.IstVollbild());
}

TEST_F(Fenster, VolumeMuteAndFullScreenKeysBelongToTheLayer) {
  win::Fenster& f = win::Fenster::Instanz();
  ds::SetzeStumm(false);
  ds::SetzeLautstaerke(50);
  struct Fall {
    SDL_Keycode sym;
    SDL_Scancode sc;
    bool wiederholt;
    int32_t lautstaerke;
    bool stumm;
    int32_t pegel;  // the mixer's level, 0..128: 3 dB less each step down
    uint16_t mod = 0;
    int32_t musik = 100, effekte = 100;
    const char* anzeige = "";  // what the layer's display shows then
  };
  const std::vector<Fall> faelle = {
      {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, false, 60, false, 32, 0, 100, 100, "LAUTST\xC4RKE 60 %"},
      {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, true, 70, false, 45, 0, 100, 100, "LAUTST\xC4RKE 70 %"},  // held: it repeats
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, false, 60, false, 32},
      {SDLK_F10, SDL_SCANCODE_F10, false, 60, true, 0, 0, 100, 100, "STUMM"},
      {SDLK_F10, SDL_SCANCODE_F10, true, 60, true, 0},  // a repeat does not unmute
      {SDLK_F10, SDL_SCANCODE_F10, false, 60, false, 32, 0, 100, 100, "TON AN"},
      {SDLK_F10, SDL_SCANCODE_F10, false, 60, true, 0},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, false, 50, false, 23},  // a step ends muting
      // Shift: the music's own volume; Ctrl: the effects'; the master stays.
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, false, 50, false, 23, KMOD_LSHIFT, 90, 100, "MUSIK 90 %"},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, true, 50, false, 23, KMOD_LCTRL, 90, 90, "EFFEKTE 90 %"},
      {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, false, 50, false, 23, KMOD_RSHIFT, 100, 90, "MUSIK 100 %"},
      {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, false, 50, false, 23, KMOD_RCTRL, 100, 100, "EFFEKTE 100 %"},
  };
  for (const Fall& c : faelle) {
    Taste(true, c.sym, c.sc, c.mod, c.wiederholt);
    Taste(false, c.sym, c.sc, c.mod);
    EXPECT_EQ(Text(Alle()), V{}) << c.sym << ": the game never sees the key";
    EXPECT_EQ(ds::Lautstaerke(), c.lautstaerke) << c.sym;
    EXPECT_EQ(ds::Stumm(), c.stumm) << c.sym;
    EXPECT_EQ(ds::MischerPegel(), c.pegel) << c.sym;
    EXPECT_EQ(ds::Musik(), c.musik) << c.sym;
    EXPECT_EQ(ds::Effekte(), c.effekte) << c.sym;
    if (*c.anzeige) {
      EXPECT_EQ(win::Eingeblendet(), c.anzeige) << c.sym;
    }
  }
  for (int i = 0; i < 12; ++i) Taste(true, SDLK_PAGEUP, SDL_SCANCODE_PAGEUP);
  Alle();
  EXPECT_EQ(ds::Lautstaerke(), 100);
  EXPECT_EQ(ds::MischerPegel(), 128);
  for (int i = 0; i < 12; ++i) Taste(true, SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN);
  Alle();
  EXPECT_EQ(ds::Lautstaerke(), 0);
  EXPECT_EQ(ds::MischerPegel(), 0);
  ds::SetzeLautstaerke(100);

  // F11 switches full screen like Alt+Enter; its repeats do not.
  ASSERT_TRUE(f.IstVollbild());
  Taste(true, SDLK_F11, SDL_SCANCODE_F11);
  Taste(true, SDLK_F11, SDL_SCANCODE_F11, 0, true);
  Taste(false, SDLK_F11, SDL_SCANCODE_F11);
  EXPECT_EQ(Text(Alle()), V{});
  EXPECT_FALSE(f.IstVollbild());
  EXPECT_EQ(win::Eingeblendet(), "FENSTER");
  Taste(true, SDLK_F11, SDL_SCANCODE_F11);
  Alle();
  EXPECT_TRUE(f.IstVollbild());
  EXPECT_EQ(win::Eingeblendet(), "VOLLBILD");
  // F12 saves the picture, at the next present; the neighbours still reach the game.
  Taste(true, SDLK_F9, SDL_SCANCODE_F9);
  Taste(true, SDLK_F12, SDL_SCANCODE_F12);
  Taste(false, SDLK_F12, SDL_SCANCODE_F12);
  Taste(true, SDLK_HOME, SDL_SCANCODE_HOME);
  EXPECT_EQ(Text(Alle()), (V{"down 120", "down 36"}));
}

TEST_F(Fenster, TheWindowStartsInTheFormAskedForAndRemembersIt) {
  win::Fenster& f = win::Fenster::Instanz();
  auto groesse = [&] {
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(f.SystemId()), &w, &h);
    return std::make_pair(w, h);
  };
  auto neu = [&](const win::Fensterform& form) {
    f.Schliesse();
    f.Vorgabe(form);
    ASSERT_TRUE(f.Zeige("Orvandel"));
    Alle();
  };
  SDL_Rect nutzbar;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &nutzbar), 0);
  win::Fensterform form;
  form.vollbild = false;
  form.skalierung = 3;
  neu(form);
  EXPECT_FALSE(f.IstVollbild());
  // 1920 x 1440, held to the display's usable area.
  EXPECT_EQ(groesse(), std::make_pair(std::min(1920, nutzbar.w), std::min(1440, nutzbar.h)));
  // The game's exclusive mode keeps the window the player asked for.
  ASSERT_EQ(p->katalog.DirectDraw->SetCooperativeLevel(f, dd::DDSCL_FULLSCREEN | dd::DDSCL_EXCLUSIVE), dd::DD_OK);
  EXPECT_FALSE(f.IstVollbild());
  // Full screen and back: the window comes back as it was.
  SDL_SetWindowSize(SDL_GetWindowFromID(f.SystemId()), 800, 600);
  Taste(true, SDLK_F11, SDL_SCANCODE_F11);
  Alle();
  EXPECT_TRUE(f.IstVollbild());
  win::Fensterform gemerkt = f.Form();
  EXPECT_TRUE(gemerkt.vollbild);
  EXPECT_EQ(gemerkt.breite, 800);
  EXPECT_EQ(gemerkt.hoehe, 600);
  EXPECT_TRUE(gemerkt.platzBekannt);
  Taste(true, SDLK_F11, SDL_SCANCODE_F11);
  Alle();
  EXPECT_EQ(groesse(), std::make_pair(800, 600));
  // What was remembered starts the next run; closing keeps it.
  gemerkt.vollbild = false;
  gemerkt.x = 30;
  gemerkt.y = 40;
  neu(gemerkt);
  int x = 0, y = 0;
  SDL_GetWindowPosition(SDL_GetWindowFromID(f.SystemId()), &x, &y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(30, 40));
  EXPECT_EQ(groesse(), std::make_pair(800, 600));
  // A place on no display (one unplugged since): pulled back onto one.
  gemerkt.x = -5000;
  neu(gemerkt);
  SDL_GetWindowPosition(SDL_GetWindowFromID(f.SystemId()), &x, &y);
  EXPECT_EQ(x, nutzbar.x);
  EXPECT_EQ(y, 40);
  f.Schliesse();
  EXPECT_EQ(f.Form().breite, 800);
  EXPECT_FALSE(f.Form().vollbild);
  // No remembered size: twice the picture where the desktop has room, else once.
  neu(win::Fensterform{false});
  const auto g = groesse();
  EXPECT_TRUE(g == std::make_pair(1280, 960) || g == std::make_pair(640, 480)) << g.first << "x" << g.second;
  neu(win::Fensterform{});
  EXPECT_TRUE(f.IstVollbild());
}

// A window's place and size from the settings or the command line, pulled
// into the displays there are now.
TEST(Fensterplatz, EveryWindowLandsWhollyOnADisplayThatExists) {
  const std::vector<SDL_Rect> eine = {{0, 0, 1280, 1024}};
  const std::vector<SDL_Rect> zwei = {{0, 28, 1920, 1052}, {1920, 0, 1280, 1024}};  // a panel on the first
  const std::vector<SDL_Rect> winzig = {{0, 0, 200, 150}};
  struct Fall {
    const char* was;
    const std::vector<SDL_Rect>* anzeigen;
    SDL_Rect fenster, soll;
  };
  const std::vector<Fall> faelle = {
      {"fits: stays", &eine, {100, 50, 800, 600}, {100, 50, 800, 600}},
      {"16384 x 16384 far off", &eine, {-7552, -7680, 16384, 16384}, {0, 0, 1280, 1024}},
      {"--skalierung 16", &eine, {-4480, -3328, 10240, 7680}, {0, 0, 1280, 1024}},
      {"--skalierung 3 centred", &eine, {-320, -208, 1920, 1440}, {0, 0, 1280, 1024}},
      {"1 x 1", &eine, {10, 10, 1, 1}, {10, 10, 320, 240}},
      {"partly off right and below", &eine, {1000, 900, 640, 480}, {640, 544, 640, 480}},
      {"wholly off: onto the first, at its nearest edge", &zwei, {-3000, 5000, 640, 480}, {0, 600, 640, 480}},
      {"under the panel", &zwei, {200, 0, 640, 480}, {200, 28, 640, 480}},
      {"mostly on the second", &zwei, {1800, 100, 640, 480}, {1920, 100, 640, 480}},
      {"on the second, too tall for it", &zwei, {2000, 10, 800, 1200}, {2000, 0, 800, 1024}},
      {"a display smaller than the least size", &winzig, {5, 5, 640, 480},
       {0, 0, 200, 150}},
  };
  for (const Fall& c : faelle) {
    const SDL_Rect r = win::Einpassen(c.fenster, *c.anzeigen);
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}), (std::vector<int>{c.soll.x, c.soll.y, c.soll.w, c.soll.h}))
        << c.was;
  }
}

TEST_F(Fenster, MousePositionsAreIn640x480AtAnySize) {
  win::Fenster& f = win::Fenster::Instanz();
  SDL_Window* w = SDL_GetWindowFromID(f.SystemId());
  f.Vollbild(false);
  struct Fall {
    bool passend;  // fitted keeping 4:3; else the whole factor, centred
    int32_t breite, hoehe, wx, wy;
    float x, y;
  };
  const std::vector<Fall> faelle = {
      {true, 1600, 900, 200, 0, 0, 0},  // fitted: the picture starts after the 200 px side bar
      {true, 1600, 900, 1399, 899, 639, 479}, {true, 1600, 900, 800, 450, 320, 240},
      {true, 1600, 900, 100, 450, 0, 240},    // on the bar: held at the edge
      {true, 1600, 900, 1500, 20, 639, 10},   {true, 1280, 960, 641, 481, 320, 240},
      {true, 1280, 960, 1, 1, 0, 0},          {true, 1280, 960, 2, 2, 1, 1},
      {true, 640, 1000, 320, 500, 320, 240},  // bars above and below: 640 x 480 at y 260
      {true, 640, 1000, 0, 259, 0, 0},        {true, 640, 1000, 639, 740, 639, 479},
      {true, 1024, 768, 511, 383, 319, 239},  {true, 1024, 768, 513, 385, 320, 240},
      {false, 1600, 900, 480, 210, 0, 0},     // whole: 1x, centred, black all round
      {false, 1600, 900, 1119, 689, 639, 479}, {false, 1600, 900, 100, 450, 0, 240},
      {false, 1300, 1000, 10, 20, 0, 0},      // 2x at 10, 20
      {false, 1300, 1000, 651, 501, 320, 240},
      {false, 500, 375, 250, 187, 320, 240},  // smaller than the picture: it shrinks
      {false, 500, 375, 499, 374, 639, 479},
  };
  for (const Fall& c : faelle) {
    win::Fensterform form = f.Form();
    form.passend = c.passend;
    f.Vorgabe(form);
    SDL_SetWindowSize(w, c.breite, c.hoehe);
    Maus(SDL_MOUSEBUTTONDOWN, c.wx, c.wy);
    Maus(SDL_MOUSEMOTION, c.wx, c.wy);
    Maus(SDL_MOUSEBUTTONUP, c.wx, c.wy, SDL_BUTTON_RIGHT);
    const auto e = Alle();
    ASSERT_EQ(Text(e), (V{"mdown", "move", "mup"})) << c.breite << "x" << c.hoehe;
    for (const auto& m : e) {
      EXPECT_EQ(m.x, c.x) << c.breite << "x" << c.hoehe << " at " << c.wx << "," << c.wy;
      EXPECT_EQ(m.y, c.y) << c.breite << "x" << c.hoehe << " at " << c.wx << "," << c.wy;
    }
    EXPECT_EQ(e[0].knopf, 1);
    EXPECT_EQ(e[1].knopf, 1);  // buttons held while moving
    EXPECT_EQ(e[2].knopf, 2);
  }
  f.Vollbild(true);
}

// Repeated reports of the same state yield nothing. Exklusiv() needs focus and visibility
// together: it is false after the focus is lost, still false when focus returns but the window is
// minimized, and true again once restored.
TEST_F(Fenster, FocusAndVisibilityAreReportedWhenTheyChange) {
  win::Fenster& f = win::Fenster::Instanz();
  Fensterereignis(SDL_WINDOWEVENT_FOCUS_GAINED);  // focused already
  Fensterereignis(SDL_WINDOWEVENT_FOCUS_LOST);
  Fensterereignis(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(Text(Alle()), (V{"lost"}));
  EXPECT_FALSE(f.Exklusiv());
  Fensterereignis(SDL_WINDOWEVENT_FOCUS_GAINED);
  Fensterereignis(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_EQ(Text(Alle()), (V{"activate", "got", "hidden"}));
  EXPECT_FALSE(f.Exklusiv());
  Fensterereignis(SDL_WINDOWEVENT_RESTORED);
  Fensterereignis(SDL_WINDOWEVENT_EXPOSED);
  Fensterereignis(SDL_WINDOWEVENT_CLOSE);
  EXPECT_EQ(Text(Alle()), (V{"shown", "paint", "close"}));
  EXPECT_TRUE(f.Exklusiv());
  SDL_Event quit{};
  // SDL's quit request reaches the game as the same close event as the window's close button.
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(Text(Alle()), (V{"close"}));
}

TEST_F(Fenster, InjectedEventsComeFirstAndChangeTheState) {
  Taste(true, SDLK_p, SDL_SCANCODE_P);
  // Injected after the key was pushed, but delivered before it.
  u.Jetzt(tu::Fokus(false));
  EXPECT_EQ(Text(Alle()), (V{"lost", "down 80"}));
  EXPECT_FALSE(win::Fenster::Instanz().Exklusiv());
}

TEST_F(Fenster, ClockCursorAndMessageSeams) {
  u.Stelle(0xFFFFFFF0u);
  // Each query moves the clock on by 10 after reading it, so the first one still returns the start
  // value. Unsigned differences survive the wrap: 4 - 0xFFFFFFF0 is 20.
  u.proAbfrage = 10;
  EXPECT_EQ(win::GetTickCount(), 0xFFFFFFF0u);
  EXPECT_EQ(win::GetTickCount(), 0xFFFFFFFAu);
  EXPECT_EQ(win::GetTickCount(), 4u);  // wraps like the system's counter

  u.Cursor(100, 200);
  int32_t x = 0, y = 0;
  ASSERT_TRUE(win::GetCursorPos(x, y));
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
  // Positions outside the picture are held at its edge, here 639 and 0.
  win::SetCursorPos(700, -5);
  win::GetCursorPos(x, y);
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 0);

  // Showing the window activates it: the next events hide the cursor.
  auto q = u.Spiel();
  u.Jetzt(tu::Fensterereignis(A::Paint));
  q->DoEvents();
  EXPECT_FALSE(win::Fenster::Instanz().CursorSichtbar());
  // As in Windows, the call returns a display counter: hiding took it to -1, showing brings it to
  // 0, and the cursor is visible from 0 up.
  EXPECT_EQ(win::ShowCursor(true), 0);
  EXPECT_TRUE(win::Fenster::Instanz().CursorSichtbar());

  // Without a real display the message goes to stderr only.
  testing::internal::CaptureStderr();
  win::MessageBox("Dieses Programm benötigt DirectX 7");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Dieses Programm benötigt DirectX 7"), std::string::npos);
}

TEST(Ordner, ProgramAndDataFolders) {
  const std::string p = win::ProgrammOrdner();
  // back() on an empty string is undefined, so this must stop the test first. The folder comes
  // without a trailing slash; whoever appends a file name has to add one.
  ASSERT_FALSE(p.empty());
  EXPECT_NE(p.back(), '/');
  EXPECT_FALSE(win::DatenOrdner().empty());
}

}  // namespace
