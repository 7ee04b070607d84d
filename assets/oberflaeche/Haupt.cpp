// zeichne_oberflaeche OUTDIR: draws the interface pictures into OUTDIR (the
// start picture from the round's sprite sheets already there), and the
// English twins of those with words into OUTDIR/en.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "Oberflaeche.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::string o = std::string(argv[1]) + "/";
  try {
    kunst::SchreibeBmp(o + "Menue.bmp", ob::ZeichneMenue(kunst::Sprache::Deutsch));
    kunst::SchreibeBmp(o + "MenueLaeufer.bmp", ob::ZeichneLaeufer());
    kunst::SchreibeBmp(o + "pointer.bmp", ob::ZeichneZeiger());
    kunst::SchreibeBmp(o + "SchriftSatz.bmp", ob::ZeichneSchrift());
    kunst::SchreibeBmp(o + "temptxt.bmp", kunst::Bild(640, 20));  // the text line starts black
    kunst::SchreibeBmp(o + "start.bmp", ob::ZeichneStart(argv[1], kunst::Sprache::Deutsch));
    kunst::SchreibeBmp(o + "berge.bmp", ob::ZeichneBerge());
    kunst::SchreibeBmp(o + "galaxy.bmp", ob::ZeichneGalaxie(kunst::Sprache::Deutsch));
    const std::string en = o + kunst::EnglischOrdner + "/";
    std::filesystem::create_directories(en);
    kunst::SchreibeBmp(en + "Menue.bmp", ob::ZeichneMenue(kunst::Sprache::Englisch));
    kunst::SchreibeBmp(en + "start.bmp", ob::ZeichneStart(argv[1], kunst::Sprache::Englisch));
    kunst::SchreibeBmp(en + "galaxy.bmp", ob::ZeichneGalaxie(kunst::Sprache::Englisch));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zeichne_oberflaeche: %s\n", e.what());
    return 1;
  }
  return 0;
}
