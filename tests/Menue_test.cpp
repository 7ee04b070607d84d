// The start screen and the menu: the mouse handlers (button hit areas on
// their exclusive bounds, press and release on different buttons, the
// pressed look cleared by moving off, hover sounds, the scroll knob's
// limits, QUIT and the first click on the start screen) and what a menu
// frame copies (buttons, panels, help text rows, the highscore list).
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Dateien.h"
#include "Testumgebung.h"
#include "app/Spielfenster.h"
#include "app/Ablauf.h"
#include "display/Katalog.h"
#include "game/Runde.h"
#include "sound/Soundbank.h"
#include "ui/Highscore.h"
#include "ui/Laeufer.h"
#include "ui/Menue.h"
#include "ui/Schrift.h"

namespace {

std::unique_ptr<Spielfenster> ImMenue(int32_t seite) {
  auto p = std::make_unique<Spielfenster>();
  p->ablauf.Modus = 2;
  p->menue.MenueSeite = seite;
  p->menue.ReglerY = 171;
  return p;
}

TEST(MenueMaus, ButtonHitAreasHaveExclusiveBounds) {
  struct Fall {
    float x, y;
    int32_t knopf;
  };
  const std::vector<Fall> faelle = {
      {50, 200, 0},    {50.01f, 200, 1}, {185, 200, 0},  {184.99f, 200, 1},
      {100, 184, 0},   {100, 184.01f, 1}, {100, 356, 0},
      {100, 355.99f, 4},  // rounds to 172, which would make a fifth button
      {100, 185, 1},   {100, 226, 1},    {100, 227, 2},  {100, 269, 2},
      {100, 270, 3},   {100, 312, 3},    {100, 313, 4},  {100, 355, 4},
      {100, 226.5f, 1},  // CLng(42.5) = 42: halves go to the even neighbour
      {100, 226.6f, 2},  {100, 269.5f, 3},  // CLng(85.5) = 86
      {49, 200, 0},    {186, 200, 0},    {100, 100, 0},  {100, 400, 0},
  };
  for (const Fall& f : faelle) {
    auto p = ImMenue(2);
    p->menue.KnopfGedrueckt = 3;
    p->Form_MouseDown(1, 0, f.x, f.y);
    EXPECT_EQ(p->menue.KnopfGedrueckt, f.knopf) << "press at " << f.x << "," << f.y;
    p->Form_MouseUp(1, 0, f.x, f.y);
    EXPECT_EQ(p->menue.MenueSeite, f.knopf ? f.knopf : 2) << "release at " << f.x << "," << f.y;
  }
}

TEST(MenueMaus, ReleaseSelectsTheButtonUnderThePointer) {
  auto p = ImMenue(2);
  p->Form_MouseDown(1, 0, 100, 290);  // HIGHSCORE
  EXPECT_EQ(p->menue.KnopfGedrueckt, 3);
  p->Form_MouseUp(1, 0, 100, 240);    // HELP
  EXPECT_EQ(p->menue.MenueSeite, 2);

  p->Form_MouseDown(1, 0, 100, 200);  // START
  p->Form_MouseUp(1, 0, 300, 240);    // outside the column: the page stays
  EXPECT_EQ(p->menue.MenueSeite, 2);
  p->Form_MouseUp(1, 0, 100, 200);
  EXPECT_EQ(p->menue.MenueSeite, 1);  // the mode loop starts a round from here
}

TEST(MenueMaus, MovingOffAPressedButtonClearsIt) {
  auto p = ImMenue(2);
  p->Form_MouseDown(1, 0, 100, 290);
  p->Form_MouseMove(1, 0, 100, 300);  // still on HIGHSCORE
  EXPECT_EQ(p->menue.KnopfGedrueckt, 3);
  EXPECT_EQ(p->menue.KnopfMaus, 3);
  p->Form_MouseMove(1, 0, 100, 320);  // onto END
  EXPECT_EQ(p->menue.KnopfGedrueckt, 0);
  EXPECT_EQ(p->menue.KnopfMaus, 4);
  p->Form_MouseMove(1, 0, 100, 300);  // back: it stays released
  EXPECT_EQ(p->menue.KnopfGedrueckt, 0);
  p->Form_MouseMove(1, 0, 300, 300);
  EXPECT_EQ(p->menue.KnopfMaus, 0);
}

TEST(MenueMaus, KnobFollowsTheDragWithinItsTrack) {
  auto p = ImMenue(2);
  p->Form_MouseMove(1, 0, 560, 250);
  EXPECT_EQ(p->menue.ReglerY, 171);   // no drag yet
  p->Form_MouseDown(1, 0, 552, 200);  // on the track's left bound: nothing
  EXPECT_FALSE(p->menue.ReglerZiehen);
  p->Form_MouseDown(1, 0, 560, 161);
  EXPECT_TRUE(p->menue.ReglerZiehen);
  const std::vector<std::pair<float, int32_t>> zuege = {
      {250, 250}, {250.5f, 250}, {251.5f, 252}, {100, 171}, {-5000, 171}, {171, 171},
      {172, 172}, {301, 301},    {302, 301},    {900, 301}, {3e9f, 301},  {200, 200}};
  for (auto [y, regler] : zuege) {
    p->Form_MouseMove(1, 0, 10, y);  // anywhere on the screen
    EXPECT_EQ(p->menue.ReglerY, regler) << "y " << y;
  }
  p->Form_MouseUp(1, 0, 10, 200);
  EXPECT_FALSE(p->menue.ReglerZiehen);
  p->Form_MouseMove(1, 0, 560, 280);
  EXPECT_EQ(p->menue.ReglerY, 200);
}

TEST(MenueMaus, KnobDragsOnEveryPageAndDuringARound) {
  for (auto [modus, seite] : {std::pair{2, 3}, {2, 4}, {-1, 0}, {1, 0}}) {
    auto p = std::make_unique<Spielfenster>();
    p->ablauf.Modus = modus;
    p->menue.MenueSeite = seite;
    p->menue.ReglerY = 171;
    p->Form_MouseDown(1, 0, 560, 300);
    p->Form_MouseMove(1, 0, 560, 280);
    EXPECT_EQ(p->menue.ReglerY, 280) << "mode " << modus << " page " << seite;
    EXPECT_EQ(p->menue.KnopfGedrueckt, 0);
  }
}

TEST(MenueMaus, QuitOnlyOnTheEndPage) {
  for (int32_t seite : {2, 3}) {
    auto p = ImMenue(seite);
    EXPECT_NO_THROW(p->Form_MouseUp(1, 0, 540, 385)) << "page " << seite;
  }
  auto p = ImMenue(4);
  EXPECT_NO_THROW(p->Form_MouseUp(1, 0, 516, 385));  // bounds are exclusive
  EXPECT_NO_THROW(p->Form_MouseUp(1, 0, 540, 410));
  EXPECT_THROW(p->Form_MouseUp(1, 0, 540, 385), ProgrammEnde);
}

TEST(MenueMaus, FirstReleaseOnTheStartScreenOpensHelp) {
  for (auto [x, y] : {std::pair{100.f, 200.f}, {540.f, 385.f}, {0.f, 0.f}}) {
    auto p = std::make_unique<Spielfenster>();
    p->ablauf.Modus = 1;
    p->Form_MouseDown(1, 0, x, y);
    EXPECT_EQ(p->menue.KnopfGedrueckt, 0);  // buttons are dead on the start screen
    p->Form_MouseMove(1, 0, x, y);
    EXPECT_EQ(p->menue.KnopfMaus, 0);
    p->Form_MouseUp(1, 0, x, y);
    EXPECT_EQ(p->ablauf.Modus, 2);
    EXPECT_EQ(p->menue.MenueSeite, 2);  // never a round
  }
}

TEST(MenueMaus, ButtonsAreDeadDuringARound) {
  auto p = std::make_unique<Spielfenster>();
  p->ablauf.Modus = -1;
  p->Form_MouseDown(1, 0, 100, 200);
  p->Form_MouseMove(1, 0, 100, 200);
  p->Form_MouseUp(1, 0, 100, 200);
  EXPECT_EQ(p->menue.KnopfGedrueckt, 0);
  EXPECT_EQ(p->menue.KnopfMaus, 0);
  EXPECT_EQ(p->menue.MenueSeite, 0);
  EXPECT_EQ(p->menue.LetzterKnopfSound, 0);
}

TEST(MenueText, ScoresArePaddedToSixDigits) {
  const std::vector<std::pair<int32_t, std::string>> faelle = {
      {5, "000005"}, {0, "000000"}, {1250, "001250"}, {999999, "999999"}, {1234567, "1234567"}};
  for (const auto& [p, text] : faelle) EXPECT_EQ(Spielfenster::PunkteText(p), text);
}

// ---------------------------------------------------------------------------
// Menu frames, through the blit log.

using dd::BlitEintrag;
namespace fs = std::filesystem;

// One line of text as SchriftAusgabe composed it, read back from the glyph
// copies onto the text line: capitals and small letters come from their own
// strips, so the case survives; spaces show as gaps in the pen.
struct Text {
  int32_t x = -1, y = -1;  // where the line went on the back buffer
  std::string text;
};

std::vector<Text> Texte(const Spielfenster& s, const std::vector<BlitEintrag>& log) {
  const std::string& zeile = s.katalog.TextZeile->Name();
  std::vector<Text> texte;
  std::optional<Text> offen;
  int32_t stift = 0;
  auto glyphe = [&](int32_t qx, int32_t streifen, char& c, int32_t& vorschub) {
    const int32_t* tab = streifen == 0    ? s.schrift.SchriftGross.data()
                         : streifen == 16 ? s.schrift.SchriftKlein.data()
                                          : s.schrift.SchriftZiffern.data();
    const int32_t anzahl = streifen == 32 ? 18 : 29;
    for (int32_t g = 1; g <= anzahl; ++g) {
      if (tab[g] != qx) continue;
      const int32_t w = tab[g + 1] - tab[g];
      vorschub = streifen == 32 ? w - 2 : w;
      static const char umlautGross[] = "\xC4\xD6\xDC", umlautKlein[] = "\xE4\xF6\xFC";
      static const char zeichen[] = "0123456789@,.-:;_/";
      if (streifen == 32)
        c = zeichen[g - 1];
      else if (g <= 26)
        c = char((streifen == 0 ? 'A' : 'a') + g - 1);
      else
        c = (streifen == 0 ? umlautGross : umlautKlein)[g - 27];
      return true;
    }
    return false;
  };
  for (const BlitEintrag& e : log) {
    if (e.art == BlitEintrag::Art::Fuellung && e.ziel == zeile) {
      if (offen) texte.push_back(*offen);  // an empty line copies nothing
      offen = Text{};
      stift = 0;
    } else if (offen && e.art == BlitEintrag::Art::Kopie && e.ziel == zeile) {
      char c = '?';
      int32_t vorschub = 0;
      EXPECT_TRUE(glyphe(e.qx, e.qy % 48, c, vorschub)) << "unknown glyph at " << e.qx << "," << e.qy;
      for (; stift + 6 <= e.x; stift += 6) offen->text += ' ';
      offen->text += c;
      stift = e.x + vorschub;
    } else if (offen && e.art == BlitEintrag::Art::Kopie && e.quelle == zeile) {
      for (; stift + 6 <= e.w; stift += 6) offen->text += ' ';
      offen->x = e.x;
      offen->y = e.y;
      texte.push_back(*offen);
      offen.reset();
    }
  }
  if (offen) texte.push_back(*offen);
  return texte;
}

std::optional<std::string> TextBei(const std::vector<Text>& texte, int32_t x, int32_t y) {
  for (const Text& t : texte)
    if (t.x == x && t.y == y) return t.text;
  return std::nullopt;
}

using dateien::Tabelle;

class MenueBild : public tu::Test {
 protected:
  void SetUp() override {
    s = u.Spiel(true);
    ASSERT_TRUE(s->ablauf.DisplayBereit);
    ASSERT_TRUE(s->katalog.MenueBild && s->katalog.PointerBild && s->katalog.SchriftBild && s->katalog.TextZeile);
    s->SchriftTabellen();
    s->highscore.HighscoreOrdner = ordner.string();
    s->ablauf.Modus = 2;
    s->menue.MenueSeite = 2;
    s->menue.ReglerY = 171;
    s->menue.MenueZeitVorher = static_cast<int32_t>(u.uhr);  // the runners stand still
    u.Cursor(300, 200);
  }
  void Datei(const std::vector<uint8_t>& d) { dateien::SchreibeDatei(ordner / "hiscore.dat", d); }

