// Game controllers through SDL's virtual joysticks, so no device is needed:
// plugged in and out while the game runs, one pad or two; in a round the
// game's keys, in the menus the pointer and its click, on the name entry the
// letters; the shoulder buttons' volume and the held Back + Start.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Dateien.h"
#include "Testumgebung.h"
#include "VirtuellesPad.h"
#include "platform/DirectSound.h"
#include "platform/Fenster.h"
#include "platform/Menuefuehrung.h"
#include "platform/Pruefstand.h"
#include "platform/Belegung.h"
#include "platform/Steuergeraet.h"
#include "platform/System.h"
#include "app/Ablauf.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "ui/Highscore.h"
#include "ui/Menue.h"

namespace {

using A = win::Ereignis::Art;
using V = std::vector<std::string>;

// A pad plugged in for as long as the object lives.
class Pad {
 public:
  Pad() : j_(PadStecken("Testpad")) { EXPECT_NE(j_, nullptr) << SDL_GetError(); }
  Pad(const Pad&) = delete;
  Pad& operator=(const Pad&) = delete;
  ~Pad() { Ziehen(); }
  void Knopf(SDL_GameControllerButton b, bool unten) { SDL_JoystickSetVirtualButton(j_, b, unten); }
  void Achse(SDL_GameControllerAxis a, int16_t v) { SDL_JoystickSetVirtualAxis(j_, a, v); }
  void Ziehen() {
    PadZiehen(j_);
    j_ = nullptr;
  }

