#include "app/Spielfenster.h"

int main() {
  Spielfenster fenster;
  try {
    fenster.Form_Load();
  } catch (const ProgrammEnde& ende) {
    return ende.status;
  }
  return 0;
}