  // The log of one menu frame.
  std::vector<BlitEintrag> Bild() {
    u.protokoll.clear();
    u.ProtokollAn();
    s->Zeichne_Menue();
    u.ProtokollAus();
    return u.protokoll;
  }

  // Copies from the menu sheet onto the back buffer at (x, y).
  std::vector<BlitEintrag> KopienNach(const std::vector<BlitEintrag>& log, int32_t x, int32_t y) const {
    std::vector<BlitEintrag> r;
    for (const BlitEintrag& e : log)
      if (e.art == BlitEintrag::Art::Kopie && e.quelle == s->katalog.MenueBild->Name() &&
          e.ziel == s->katalog.BackBuffer->Name() && e.x == x && e.y == y)
        r.push_back(e);
    return r;
  }

  static int Flips(const std::vector<BlitEintrag>& log) {
    int n = 0;
    for (const BlitEintrag& e : log) n += e.art == BlitEintrag::Art::Flip;
    return n;
  }

  dateien::Testordner ordner{"menue"};
  std::unique_ptr<Spielfenster> s;
};

TEST_F(MenueBild, AFrameThatFailsSaysWhyOnceAndFlipsNothing) {
  // A missing sheet ends every menu frame before its flip; its cause goes to
  // stderr the first time only, and another cause is told as well.
  const dd::SurfacePtr menue = s->katalog.MenueBild, zeile = s->katalog.TextZeile;
  s->katalog.MenueBild.reset();
  ::testing::internal::CaptureStderr();
  int flips = Flips(Bild()) + Flips(Bild());
  s->katalog.MenueBild = menue;
  s->katalog.TextZeile.reset();
  s->menue.MenueSeite = 3;  // the table is written in the font
  flips += Flips(Bild()) + Flips(Bild());
  const std::string fehler = ::testing::internal::GetCapturedStderr();
  s->katalog.TextZeile = zeile;
  EXPECT_EQ(flips, 0);
  std::vector<std::string> zeilen;
  std::istringstream ein(fehler);
  for (std::string z; std::getline(ein, z);) zeilen.push_back(z);
  ASSERT_EQ(zeilen.size(), 2u) << fehler;
  for (const std::string& z : zeilen) EXPECT_EQ(z.rfind("quorvane: Menübild nicht gezeigt: ", 0), 0u) << z;
  EXPECT_NE(zeilen[0], zeilen[1]);
  EXPECT_EQ(Flips(Bild()), 1) << "the sheets are back";
}

TEST_F(MenueBild, HelpTextScrollsWithTheKnob) {
  // (ReglerY, first help text row shown)
  const std::vector<std::pair<int32_t, int32_t>> faelle = {
      {171, 480}, {172, 487}, {236, 911}, {300, 1335}, {301, 1342}};
  for (auto [regler, zeile] : faelle) {
    s->menue.ReglerY = regler;
    const auto log = Bild();
    const auto text = KopienNach(log, 261, 170);
    ASSERT_EQ(text.size(), 1u) << "ReglerY " << regler;
    EXPECT_EQ(text[0].qx, 324);
    EXPECT_EQ(text[0].qy, zeile) << "ReglerY " << regler;
    EXPECT_EQ(text[0].w, 268);
    EXPECT_EQ(text[0].h, 133);
    EXPECT_FALSE(text[0].schluessel);
    const auto knopf = KopienNach(log, 555, regler - 5);
    ASSERT_EQ(knopf.size(), 1u) << "ReglerY " << regler;
    EXPECT_EQ(knopf[0].qx, 270);
    EXPECT_EQ(knopf[0].qy, 642);
    EXPECT_EQ(knopf[0].w, 10);
    EXPECT_FALSE(knopf[0].schluessel);
    EXPECT_EQ(Flips(log), 1);
  }
}

TEST_F(MenueBild, ButtonsShowNormalHighlightedOrPressedLooks) {
  enum Aussehen { N, H, G };  // normal, highlighted, pressed (or selected)
  struct Fall {
    int32_t gedrueckt, seite, maus;
    std::array<Aussehen, 5> aussehen;  // [1..4]
  };
  const std::vector<Fall> faelle = {
      {0, 2, 0, {N, N, G, N, N}},
      {4, 2, 3, {N, N, G, H, G}},
      {0, 3, 3, {N, N, N, G, N}},  // the selected page wins over the pointer
      {1, 4, 1, {N, G, N, N, G}},
      {0, 0, 2, {N, N, H, N, N}},
  };
  for (const Fall& f : faelle) {
    s->menue.KnopfGedrueckt = f.gedrueckt;
    s->menue.MenueSeite = f.seite;
    s->menue.KnopfMaus = f.maus;
    const auto log = Bild();
    for (int32_t i = 1; i <= 4; ++i) {
      const bool gedrueckt = f.aussehen[size_t(i)] == G;
      const auto k = gedrueckt ? KopienNach(log, 51, 142 + 43 * i) : KopienNach(log, 50, 141 + 43 * i);
      ASSERT_EQ(k.size(), 1u) << "button " << i;
      EXPECT_EQ(k[0].qx, f.aussehen[size_t(i)] == N ? 0 : 135) << "button " << i;
      EXPECT_EQ(k[0].qy, 437 + 43 * i);
      EXPECT_EQ(k[0].w, gedrueckt ? 134 : 135);
      EXPECT_EQ(k[0].h, gedrueckt ? 42 : 43);
      EXPECT_TRUE(k[0].schluessel);
      EXPECT_TRUE(KopienNach(log, gedrueckt ? 50 : 51, gedrueckt ? 141 + 43 * i : 142 + 43 * i).empty());
    }
  }
}

TEST_F(MenueBild, EachPageShowsItsPanel) {
  Datei(Tabelle({}));
  const std::vector<std::pair<int32_t, int32_t>> faelle = {{0, -1}, {2, 652}, {3, 928}, {4, 1204}};
  for (auto [seite, panel] : faelle) {
    s->menue.MenueSeite = seite;
    const auto log = Bild();
    const auto k = KopienNach(log, 244, 136);
    if (panel < 0) {
      EXPECT_TRUE(k.empty());
    } else {
      ASSERT_EQ(k.size(), 1u) << "page " << seite;
      EXPECT_EQ(k[0].qx, 0);
      EXPECT_EQ(k[0].qy, panel);
      EXPECT_EQ(k[0].w, 323);
      EXPECT_EQ(k[0].h, 276);
      EXPECT_FALSE(k[0].schluessel);
    }
    // Knob and help text only on the help page.
    EXPECT_EQ(KopienNach(log, 261, 170).size(), seite == 2 ? 1u : 0u);
    EXPECT_EQ(Flips(log), 1);
  }
}

TEST_F(MenueBild, FrameDrawsBackgroundFirstAndRunnersAndPointerLast) {
  s->menue.MenueSeite = 4;
  u.Cursor(10, 470);
  const auto log = Bild();
  ASSERT_GE(log.size(), 3u);
  const std::string& bb = s->katalog.BackBuffer->Name();
  EXPECT_EQ(log[0].art, BlitEintrag::Art::Fuellung);
  EXPECT_EQ(log[0].ziel, bb);
  EXPECT_EQ(log[0].w, 640);
  EXPECT_EQ(log[0].h, 480);
  EXPECT_EQ(log[0].wert, 0u);
  EXPECT_EQ(log[1].art, BlitEintrag::Art::Kopie);
  EXPECT_EQ(log[1].quelle, s->katalog.MenueBild->Name());
  EXPECT_EQ(log[1].x, 0);
  EXPECT_EQ(log[1].qy, 0);
  EXPECT_EQ(log[1].w, 640);
  EXPECT_EQ(log[1].h, 480);
  EXPECT_TRUE(log[1].schluessel);

  // Then the panel, the 3200 trail pixels, the pointer (clipped at the
  // bottom edge) and the flip.
  size_t panel = 0, erstesPixel = 0, pixel = 0;
  for (size_t i = 0; i < log.size(); ++i) {
    if (log[i].art == BlitEintrag::Art::Kopie && log[i].x == 244 && log[i].y == 136) panel = i;
    if (log[i].art == BlitEintrag::Art::Pixel && pixel++ == 0) erstesPixel = i;
  }
  EXPECT_EQ(pixel, 3200u);
  EXPECT_LT(panel, erstesPixel);
  const BlitEintrag& zeiger = log[log.size() - 2];
  EXPECT_EQ(erstesPixel + 3200, log.size() - 2);  // nothing between the trails and the pointer
  EXPECT_EQ(zeiger.quelle, s->katalog.PointerBild->Name());
  EXPECT_EQ(zeiger.x, 0);  // 10 - 20, clipped: the source starts 10 columns in
  EXPECT_EQ(zeiger.qx, 10);
  EXPECT_EQ(zeiger.w, 31);
  EXPECT_EQ(zeiger.y, 470);  // the menu pointer hangs from the hot spot
  EXPECT_EQ(zeiger.qy, 0);
  EXPECT_EQ(zeiger.h, 10);
  EXPECT_TRUE(zeiger.schluessel);
  EXPECT_EQ(log.back().art, BlitEintrag::Art::Flip);
  EXPECT_EQ(Flips(log), 1);
}

TEST_F(MenueBild, StartScreenShowsThePictureAndThePointer) {
  dd::DDSURFACEDESC2 desc;
  desc.dwFlags = dd::DDSD_CAPS;
  desc.dwCaps = dd::DDSCAPS_OFFSCREENPLAIN;
  ASSERT_EQ(s->katalog.DirectDraw->CreateSurfaceFromResource("", "start.bmp", desc, s->katalog.StartBild), 0);
  s->ablauf.Modus = 1;
  u.Cursor(300, 200);
  u.protokoll.clear();
  u.ProtokollAn();
  s->Zeichne_Start();
  u.ProtokollAus();
  const auto& log = u.protokoll;
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].quelle, s->katalog.StartBild->Name());
  EXPECT_EQ(log[0].ziel, s->katalog.BackBuffer->Name());
  EXPECT_EQ(log[0].x, 0);
  EXPECT_EQ(log[0].w, 640);
  EXPECT_EQ(log[0].h, 480);
  EXPECT_FALSE(log[0].schluessel);
  EXPECT_EQ(log[1].quelle, s->katalog.PointerBild->Name());
  EXPECT_EQ(log[1].x, 280);
  EXPECT_EQ(log[1].y, 188);  // the start screen centres the pointer on the hot spot
  EXPECT_EQ(log[1].w, 41);
  EXPECT_EQ(log[1].h, 25);
  EXPECT_TRUE(log[1].schluessel);
  EXPECT_EQ(log[2].art, BlitEintrag::Art::Flip);

  // Nothing at all before the display is ready.
  s->ablauf.DisplayBereit = false;
  u.protokoll.clear();
  u.ProtokollAn();
  s->Zeichne_Start();
  s->Zeichne_Menue();
  u.ProtokollAus();
  EXPECT_TRUE(u.protokoll.empty());
}

