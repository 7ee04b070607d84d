// Reads the command line and the settings, sets up the window and sound as
// asked, and starts the game window; EndIt unwinds to here with the exit
// status, and the settings are written as they are then. A failure
// nothing else handled (an unreadable hiscore.dat at start-up, say) ends the
// program in order, with a message, instead of aborting it.
#include <iostream>
#include <memory>

#include "app/Ablauf.h"
#include "app/Optionen.h"
#include "app/Sitzung.h"
#include "app/Spielfenster.h"
#include "platform/Belegung.h"
#include "platform/DirectSound.h"
#include "platform/Einstellungen.h"
#include "platform/Fenster.h"
#include "platform/System.h"
#include "platform/Protokoll.h"

int main(int argc, char** argv) {
  const Optionen optionen = LiesOptionen(argc, argv);
  if (!optionen.fehler.empty()) {
    win::Protokoll(optionen.fehler);
    return 2;
  }
  if (optionen.version) {
    std::cout << Versionstext();
    return 0;
  }
  const std::string datei = win::EinstellungsDatei();
  win::Einstellungen einstellungen = win::LiesEinstellungen(datei);
  const win::Einstellungen gelesen = einstellungen;  // what this copy changes is what it writes
  // The language: the command line's, else the setting's, else the locale's.
  win::SetzeSprache(optionen.sprache.value_or(einstellungen.sprache.value_or(win::SpracheDerUmgebung())));
  if (optionen.hilfe) {
    std::cout << Hilfetext(win::AktuelleSprache());
    return 0;
  }
  win::Fensterform& form = einstellungen.fenster;
  if (optionen.vollbild) form.vollbild = *optionen.vollbild;
  if (optionen.skalierung > 0) form.skalierung = optionen.skalierung;
  if (optionen.passend) form.passend = *optionen.passend;
  win::Fenster::Instanz().Vorgabe(form);
  win::SetzeBelegung(einstellungen.tasten, datei);
  ds::OhneGeraet(optionen.stumm);
  ds::SetzeLautstaerke(einstellungen.lautstaerke);
  ds::SetzeMusik(einstellungen.musik);
  ds::SetzeEffekte(einstellungen.effekte);
  ds::SetzeStumm(einstellungen.stumm);

  // The world table: the command line's address for this run, else the setting's.
  Optionen lauf = optionen;
  if (lauf.rangliste.empty()) lauf.rangliste = einstellungen.rangliste;

  // The window object lives until the session is over.
  const auto fenster = std::make_unique<Spielfenster>();
  const int status = Spiele(*fenster, lauf);
  if (status == kDateiAbgelehnt) return status;  // nothing ran: the settings stay as they are
  // A start that never had a display (none found, or its driver failed)
  // changed nothing the file holds: it stays as the player left it.
  if (!fenster->ablauf.DisplayBereit) return status;

  einstellungen.fenster = win::Fenster::Instanz().Form();
  einstellungen.lautstaerke = ds::Lautstaerke();
  einstellungen.musik = ds::Musik();
  einstellungen.effekte = ds::Effekte();
  einstellungen.stumm = ds::Stumm();
  win::SchreibeEinstellungen(datei, einstellungen, gelesen);
  return status;
}