 private:
  SDL_Joystick* j_ = nullptr;
};

std::vector<win::Ereignis> Alle() {
  std::vector<win::Ereignis> v;
  win::Ereignis e;
  while (win::Fenster::Instanz().HoleEreignis(e)) v.push_back(e);
  return v;
}

V Text(const std::vector<win::Ereignis>& v) {
  V s;
  for (const auto& e : v) {
    switch (e.art) {
      case A::KeyDown: s.push_back("down " + std::to_string(e.code)); break;
      case A::KeyUp: s.push_back("up " + std::to_string(e.code)); break;
      case A::KeyPress: s.push_back("char " + std::to_string(e.code)); break;
      case A::MouseDown: s.push_back("mdown " + std::to_string(int(e.x)) + "," + std::to_string(int(e.y))); break;
      case A::MouseUp: s.push_back("mup " + std::to_string(int(e.x)) + "," + std::to_string(int(e.y))); break;
      case A::MouseMove: s.push_back("move " + std::to_string(int(e.x)) + "," + std::to_string(int(e.y))); break;
      default: break;  // the window's own events are not the pad's
    }
  }
  return s;
}

class Steuergeraet : public tu::Test {
 protected:
  void SetUp() override {
    p = u.Spiel();
    Alle();
  }
  void TearDown() override {
    win::SetzeEingabeart(win::Eingabeart::Menue);
    win::SetzeMenueseite(win::Menueseite::Keine);
  }
  // The pad's pending reports are taken, the clock moves on by ms, and the
  // events are let run as the game does: everything the game receives.
  std::vector<win::Ereignis> Roh(uint32_t ms) {
    auto v = Alle();
    u.Vor(ms);
    win::Fenster::Instanz().Ereignispunkt();
    for (const auto& e : Alle()) v.push_back(e);
    return v;
  }
  V Takt(uint32_t ms) { return Text(Roh(ms)); }
  // In the menus, the pointer at x, y, the pad's clock running.
  void ImMenue(int32_t x, int32_t y) {
    Alle();
    u.Cursor(x, y);
    win::SetzeEingabeart(win::Eingabeart::Menue);
    Takt(16);
  }
  std::unique_ptr<Spielfenster> p;
};

TEST_F(Steuergeraet, InARoundThePadPressesTheGamesKeys) {
  Pad pad;
  Alle();
  ASSERT_EQ(win::Steuergeraete(), 1);
  win::SetzeEingabeart(win::Eingabeart::Runde);
  struct Fall {
    const char* was;
    std::function<void()> tue;
    V soll;
  };
  const std::vector<Fall> faelle = {
      {"d-pad left", [&] { pad.Knopf(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); }, {"down 37"}},
      {"d-pad left held", [&] { pad.Knopf(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); }, {}},
      {"d-pad left up", [&] { pad.Knopf(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false); }, {"up 37"}},
      {"stick inside the dead zone", [&] { pad.Achse(SDL_CONTROLLER_AXIS_LEFTX, 9000); }, {}},
      {"stick right", [&] { pad.Achse(SDL_CONTROLLER_AXIS_LEFTX, 20000); }, {"down 39"}},
      {"stick further right", [&] { pad.Achse(SDL_CONTROLLER_AXIS_LEFTX, 32767); }, {}},
      {"stick back", [&] { pad.Achse(SDL_CONTROLLER_AXIS_LEFTX, 0); }, {"up 39"}},
      {"stick up and left", [&] {
         pad.Achse(SDL_CONTROLLER_AXIS_LEFTY, -30000);
         pad.Achse(SDL_CONTROLLER_AXIS_LEFTX, -30000);
       }, {"down 37", "down 38"}},
      {"stick centred", [&] {
         pad.Achse(SDL_CONTROLLER_AXIS_LEFTY, 0);
         pad.Achse(SDL_CONTROLLER_AXIS_LEFTX, 0);
       }, {"up 37", "up 38"}},
      {"A is Y", [&] { pad.Knopf(SDL_CONTROLLER_BUTTON_A, true); }, {"down 89"}},
      {"A up", [&] { pad.Knopf(SDL_CONTROLLER_BUTTON_A, false); }, {"up 89"}},
      {"B is Down", [&] { pad.Knopf(SDL_CONTROLLER_BUTTON_B, true); }, {"down 40"}},
      {"d-pad down with B held", [&] { pad.Knopf(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true); }, {}},
      {"B up, d-pad down still held", [&] { pad.Knopf(SDL_CONTROLLER_BUTTON_B, false); }, {}},
      {"d-pad down up", [&] { pad.Knopf(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false); }, {"up 40"}},
      {"Start is P", [&] { pad.Knopf(SDL_CONTROLLER_BUTTON_START, true); }, {"down 80"}},
      {"Start up", [&] { pad.Knopf(SDL_CONTROLLER_BUTTON_START, false); }, {"up 80"}},
      {"X, Y, Back and the sticks' clicks do nothing", [&] {
         for (auto b : {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_BACK,
                        SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK})
           pad.Knopf(b, true);
         pad.Achse(SDL_CONTROLLER_AXIS_RIGHTX, 30000);
         pad.Achse(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000);
       }, {}},
  };
  for (const Fall& f : faelle) {
    f.tue();
    EXPECT_EQ(Takt(16), f.soll) << f.was;
  }
}

// Keys held by the page's touch buttons and by a pad at once: let go only
// when neither holds them; outside a round they hold nothing.
TEST_F(Steuergeraet, TouchButtonsAndAPadHoldTheSameKeysTogether) {
  Pad pad;
  Alle();
  win::SetzeEingabeart(win::Eingabeart::Runde);
  const int32_t links[] = {win::Taste::Links}, linksHoch[] = {win::Taste::Links, win::Taste::Hoch};
  win::BeruehrteTasten(links);
  EXPECT_EQ(Takt(16), (V{"down 37"}));
  pad.Knopf(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_EQ(Takt(16), V{});
  win::BeruehrteTasten(linksHoch);
  EXPECT_EQ(Takt(16), (V{"down 38"}));
  win::BeruehrteTasten({});
  EXPECT_EQ(Takt(16), (V{"up 38"})) << "the pad still holds left";
  pad.Knopf(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  EXPECT_EQ(Takt(16), (V{"up 37"}));
  win::BeruehrteTasten(links);
  EXPECT_EQ(Takt(16), (V{"down 37"}));
  win::SetzeEingabeart(win::Eingabeart::Name);
  EXPECT_EQ(Takt(16), (V{"up 37"})) << "the name entry takes no round keys";
  win::BeruehrteTasten({});
}

// A button the settings bind to an action presses its key beside the
// action's usual buttons; without bindings it does nothing again.
TEST_F(Steuergeraet, ABoundButtonPressesItsActionsKey) {
  Pad pad;
  Alle();
  win::SetzeBelegung({{"taste_pause", "Pad x", 1}, {"taste_links", "Pad rightstick", 2}}, "einst");
  win::SetzeEingabeart(win::Eingabeart::Runde);
  pad.Knopf(SDL_CONTROLLER_BUTTON_X, true);
  EXPECT_EQ(Takt(16), (V{"down 80"}));
  pad.Knopf(SDL_CONTROLLER_BUTTON_START, true);  // Start still pauses: held with X, one key down
  EXPECT_EQ(Takt(16), V{});
  pad.Knopf(SDL_CONTROLLER_BUTTON_X, false);
  pad.Knopf(SDL_CONTROLLER_BUTTON_START, false);
  pad.Knopf(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true);
  EXPECT_EQ(Takt(16), (V{"up 80", "down 37"}));
  pad.Knopf(SDL_CONTROLLER_BUTTON_RIGHTSTICK, false);
  EXPECT_EQ(Takt(16), (V{"up 37"}));
  win::SetzeBelegung({}, "einst");
  pad.Knopf(SDL_CONTROLLER_BUTTON_X, true);
  EXPECT_EQ(Takt(16), V{});
}

TEST_F(Steuergeraet, TheGameSeesThePadsKeysInARound) {
  Pad pad;
  p->ablauf.Modus = -1;  // a round runs: the shell says so at every event point
  p->DoEvents();
  pad.Knopf(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  pad.Knopf(SDL_CONTROLLER_BUTTON_A, true);
  p->DoEvents();
  EXPECT_TRUE(p->spieler.TasteRechts);
  EXPECT_TRUE(p->spieler.TasteY);
  // The round ends with both held: the menu's pad lets them go.
  p->ablauf.Modus = 2;
  p->DoEvents();
  EXPECT_FALSE(p->spieler.TasteRechts);
  EXPECT_FALSE(p->spieler.TasteY);
  EXPECT_TRUE(p->spieler.YFrei);
}

TEST_F(Steuergeraet, PluggingInAndOutAndASecondPad) {
  win::SetzeEingabeart(win::Eingabeart::Runde);
  auto erstes = std::make_unique<Pad>();
  EXPECT_EQ(Takt(16), V{});
  EXPECT_EQ(win::Steuergeraete(), 1);
  erstes->Knopf(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_EQ(Takt(16), V{"down 37"});
  {
    Pad zweites;
    Alle();
    EXPECT_EQ(win::Steuergeraete(), 2);
    zweites.Knopf(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);  // both hold Left: one key
    zweites.Knopf(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(Takt(16), V{"down 89"});
    erstes->Knopf(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);  // the second still holds it
    EXPECT_EQ(Takt(16), V{});
  }  // the second pad is pulled out while it holds Left and A
  V los = Takt(16);  // SDL may let the held buttons go before it reports the pad gone
  std::sort(los.begin(), los.end());
  EXPECT_EQ(los, (V{"up 37", "up 89"}));
  EXPECT_EQ(win::Steuergeraete(), 1);
  erstes->Knopf(SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_EQ(Takt(16), V{"down 40"});
  erstes.reset();
  EXPECT_EQ(Takt(16), V{"up 40"});
  EXPECT_EQ(win::Steuergeraete(), 0);
  // A pad plugged in later works without a restart; what it holds as it
  // comes counts at once.
  Pad spaeter;
  spaeter.Knopf(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(Takt(16), V{"down 80"});
  spaeter.Knopf(SDL_CONTROLLER_BUTTON_START, false);
  spaeter.Knopf(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  EXPECT_EQ(Takt(16), (V{"up 80", "down 38"}));
}

TEST_F(Steuergeraet, APadWhoseRemovalWasLostLetsGoOfItsKeysAtTheNextLook) {
  win::SetzeEingabeart(win::Eingabeart::Runde);
  Pad pad;
  pad.Knopf(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  EXPECT_EQ(Takt(16), V{"down 39"});
  // Pulled out, and neither its removal nor its release reaches the game
  // (a queue flushed in between).
  pad.Ziehen();
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE);
  EXPECT_EQ(Takt(16), V{"up 39"}) << "the truck would drive on";
  EXPECT_EQ(win::Steuergeraete(), 0);
}

TEST_F(Steuergeraet, WithoutTheFocusThePadsAskForNothing) {
  Pad pad;
  win::SetzeEingabeart(win::Eingabeart::Runde);
  pad.Knopf(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_EQ(Takt(16), V{"down 37"});
  win::SchiebeEreignis(tu::Fokus(false));
  Alle();
  win::SetzeEingabeart(win::Eingabeart::Runde);  // as the shell does at the next event point
  EXPECT_EQ(Takt(16), V{"up 37"});
  // Pressed and let go while away: nothing; what is held on return counts.
  pad.Knopf(SDL_CONTROLLER_BUTTON_START, true);
  pad.Knopf(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  EXPECT_EQ(Takt(16), V{});
  pad.Knopf(SDL_CONTROLLER_BUTTON_START, false);
  EXPECT_EQ(Takt(16), V{});
  EXPECT_EQ(ds::Lautstaerke(), 100);
  win::SchiebeEreignis(tu::Fokus(true));
  Alle();
  win::SetzeEingabeart(win::Eingabeart::Runde);
  EXPECT_EQ(Takt(16), V{"down 37"});
}

TEST_F(Steuergeraet, InTheMenusThePadMovesAndClicksThePointer) {
  Pad pad;
  ImMenue(100, 200);
  pad.Knopf(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  Alle();
  // Full travel: half a pixel per millisecond, whatever the frame rate.
  EXPECT_EQ(Takt(20), V{"move 110,200"});
  EXPECT_EQ(Takt(100), V{"move 135,200"});  // a long gap counts as 50 ms
  int32_t x = 0, y = 0;
  win::GetCursorPos(x, y);
  EXPECT_EQ(x, 135);
  EXPECT_EQ(y, 200);
  pad.Knopf(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  pad.Achse(SDL_CONTROLLER_AXIS_LEFTY, 9000);  // inside the dead zone: still
  Alle();
  EXPECT_EQ(Takt(20), V{});
  pad.Achse(SDL_CONTROLLER_AXIS_LEFTY, -32767);
  Alle();
  EXPECT_EQ(Takt(40), V{"move 135,180"});
  pad.Achse(SDL_CONTROLLER_AXIS_LEFTY, 0);
  // A half-way stick moves slower than a quarter of full speed.
  pad.Achse(SDL_CONTROLLER_AXIS_LEFTX, -21383);
  Alle();
  EXPECT_EQ(Takt(40), V{"move 130,180"});
  pad.Achse(SDL_CONTROLLER_AXIS_LEFTX, 0);
  // A clicks where the pointer is; held, the moves carry the button (a drag).
  pad.Knopf(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Takt(16), V{"mdown 130,180"});
  pad.Knopf(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  Alle();
  const auto zug = Roh(10);
  ASSERT_EQ(Text(zug), V{"move 130,185"});
  EXPECT_EQ(zug[0].knopf, 1);
  pad.Knopf(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  pad.Knopf(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(Takt(10), V{"mup 130,185"});
  // The mouse moved the pointer: the pad goes on from there.
  u.Cursor(300, 100);
  pad.Knopf(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  Alle();
  EXPECT_EQ(Takt(10), V{"move 295,100"});
  pad.Knopf(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  Alle();
  // At the edge the pointer stops.
  pad.Achse(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Alle();
  for (int i = 0; i < 40; ++i) Takt(50);
  win::GetCursorPos(x, y);
  EXPECT_EQ(x, 639);
  pad.Achse(SDL_CONTROLLER_AXIS_LEFTX, 0);
  // In a round the pad never moves the pointer.
  win::SetzeEingabeart(win::Eingabeart::Runde);
  pad.Achse(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  Alle();
  EXPECT_EQ(Takt(50), V{});
  win::GetCursorPos(x, y);
  EXPECT_EQ(y, 100);
  pad.Achse(SDL_CONTROLLER_AXIS_LEFTY, 0);
}

// While the game waits it lets events run every millisecond: steps of less
// than half a pixel add up, and the speed is that of longer steps.
TEST_F(Steuergeraet, ThePointerKeepsItsSpeedInStepsOfAMillisecond) {
  Pad pad;
  ImMenue(100, 200);
  pad.Achse(SDL_CONTROLLER_AXIS_LEFTX, 21383);  // a quarter of full speed: 0.125 px per ms
  Alle();
  for (int i = 0; i < 80; ++i) Takt(1);
  int32_t x = 0, y = 0;
  win::GetCursorPos(x, y);
  EXPECT_EQ(x, 110);
  pad.Achse(SDL_CONTROLLER_AXIS_LEFTX, 0);
  pad.Knopf(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  Alle();
  for (int i = 0; i < 20; ++i) Takt(1);
  win::GetCursorPos(x, y);
  EXPECT_EQ(x, 120);
  EXPECT_EQ(y, 200);
  pad.Knopf(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
}

TEST_F(Steuergeraet, OnTheNameEntryThePadPicksLetters) {
  dateien::Testordner ordner{"pad"};
  p->highscore.HighscoreOrdner = ordner.string();
  p->HighscoreLaden();
  p->ablauf.Modus = 2;
  p->menue.MenueSeite = 3;
  p->runde.Punkte = 4000;
  p->menue.EingabeName.clear();
  p->menue.EintragOffen = true;
  p->HighscoreEinfuegen(p->runde.Punkte);
  ASSERT_EQ(HighscoreRang, 1);
  Pad pad;
  p->DoEvents();
  auto druecke = [&](SDL_GameControllerButton b, int mal = 1) {
    for (int i = 0; i < mal; ++i) {
      pad.Knopf(b, true);
      p->DoEvents();
      pad.Knopf(b, false);
      p->DoEvents();
    }
  };
  using B = SDL_GameControllerButton;
  struct Fall {
    std::vector<std::pair<B, int>> tasten;
    std::string name;
  };
  const std::vector<Fall> faelle = {
      {{{SDL_CONTROLLER_BUTTON_DPAD_UP, 1}}, "A"},                 // the letter at the cursor shows
      {{{SDL_CONTROLLER_BUTTON_DPAD_UP, 2}}, "C"},                 // and changes
      {{{SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1}}, "B"},
      {{{SDL_CONTROLLER_BUTTON_A, 1}}, "B"},                       // A adds it
      {{{SDL_CONTROLLER_BUTTON_DPAD_DOWN, 2}}, "B/"},              // down from A wraps to the last sign
      {{{SDL_CONTROLLER_BUTTON_DPAD_DOWN, 18}}, "B\xDC"},          // past the signs and digits: Ü
      {{{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1}}, "B\xDC"},          // right adds it too
      {{{SDL_CONTROLLER_BUTTON_A, 2}}, "B\xDC" "AA"},              // with no pick, A adds an A
      {{{SDL_CONTROLLER_BUTTON_B, 1}}, "B\xDC" "A"},               // B deletes
      {{{SDL_CONTROLLER_BUTTON_DPAD_UP, 4}, {SDL_CONTROLLER_BUTTON_B, 1}}, "B\xDC" "A"},  // deleting a pick
      {{{SDL_CONTROLLER_BUTTON_A, 5}, {SDL_CONTROLLER_BUTTON_DPAD_UP, 3}}, "B\xDC" "AAAAAA"},  // eight: full
      {{{SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1}, {SDL_CONTROLLER_BUTTON_DPAD_UP, 3}}, "B\xDC" "AAAAAC"},
  };
  for (const Fall& f : faelle) {
    for (const auto& [b, mal] : f.tasten) druecke(b, mal);
    EXPECT_EQ(p->menue.EingabeName, f.name);
  }
  // The keyboard types on after a pick: the pick stands.
  p->Form_KeyPress(8);
  p->Form_KeyPress(8);
  p->Form_KeyPress('X');
  druecke(SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(p->menue.EingabeName,
            "B\xDC"
            "AAAAXA");
  // Start is Enter: the name is stored, and the pad's A clicks again.
  druecke(SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(p->menue.EintragOffen);
  EXPECT_EQ(HighscoreNamen[1], "B\xDC" "AAAAXA");
  EXPECT_EQ(p->Eingabeart(), win::Eingabeart::Menue);
}

TEST_F(Steuergeraet, ANameThatCannotBeStoredLeavesThePadOnThePointer) {
  p->ablauf.Modus = 2;
  p->menue.MenueSeite = 3;
  p->menue.EintragOffen = true;
  HighscoreRang = 11;
  EXPECT_EQ(p->Eingabeart(), win::Eingabeart::Menue);
  HighscoreRang = 10;
  EXPECT_EQ(p->Eingabeart(), win::Eingabeart::Name);
  p->menue.MenueSeite = 2;
  EXPECT_EQ(p->Eingabeart(), win::Eingabeart::Menue);
  p->ablauf.Modus = -1;
  EXPECT_EQ(p->Eingabeart(), win::Eingabeart::Runde);
}

// X and Y walk the buttons as Tab and Shift+Tab do (QUIT too, on its page),
// and A clicks there: a pad alone reaches every button.
TEST_F(Steuergeraet, XAndYWalkTheMenusButtonsAsTabDoes) {
  Pad pad;
  ImMenue(400, 50);
  win::SetzeMenueseite(win::Menueseite::Ende);
  auto druecke = [&](SDL_GameControllerButton b) {
    pad.Knopf(b, true);
    const V v = Takt(16);
    pad.Knopf(b, false);
    Takt(16);
    return v;
  };
  EXPECT_EQ(druecke(SDL_CONTROLLER_BUTTON_X), V{"move 117,205"});  // from off the buttons: the first
  EXPECT_EQ(druecke(SDL_CONTROLLER_BUTTON_Y), V{"move 541,385"});  // back round: QUIT
  EXPECT_EQ(druecke(SDL_CONTROLLER_BUTTON_Y), V{"move 117,334"});
  EXPECT_EQ(druecke(SDL_CONTROLLER_BUTTON_X), V{"move 541,385"});
  EXPECT_EQ(druecke(SDL_CONTROLLER_BUTTON_A), V{"mdown 541,385"});
  win::SetzeMenueseite(win::Menueseite::Knoepfe);
  EXPECT_EQ(druecke(SDL_CONTROLLER_BUTTON_X), V{"move 117,205"});  // four buttons only
  // On the name entry and in a round X and Y are no steps.
  win::SetzeMenueseite(win::Menueseite::Keine);
  EXPECT_EQ(druecke(SDL_CONTROLLER_BUTTON_X), V{});
}

// The keys: Tab and Up/Down step, Enter and Space choose where the pointer
// is (the first button when it is on none), Enter on the END page is QUIT;
// on the help page Up/Down and the wheel drag the knob and put the pointer
// back. With Ctrl or Alt, or in a round, nothing.
TEST_F(Steuergeraet, TheKeysWalkAndChooseTheMenusButtons) {
  auto taste = [&](SDL_Keycode sym, uint16_t mod = 0) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.windowID = win::Fenster::Instanz().SystemId();
    ev.key.state = SDL_PRESSED;
    ev.key.keysym.sym = sym;
    ev.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    ev.key.keysym.mod = mod;
    SDL_PushEvent(&ev);
    V v;
    for (const std::string& z : Text(Alle()))
      if (z.rfind("down", 0) != 0 && z.rfind("char", 0) != 0) v.push_back(z);  // the key itself reaches the game
    return v;
  };
  ImMenue(400, 50);
  win::SetzeMenueseite(win::Menueseite::Startbild);
  EXPECT_EQ(taste(SDLK_RETURN), (V{"mdown 400,50", "mup 400,50"}));
  EXPECT_EQ(taste(SDLK_DOWN), V{});
  win::SetzeMenueseite(win::Menueseite::Knoepfe);
  EXPECT_EQ(taste(SDLK_UP), V{"move 117,334"});
  EXPECT_EQ(taste(SDLK_DOWN), V{"move 117,205"});
  EXPECT_EQ(taste(SDLK_TAB, KMOD_LSHIFT), V{"move 117,334"});
  EXPECT_EQ(taste(SDLK_SPACE), (V{"move 117,334", "mdown 117,334", "mup 117,334"}));
  EXPECT_EQ(taste(SDLK_RETURN, KMOD_LCTRL), V{});
  u.Cursor(400, 50);
  EXPECT_EQ(taste(SDLK_RETURN), (V{"move 117,205", "mdown 117,205", "mup 117,205"}));
  win::SetzeMenueseite(win::Menueseite::Ende);
  EXPECT_EQ(taste(SDLK_RETURN), (V{"move 541,385", "mdown 541,385", "mup 541,385"}));
  win::SetzeMenueseite(win::Menueseite::Hilfe, 200);
  u.Cursor(300, 300);
  EXPECT_EQ(taste(SDLK_DOWN), (V{"mdown 560,200", "move 560,203", "mup 560,203", "move 300,300"}));
  EXPECT_EQ(taste(SDLK_TAB), V{"move 117,205"});
  win::SetzeMenueseite(win::Menueseite::Hilfe, 171);
  EXPECT_EQ(taste(SDLK_UP), V{}) << "the knob is at the top";
  win::SetzeMenueseite(win::Menueseite::Keine);
  EXPECT_EQ(taste(SDLK_RETURN), V{});
}

TEST_F(Steuergeraet, ShouldersStepTheVolumeAndBackWithStartQuits) {
  Pad pad;
  Alle();
  win::SetzeEingabeart(win::Eingabeart::Runde);
  ds::SetzeLautstaerke(50);
  pad.Knopf(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  EXPECT_EQ(Takt(16), V{});
  EXPECT_EQ(ds::Lautstaerke(), 60);
  pad.Knopf(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
  for (int i = 0; i < 2; ++i) {
    pad.Knopf(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    EXPECT_EQ(Takt(16), V{});
    pad.Knopf(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    EXPECT_EQ(Takt(16), V{});
  }
  EXPECT_EQ(ds::Lautstaerke(), 40);
  ds::SetzeLautstaerke(100);

  // Back, then Start: no pause; Escape once after a second, not before.
  pad.Knopf(SDL_CONTROLLER_BUTTON_BACK, true);
  pad.Knopf(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(Takt(16), V{});
  EXPECT_EQ(Takt(990), V{});
  EXPECT_EQ(Takt(20), (V{"down 27", "char 27"}));
  EXPECT_EQ(Takt(2000), V{});
  // Start alone, or let go before the second is up, does not quit.
  pad.Knopf(SDL_CONTROLLER_BUTTON_BACK, false);
  EXPECT_EQ(Takt(16), V{"down 80"});
  pad.Knopf(SDL_CONTROLLER_BUTTON_START, false);
  EXPECT_EQ(Takt(2000), V{"up 80"});
  pad.Knopf(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(Takt(16), V{"down 80"});
  pad.Knopf(SDL_CONTROLLER_BUTTON_BACK, true);
  EXPECT_EQ(Takt(900), V{"up 80"});
  pad.Knopf(SDL_CONTROLLER_BUTTON_BACK, false);
  pad.Knopf(SDL_CONTROLLER_BUTTON_START, false);
  EXPECT_EQ(Takt(900), (V{"down 80", "up 80"}));
  EXPECT_EQ(Takt(900), V{});
}

}  // namespace