TEST_F(MenueBild, HighscoreListShowsTheFileWithPaddedScores) {
  Datei(Tabelle({{"ANNA", 1234567}, {"B\xE4r", 5}, {"ZZZZZZZZ", 0}}));
  s->menue.MenueSeite = 3;
  s->menue.EintragOffen = false;
  HighscoreRang = 7;
  const auto texte = Texte(*s, Bild());
  EXPECT_EQ(HighscoreRang, 0);  // no result pending
  EXPECT_EQ(TextBei(texte, 256, 150), "Hier sehen Sie die besten Spieler");
  EXPECT_EQ(TextBei(texte, 315, 211), "ANNA    ");
  EXPECT_EQ(TextBei(texte, 473, 211), "1234567");
  EXPECT_EQ(TextBei(texte, 315, 228), "B\xE4r     ");
  EXPECT_EQ(TextBei(texte, 473, 228), "000005");
  EXPECT_EQ(TextBei(texte, 315, 245), "ZZZZZZZZ");
  for (int32_t r = 4; r <= 10; ++r) {
    EXPECT_EQ(TextBei(texte, 315, 194 + 17 * r), "        ") << "rank " << r;
    EXPECT_EQ(TextBei(texte, 473, 194 + 17 * r), "000000") << "rank " << r;
  }
  EXPECT_EQ(TextBei(texte, 505, 390), std::nullopt);  // no OK button
  EXPECT_EQ(texte.size(), 21u);
}

