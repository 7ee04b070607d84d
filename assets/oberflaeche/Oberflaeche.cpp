// Temporary: writes black sheets of the right sizes until the artwork lands.
#include "Leinwand.h"
#include <string>
int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string o = argv[1];
  struct { const char* n; int w, h; } s[] = {{"Menue.bmp",640,1480},{"MenueLaeufer.bmp",640,480},{"pointer.bmp",246,25},{"SchriftSatz.bmp",323,96},{"temptxt.bmp",640,20},{"start.bmp",640,480},{"berge.bmp",640,480},{"galaxy.bmp",250,1750}};
  for (auto& e : s) {
    kunst::Bild b(e.w, e.h);
    if (std::string(e.n) == "MenueLaeufer.bmp")  // frame line so runner placement ends
      for (int x = 0; x < 640; ++x) for (int y = 0; y < 480; ++y)
        if (x == 0 || y == 0 || x == 639 || y == 479) { auto* p = b.at(x, y); p[0] = 40; p[1] = 200; p[2] = 40; }
    kunst::SchreibeBmp(o + "/" + e.n, b);
  }
}
