// Starts the game window; EndIt unwinds to here with the exit status.
#include <memory>

#include "app/Spielfenster.h"

int main() {
  auto fenster = std::make_unique<Spielfenster>();
  try {
    fenster->Form_Load();
    fenster->Leerlauf();  // the mode loop returned: only the window's events remain
  } catch (const ProgrammEnde& ende) {
    return ende.status;
  }
  return 0;
}