class MenueEintrag : public MenueBild {
 protected:
  void SetUp() override {
    MenueBild::SetUp();
    Datei(Tabelle({{"R1", 1000}, {"R2", 900}, {"R3", 800}, {"R4", 700}, {"R5", 600},
                   {"R6", 500}, {"R7", 400}, {"R8", 300}, {"R9", 200}, {"R10", 100}}));
    s->menue.MenueSeite = 3;
    s->menue.EintragOffen = true;
  }
};

TEST_F(MenueEintrag, RankTenShowsTheMessageTheOkButtonAndTheRowBeingTyped) {
  s->runde.Punkte = 150;
  s->HighscoreEinfuegen(s->runde.Punkte);
  ASSERT_EQ(HighscoreRang, 10);
  s->menue.EingabeName =
      "Z\xF6"
      "e";
  u.Stelle(1200);  // 1200 \ 150 = 8: the cursor shows
  const auto texte = Texte(*s, Bild());
  EXPECT_EQ(TextBei(texte, 256, 150), "Sie haben den 10. Rang erreicht");
  EXPECT_EQ(TextBei(texte, 505, 390), "OK");
  EXPECT_EQ(TextBei(texte, 315, 364), "Z\xF6" "e_");
  EXPECT_EQ(TextBei(texte, 473, 364), "000150");
  EXPECT_EQ(TextBei(texte, 315, 347), "R9      ");  // the old rank 10 is gone
  EXPECT_EQ(HighscoreRang, 10);

  // Typing, then Enter: the page shows the plain list with the new name.
  s->Form_KeyPress('y');
  s->Form_KeyPress(13);
  const auto danach = Texte(*s, Bild());
  EXPECT_EQ(TextBei(danach, 256, 150), "Hier sehen Sie die besten Spieler");
  EXPECT_EQ(TextBei(danach, 315, 364), "Z\xF6" "ey    ");
  EXPECT_EQ(TextBei(danach, 473, 364), "000150");
  EXPECT_EQ(TextBei(danach, 505, 390), std::nullopt);
}

