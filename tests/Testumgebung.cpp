/*
 * Builds the world a headless test runs in: input events, bitmaps in memory, and a fake clock with
 * an event script. The constructor hooks clock and script into the platform layer by lambdas that
 * hold `this`, so the object must outlive the game that runs on it. Time moves only when a test
 * sets it, when the game reads the clock or when it lets events run, and that last step also hands
 * over the script entries now due.
 */
#include "Testumgebung.h"

#include <algorithm>
#include <cstdlib>

#include "Dateien.h"
#include "platform/DirectSound.h"
#include "platform/Pruefstand.h"
#include "platform/Ereignisse.h"

namespace tu {

namespace {

win::Ereignis Mit(win::Ereignis::Art art, int32_t code = 0, int32_t shift = 0) {
  win::Ereignis e;
  e.art = art;
  e.code = code;
  e.shift = shift;
  return e;
}

win::Ereignis Maus(win::Ereignis::Art art, float x, float y, int32_t knopf) {
  win::Ereignis e = Mit(art);
  e.x = x;
  e.y = y;
  e.knopf = knopf;
  return e;
}

}  // namespace

std::vector<uint8_t> Bmp24(int32_t w, int32_t h, const std::function<RGB(int32_t x, int32_t y)>& farbe) {
  // Rows are padded to a multiple of 4 bytes: w = 25 gives 75 + 3 = 78, masked to 76, so one zero
  // byte follows each row.
  const uint32_t zeile = (uint32_t(w) * 3 + 3) & ~3u;
  const uint32_t daten = zeile * uint32_t(h);
  std::vector<uint8_t> v;
  v.reserve(54 + daten);
  v.push_back('B');
  v.push_back('M');
  // 54 is the 14-byte file header plus the 40-byte info header; the pixels start right there.
  dateien::Haenge32(v, 54 + daten);
  dateien::Haenge32(v, 0);
  dateien::Haenge32(v, 54);
  dateien::Haenge32(v, 40);
  dateien::Haenge32(v, uint32_t(w));
  dateien::Haenge32(v, uint32_t(h));  // positive: bottom-up rows
  dateien::Haenge16(v, 1);
  dateien::Haenge16(v, 24);
  dateien::Haenge32(v, 0);  // uncompressed
  dateien::Haenge32(v, daten);
  dateien::Haenge32(v, 2835);
  dateien::Haenge32(v, 2835);
  dateien::Haenge32(v, 0);
  dateien::Haenge32(v, 0);
  // The last row is written first, yet farbe still sees y = 0 as the top row.
  for (int32_t y = h - 1; y >= 0; --y) {
    for (int32_t x = 0; x < w; ++x) {
      const RGB c = farbe(x, y);
      v.push_back(c.b);
      v.push_back(c.g);
      v.push_back(c.r);
    }
    for (uint32_t p = uint32_t(w) * 3; p < zeile; ++p) v.push_back(0);
  }
  return v;
}

win::Ereignis Taste(int32_t vk, int32_t shift) { return Mit(win::Ereignis::Art::KeyDown, vk, shift); }
win::Ereignis TasteLos(int32_t vk, int32_t shift) { return Mit(win::Ereignis::Art::KeyUp, vk, shift); }
win::Ereignis Zeichen(int32_t c) { return Mit(win::Ereignis::Art::KeyPress, c); }
win::Ereignis MausAb(float x, float y, int32_t knopf) { return Maus(win::Ereignis::Art::MouseDown, x, y, knopf); }
win::Ereignis MausAuf(float x, float y, int32_t knopf) { return Maus(win::Ereignis::Art::MouseUp, x, y, knopf); }
win::Ereignis MausZieh(float x, float y, int32_t knopf) { return Maus(win::Ereignis::Art::MouseMove, x, y, knopf); }
win::Ereignis Fokus(bool bekommen) {
  return Mit(bekommen ? win::Ereignis::Art::GotFocus : win::Ereignis::Art::LostFocus);
}
win::Ereignis Fensterereignis(win::Ereignis::Art art) { return Mit(art); }

Umgebung::Umgebung() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Only the tests' virtual pads (no vendor, no product): a real pad plugged
  // into the machine never reaches a test.
  setenv("SDL_GAMECONTROLLER_IGNORE_DEVICES_EXCEPT", "0x0000/0x0000", 1);
  win::TestZuruecksetzen();
  win::SetzeUhr([this] {
    // The caller gets the time before the advance: with proAbfrage 5, reads give 1000, 1005, 1010.
    const uint32_t t = uhr;
    uhr += proAbfrage;
    return t;
  });
  win::SetzeEreignisHaken([this] {
    ++doEvents;
    uhr += proDoEvents;
    // The signed difference keeps the order across the 32-bit wrap: at uhr 0xFFFFFFFE an entry for
    // t = 5 gives -7 and waits.
    while (!skript_.empty() && int32_t(uhr - skript_.front().t) >= 0) {
      win::SchiebeEreignis(skript_.front().e);
      skript_.pop_front();
    }
    if (beiDoEvents_) beiDoEvents_();
  });
}

Umgebung::~Umgebung() {
  // Both logs point into members of this object, so they are detached before those vectors are
  // destroyed.
  dd::BlitProtokoll(nullptr);
  ds::KanalProtokoll(nullptr);
  dd::EntferneRegistrierteRessourcen();
  win::TestZuruecksetzen();
}

void Umgebung::Jetzt(const win::Ereignis& e) { win::SchiebeEreignis(e); }

void Umgebung::Nach(uint32_t t, const win::Ereignis& e) {
  // Kept in time order; events of the same time in the order given.
  auto pos = std::upper_bound(skript_.begin(), skript_.end(), t,
                              [](uint32_t zeit, const Geplant& g) { return int32_t(zeit - g.t) < 0; });
  // The hook looks only at the front entry, so an entry out of order would hold back those behind
  // it.
  skript_.insert(pos, Geplant{t, e});
}

void Umgebung::ProtokollAn() { dd::BlitProtokoll(&protokoll); }
void Umgebung::ProtokollAus() { dd::BlitProtokoll(nullptr); }
void Umgebung::KanalProtokollAn() { ds::KanalProtokoll(&kanaele); }

void Umgebung::Bitmap(const std::string& name, int32_t w, int32_t h,
                      const std::function<RGB(int32_t x, int32_t y)>& farbe) {
  dd::RegistriereRessource(name, Bmp24(w, h, farbe));
}

void Umgebung::Cursor(int32_t x, int32_t y) { win::SetzeCursor(x, y); }

std::unique_ptr<Spielfenster> Umgebung::Spiel(bool katalog) {
  auto p = std::make_unique<Spielfenster>();
  p->Init();
  if (katalog) p->InitSurfaces();
  return p;
}

}  // namespace tu
