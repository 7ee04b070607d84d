// One run of the game window as the command line asked: played, recorded
// into a file (--aufnahme) or played back from one (--wiedergabe).
#pragma once

#include "app/Optionen.h"

class Spielfenster;

// Runs `fenster` from Form_Load until the program ends and returns the exit
// status: EndIt's; 1 after a failure that nothing else handled (with a
// message); 2, with one line on stderr before the window opens, when the
// recording cannot be written or the file to play back cannot be read, is
// damaged or is not a recording.
int Spiele(Spielfenster& fenster, const Optionen& optionen);
constexpr int kDateiAbgelehnt = 2;
