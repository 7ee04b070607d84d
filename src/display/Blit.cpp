// The clipped copy helpers every drawing routine uses: keyed copies to the
// back buffer (ddBitBlt for a round's sprites; ddBitBltAlles, the same copy,
// for the menus and the finished text line), opaque ones to the back buffer
// (ddBitBltAllesOCK) and keyed ones to the text line (ddBitBltTempTxt). They
// differ only in target, clip window and colour key.
#include "app/Spielfenster.h"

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
  if (!ziel) throw Fehlschlag(dd::DDERR_SURFACELOST, "copy to an absent surface");
  const dd::RECT r{qx, qy, qx + dx, qy + dy};
  const uint32_t flags = dd::DDBLTFAST_WAIT | (schluessel ? dd::DDBLTFAST_SRCCOLORKEY : 0u);
  Pruefe(ziel->BltFast(X, Y, Bild.get(), r, flags), "BltFast");
}

}  // namespace

void Spielfenster::ddBitBlt(int32_t X, int32_t Y, int32_t dx, int32_t dy, const dd::SurfacePtr& Bild,
                            int32_t qx, int32_t qy) {
  KopiereGeklippt(BackBuffer, win::BildBreite, win::BildHoehe, true, X, Y, dx, dy, Bild, qx, qy);
}

void Spielfenster::ddBitBltAlles(int32_t X, int32_t Y, int32_t dx, int32_t dy, const dd::SurfacePtr& Bild,
                                 int32_t qx, int32_t qy) {
  ddBitBlt(X, Y, dx, dy, Bild, qx, qy);
}

void Spielfenster::ddBitBltAllesOCK(int32_t X, int32_t Y, int32_t dx, int32_t dy,
                                    const dd::SurfacePtr& Bild, int32_t qx, int32_t qy) {
  KopiereGeklippt(BackBuffer, win::BildBreite, win::BildHoehe, false, X, Y, dx, dy, Bild, qx, qy);
}

void Spielfenster::ddBitBltTempTxt(int32_t X, int32_t Y, int32_t dx, int32_t dy,
                                   const dd::SurfacePtr& Bild, int32_t qx, int32_t qy) {
  KopiereGeklippt(TextZeile, win::BildBreite, 20, true, X, Y, dx, dy, Bild, qx, qy);
}