TEST_F(MenueEintrag, TheRowBeingTypedFollowsTheRoundsResultWhenAnotherCopyMovesIt) {
  s->runde.Punkte = 650;
  s->HighscoreEinfuegen(s->runde.Punkte);
  ASSERT_EQ(HighscoreRang, 5);
  s->menue.EingabeName = "ANNA";
  // Another copy ranks 950 and saves its name: the round's row is rank 6 now.
  Datei(Tabelle({{"R1", 1000}, {"NEU", 950}, {"R2", 900}, {"R3", 800}, {"R4", 700}, {"", 650},
                 {"R5", 600}, {"R6", 500}, {"R7", 400}, {"R8", 300}}));
  const auto texte = Texte(*s, Bild());
  EXPECT_EQ(TextBei(texte, 256, 150), "Sie haben den 6. Rang erreicht");
  EXPECT_EQ(TextBei(texte, 315, 194 + 17 * 5), "R4      ");
  EXPECT_EQ(TextBei(texte, 473, 194 + 17 * 6), "000650");
  EXPECT_EQ(HighscoreRang, 6);
}

TEST_F(MenueEintrag, CursorBlinksEvery150msUntilEightCharacters) {
  s->runde.Punkte = 950;
  s->HighscoreEinfuegen(s->runde.Punkte);
  ASSERT_EQ(HighscoreRang, 2);
  struct Fall {
    uint32_t uhr;
    std::string name, zeile;
  };
  const std::vector<Fall> faelle = {
      {1050, "", ""},              // 7: hidden (the empty line copies nothing)
      {1200, "", "_"},             // 8: shown
      {1349, "AB", "AB_"},         // still 8
      {1350, "AB", "AB"},          // 9: hidden
      {1500, "ABCDEFG", "ABCDEFG_"},
      {1500, "ABCDEFGH", "ABCDEFGH"},  // full: no cursor
  };
  for (const Fall& f : faelle) {
    s->menue.EingabeName = f.name;
    u.Stelle(f.uhr);
    const auto texte = Texte(*s, Bild());
    if (f.zeile.empty()) {
      EXPECT_EQ(TextBei(texte, 315, 228), std::nullopt);
    } else {
      EXPECT_EQ(TextBei(texte, 315, 228), f.zeile) << "at " << f.uhr;
    }
    EXPECT_EQ(TextBei(texte, 473, 228), "000950");
  }
}

