// zeichne_figuren OUTDIR [--vorschau DIR]
//
// Draws the sprite sheets of the round (astronaut, truck, wheels, cannon,
// ground, flames, enemies, explosions, bomb, station, status display) as
// 24-bit BMPs into OUTDIR, the English twin of the status display (its
// gauge labels) into OUTDIR/en and the application icon as PNGs into
// OUTDIR/icons. With --vorschau it also writes every sheet magnified and a
// composed test scene as PNGs into DIR, for looking at the artwork.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "Figuren.h"
#include "Vorschau.h"

namespace {

struct Blatt {
  const char* name;
  int w, h;
  kunst::Bild bild;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--vorschau")) {
    std::fprintf(stderr, "usage: %s OUTDIR [--vorschau DIR]\n", argv[0]);
    return 2;
  }
  try {
    const std::string aus = argv[1];
    std::filesystem::create_directories(aus);
    figuren::Truck truck = figuren::ZeichneTruck();
    std::vector<Blatt> blaetter;
    blaetter.push_back({"Astronaut.bmp", 108, 300, figuren::ZeichneAstronaut()});
    blaetter.push_back({"auto.bmp", 300, 58, std::move(truck.aufbau)});
    blaetter.push_back({"rad1.bmp", 44, 528, std::move(truck.rad1)});
    blaetter.push_back({"rad2.bmp", 38, 456, std::move(truck.rad2)});
    blaetter.push_back({"kanone.bmp", 128, 528, std::move(truck.kanone)});
    blaetter.push_back({"boden.bmp", 150, 20, figuren::ZeichneBoden()});
    blaetter.push_back({"feuer.bmp", 90, 60, figuren::ZeichneFeuer()});
    blaetter.push_back({"bombe.bmp", 100, 50, figuren::ZeichneBombe()});
    blaetter.push_back({"startion.bmp", 130, 249, figuren::ZeichneStation()});
    blaetter.push_back({"feind1.bmp", 300, 550, figuren::ZeichneFeinde()});
    blaetter.push_back({"explosion.bmp", 100, 800, figuren::ZeichneExplosion()});
    blaetter.push_back({"anzeige.bmp", 507, 103, figuren::ZeichneAnzeige(kunst::Sprache::Deutsch)});

    for (const Blatt& b : blaetter) {
      if (b.bild.w != b.w || b.bild.h != b.h)
        throw std::runtime_error(std::string(b.name) + " has the wrong size");
      kunst::SchreibeBmp(aus + "/" + b.name, b.bild);
    }
    // The English twin of the one sheet with words.
    const std::string en = aus + "/" + kunst::EnglischOrdner;
    std::filesystem::create_directories(en);
    kunst::SchreibeBmp(en + "/anzeige.bmp", figuren::ZeichneAnzeige(kunst::Sprache::Englisch));
    std::filesystem::create_directories(aus + "/icons");
    for (int n : {16, 32, 48, 64, 128, 256})
      figuren::SchreibeSymbol(aus + "/icons/quorvane-" + std::to_string(n) + ".png", n);
    figuren::SchreibeSymbolBmp(aus + "/symbol.bmp", 64);

    if (argc == 4) {
      const std::string dir = argv[3];
      std::filesystem::create_directories(dir);
      figuren::Blaetter alle;
      for (Blatt& b : blaetter) {
        kunst::SchreibePng(dir + "/" + b.name + ".png", b.bild, 4);
        alle[b.name] = b.bild;
      }
      figuren::SchreibeSzene(dir + "/szene.png", alle);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zeichne_figuren: %s\n", e.what());
    return 1;
  }
  return 0;
}
