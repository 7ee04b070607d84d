// Starts the game window; EndIt unwinds to here with the exit status. A
// failure nothing else handled (an unreadable hiscore.dat at start-up, say)
// ends the program in order, with a message, instead of aborting it.
#include <exception>
#include <iostream>
#include <memory>

#include "app/Spielfenster.h"
#include "platform/System.h"

int main() {
  auto fenster = std::make_unique<Spielfenster>();
  try {
    fenster->Form_Load();
    fenster->Leerlauf();  // the mode loop returned: only the window's events remain
  } catch (const ProgrammEnde& ende) {
    return ende.status;
  } catch (const std::exception& e) {
    win::MessageBox(std::string("Quorvane wurde wegen eines Fehlers beendet: ") + e.what());
    return 1;
  }
  return 0;
}
