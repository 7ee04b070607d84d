// Temporary: writes black sheets of the right sizes until the artwork lands.
#include "Leinwand.h"
#include <string>
int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string o = argv[1];
  struct { const char* n; int w, h; } s[] = {{"Astronaut.bmp",108,300},{"auto.bmp",300,58},{"rad1.bmp",44,528},{"rad2.bmp",38,456},{"kanone.bmp",128,528},{"boden.bmp",150,20},{"feuer.bmp",90,60},{"bombe.bmp",100,50},{"startion.bmp",130,249},{"feind1.bmp",300,550},{"explosion.bmp",100,800},{"anzeige.bmp",507,103}};
  for (auto& e : s) kunst::SchreibeBmp(o + "/" + e.n, kunst::Bild(e.w, e.h));
}
