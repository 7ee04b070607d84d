// The clipped copy helpers every drawing routine uses: keyed copies to the
// back buffer (ddBitBlt for a round's sprites; ddBitBltAlles, the same copy,
// for the menus and the finished text line), opaque ones to the back buffer
// (ddBitBltAllesOCK) and keyed ones to the text line (ddBitBltTempTxt). They
// differ only in target, clip window and colour key.
#include "app/Spielfenster.h"
#include "display/Katalog.h"

namespace {

// Clips (X, Y, dx, dy) against a W x H window at (0, 0) and copies what is
// left. A rectangle entirely outside the window is no error; the source
// rectangle is not checked here (BltFast fails when it leaves the sheet).
void KopiereGeklippt(const dd::SurfacePtr& ziel, int32_t W, int32_t H, bool schluessel, int32_t X,
                     int32_t Y, int32_t dx, int32_t dy, const dd::SurfacePtr& Bild, int32_t qx,
                     int32_t qy) {
  if (X >= W || Y >= H || X + dx <= 0 || Y + dy <= 0) return;
  if (X < 0) {
    qx -= X;
    dx += X;
    X = 0;
  }
  if (Y < 0) {
    qy -= Y;
    dy += Y;
    Y = 0;
  }
  if (X + dx > W) dx = W - X;
  if (Y + dy > H) dy = H - Y;
  if (dx <= 0 || dy <= 0) return;
  if (!ziel) throw Fehlschlag(dd::DDERR_SURFACELOST, "Kopie auf eine fehlende Fläche");
  const dd::RECT r{qx, qy, qx + dx, qy + dy};
  const uint32_t flags = dd::DDBLTFAST_WAIT | (schluessel ? dd::DDBLTFAST_SRCCOLORKEY : 0u);
  // A failed copy names its sheet: the first line of a missing one says which.
  const int32_t hr = ziel->BltFast(X, Y, Bild.get(), r, flags);
  if (hr != 0) throw Fehlschlag(hr, Bild ? "BltFast aus " + Bild->Name() : "BltFast aus einem fehlenden Bild");
}

}  // namespace

void Spielfenster::ddBitBlt(int32_t X, int32_t Y, int32_t dx, int32_t dy, const dd::SurfacePtr& Bild,
                            int32_t qx, int32_t qy) {
  KopiereGeklippt(katalog.BackBuffer, win::BildBreite, win::BildHoehe, true, X, Y, dx, dy, Bild, qx, qy);
}

void Spielfenster::ddBitBltAlles(int32_t X, int32_t Y, int32_t dx, int32_t dy, const dd::SurfacePtr& Bild,
                                 int32_t qx, int32_t qy) {
  ddBitBlt(X, Y, dx, dy, Bild, qx, qy);
}

void Spielfenster::ddBitBltAllesOCK(int32_t X, int32_t Y, int32_t dx, int32_t dy,
                                    const dd::SurfacePtr& Bild, int32_t qx, int32_t qy) {
  KopiereGeklippt(katalog.BackBuffer, win::BildBreite, win::BildHoehe, false, X, Y, dx, dy, Bild, qx, qy);
}

void Spielfenster::ddBitBltTempTxt(int32_t X, int32_t Y, int32_t dx, int32_t dy,
                                   const dd::SurfacePtr& Bild, int32_t qx, int32_t qy) {
  KopiereGeklippt(katalog.TextZeile, win::BildBreite, 20, true, X, Y, dx, dy, Bild, qx, qy);
}

void Spielfenster::PixelSperren() {
  if (!katalog.BackBuffer) throw Fehlschlag(dd::DDERR_SURFACELOST, "kein Hintergrundpuffer");
  Pruefe(katalog.BackBuffer->Lock(&GanzesBild, dd::DDLOCK_WRITEONLY), "Lock");
}

void Spielfenster::PixelAbbrechen() { katalog.BackBuffer->Unlock(); }

void Spielfenster::PixelFreigeben() { Pruefe(katalog.BackBuffer->Unlock(), "Unlock"); }