TEST_F(MenueEintrag, ScoreOutsideTheTableSaysSoAndShowsThePlainRows) {
  s->runde.Punkte = 100;  // equal to rank 10: not in the table
  s->HighscoreEinfuegen(s->runde.Punkte);
  ASSERT_EQ(HighscoreRang, 11);
  s->menue.EingabeName = "NOBODY";
  const auto texte = Texte(*s, Bild());
  EXPECT_EQ(TextBei(texte, 256, 150), "Sie sind nicht im Highscore");
  EXPECT_EQ(TextBei(texte, 505, 390), std::nullopt);
  for (int32_t r = 1; r <= 10; ++r) {
    std::string zeile(1, 'R');
    zeile += std::to_string(r);
    zeile.append(r == 10 ? 5 : 6, ' ');
    EXPECT_EQ(TextBei(texte, 315, 194 + 17 * r), zeile);
  }
  EXPECT_EQ(HighscoreRang, 11);
  EXPECT_TRUE(s->menue.EintragOffen);
}

TEST_F(MenueEintrag, LeavingThePageEndsTheEntryForGood) {
  s->HighscoreEinfuegen(650);
  ASSERT_EQ(HighscoreRang, 5);
  s->menue.EingabeName = "GONE";
  s->menue.MenueSeite = 2;
  Bild();
  EXPECT_FALSE(s->menue.EintragOffen);
  s->menue.MenueSeite = 3;
  const auto texte = Texte(*s, Bild());
  EXPECT_EQ(TextBei(texte, 256, 150), "Hier sehen Sie die besten Spieler");
  EXPECT_EQ(TextBei(texte, 315, 279), "        ");  // the blank name stays
  EXPECT_EQ(TextBei(texte, 473, 279), "000650");
  EXPECT_EQ(HighscoreRang, 0);
}

