// Test seams over the real platform layer, run headless.
//
// tu::Umgebung (RAII; or derive a fixture from tu::Test, which holds one as `u`):
//   - forces SDL's dummy video and audio drivers (before SDL starts);
//   - replaces the tick count by a fake clock: `u.uhr` (starts at 1000),
//     u.Stelle(t), u.Vor(ms); u.proAbfrage = n advances it n ms every time
//     the game reads it, u.proDoEvents = n every time the game lets events run;
//   - a script of input events: u.Jetzt(e) delivers e at the next DoEvents,
//     u.Nach(t, e) at the first DoEvents when the clock has reached t;
//     u.BeiDoEvents(fn) runs fn at every DoEvents (after the script);
//     u.doEvents counts the DoEvents calls;
//   - the blit log: u.ProtokollAn() records every copy, fill, pixel write
//     and flip into u.protokoll; u.ProtokollAus() stops it;
//     u.KanalProtokollAn() records sound Play/Stop/SetPan lines into u.kanaele;
//   - fixture bitmaps: u.Bitmap("boden.bmp", w, h, fn) registers a 24-bit
//     BMP drawn by fn(x, y) -> tu::RGB; it replaces the embedded one of that
//     name (tu::Bmp24 builds the bytes alone);
//   - u.Cursor(x, y) sets what GetCursorPos reports;
//   - u.Spiel(katalog) gives a Spielfenster whose display is set up (Init:
//     DirectDraw, Primaerflaeche, BackBuffer, DisplayBereit) without entering
//     the mode loop; with katalog = true InitSurfaces has run as well.
//   Everything is undone when the Umgebung is destroyed.
//
// Events: tu::Taste(vk) / tu::TasteLos(vk) (key down/up, virtual key code),
// tu::Zeichen(c) (a Windows-1252 character), tu::MausAb/MausAuf/MausZieh(x, y,
// knopf = 1), tu::Fokus(false/true) (focus lost / got), tu::Fensterereignis(art).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Spielfenster.h"
#include "platform/DirectDraw.h"
#include "platform/Ereignisse.h"

namespace tu {

struct RGB {
  uint8_t r = 0, g = 0, b = 0;
};

// A 24-bit bottom-up BMP of w x h pixels, pixel (x, y) = farbe(x, y).
std::vector<uint8_t> Bmp24(int32_t w, int32_t h, const std::function<RGB(int32_t x, int32_t y)>& farbe);

win::Ereignis Taste(int32_t vk, int32_t shift = 0);
win::Ereignis TasteLos(int32_t vk, int32_t shift = 0);
win::Ereignis Zeichen(int32_t c);
win::Ereignis MausAb(float x, float y, int32_t knopf = 1);
win::Ereignis MausAuf(float x, float y, int32_t knopf = 1);
win::Ereignis MausZieh(float x, float y, int32_t knopf = 0);
win::Ereignis Fokus(bool bekommen);
win::Ereignis Fensterereignis(win::Ereignis::Art art);

class Umgebung {
 public:
  Umgebung();
  ~Umgebung();
  Umgebung(const Umgebung&) = delete;
  Umgebung& operator=(const Umgebung&) = delete;

  // The fake clock.
  uint32_t uhr = 1000;
  uint32_t proAbfrage = 0;
  uint32_t proDoEvents = 0;
  void Stelle(uint32_t t) { uhr = t; }
  void Vor(uint32_t ms) { uhr += ms; }

  // The event script.
  void Jetzt(const win::Ereignis& e);
  void Nach(uint32_t t, const win::Ereignis& e);
  void BeiDoEvents(std::function<void()> fn) { beiDoEvents_ = std::move(fn); }
  int64_t doEvents = 0;

  // The logs.
  std::vector<dd::BlitEintrag> protokoll;
  void ProtokollAn();
  void ProtokollAus();
  std::vector<std::string> kanaele;
  void KanalProtokollAn();

  void Bitmap(const std::string& name, int32_t w, int32_t h, const std::function<RGB(int32_t x, int32_t y)>& farbe);
  void Cursor(int32_t x, int32_t y);

  std::unique_ptr<Spielfenster> Spiel(bool katalog = false);

 private:
  struct Geplant {
    uint32_t t;
    win::Ereignis e;
  };
  std::deque<Geplant> skript_;
  std::function<void()> beiDoEvents_;
};

class Test : public ::testing::Test {
 protected:
  Umgebung u;
};

}  // namespace tu