TEST_F(MenueBild, AFailureEndsTheFrameWithoutAFlip) {
  // An unreadable table on the highscore page (a folder in its place) is no
  // failure of the frame: the page shows the table in memory.
  fs::create_directory(ordner / "hiscore.dat");
  s->menue.MenueSeite = 3;
  EXPECT_EQ(Flips(Bild()), 1);
  fs::remove(ordner / "hiscore.dat");

  // A runner off the screen fails its pixel write inside the lock: the lock
  // is given back, so the next frame draws again.
  s->menue.MenueSeite = 2;
  const int32_t alt = s->laeufer.LaeuferX[5][40];
  s->laeufer.LaeuferX[5][40] = 700;
  EXPECT_EQ(Flips(Bild()), 0);
  const dd::RECT r{0, 0, 8, 8};
  EXPECT_EQ(s->katalog.BackBuffer->BltColorFill(&r, 0), 0);  // not locked any more
  s->laeufer.LaeuferX[5][40] = alt;
  EXPECT_EQ(Flips(Bild()), 1);

  // A missing sheet.
  s->katalog.MenueBild.reset();
  EXPECT_EQ(Flips(Bild()), 0);
}

TEST_F(MenueBild, HoverSoundsNameEachButtonOnceWhenReached) {
  s->InitSound();
  if (!s->klang.SoundAn) GTEST_SKIP() << "no sound device";
  for (int32_t i = 3; i <= 6; ++i) {
    const fs::path datei = ordner / ("knopf" + std::to_string(i) + ".wav");
    dateien::SchreibeTon(datei, 3, 0);  // silent, long enough that no copy ends while the test runs
    s->klang.SoundDatei[size_t(i)] = datei.string();
  }
  u.KanalProtokollAn();
  auto gespielt = [&] {
    int n = 0;
    for (const std::string& z : u.kanaele) n += z.rfind("play", 0) == 0;
    return n;
  };
  struct Zug {
    float x, y;
    int32_t letzter, gespielt;  // remembered sound, plays so far
  };
  const std::vector<Zug> zuege = {
      {100, 200, 3, 1},  // onto START: start.wav
      {120, 210, 3, 1},  // along START
      {100, 240, 4, 2},  // onto HELP: hilfe.wav
      {300, 240, 4, 2},  // off the buttons
      {100, 200, 3, 3},  // START again
      {300, 200, 3, 3},  // off START ...
      {100, 200, 3, 3},  // ... and back onto it: silent
  };
  for (const Zug& z : zuege) {
    s->Form_MouseMove(0, 0, z.x, z.y);
    EXPECT_EQ(s->menue.LetzterKnopfSound, z.letzter) << "at " << z.x << "," << z.y;
    EXPECT_EQ(gespielt(), z.gespielt) << "at " << z.x << "," << z.y;
  }
  // start.wav played twice: its first copy was still playing, so the
  // second went to copy 2; hilfe.wav once; HIGHSCORE and END never.
  EXPECT_TRUE(s->klang.PufferGeladen[3][1]);
  EXPECT_TRUE(s->klang.PufferGeladen[3][2]);
  EXPECT_FALSE(s->klang.PufferGeladen[3][3]);
  EXPECT_TRUE(s->klang.PufferGeladen[4][1]);
  EXPECT_FALSE(s->klang.PufferGeladen[4][2]);
  EXPECT_FALSE(s->klang.PufferGeladen[5][1]);
  EXPECT_FALSE(s->klang.PufferGeladen[6][1]);

  // During a round the buttons are silent.
  s->ablauf.Modus = -1;
  s->Form_MouseMove(0, 0, 100, 330);
  EXPECT_EQ(gespielt(), 3);
}

}  // namespace
