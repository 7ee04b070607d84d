// A player's session recorded to a file and played back from one
// (quorvane --aufnahme DATEI / --wiedergabe DATEI), in the script format the
// test driver replays (platform/Skript.h).
//
// While either runs, the tick count the game reads moves only at the event
// points where win::Uhrtakt lets it and stands still between them, and
// input reaches the game only at those points: so the seed, the clock's
// steps and each input with its time say everything the game saw, and a
// replay, here or in the test driver, goes through the same states. The
// menus' pointer follows the mouse events delivered, not the live mouse.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Skript.h"

namespace win {

// The largest recording: the player reads no larger file, and the recorder
// ends a recording before it grows past this (saying so on stderr a
// megabyte before). About a day of play at a line for each clock step.
constexpr size_t kAufnahmeGrenze = size_t(32) << 20;

// Starts recording into `pfad`, written line by line as the session goes
// on (a session cut short keeps what came before). hiscore: the bytes of
// hiscore.dat before the start (empty: no file). False, with a one-line
// reason, when the file cannot be written. An empty pfad records into
// memory only (for sending to the world table, see AufnahmeStand).
bool AufnahmeStarten(const std::string& pfad, const std::vector<uint8_t>& hiscore, std::string& fehler);

// Reads a recording. nullopt, with a one-line reason, when the file cannot be
// read, is not in the script format, or holds no recorded clock (a test
// script, or not one of ours at all).
std::optional<Skript> AufnahmeLesen(const std::string& pfad, std::string& fehler);
// The same for a file's text already read (pfad names it in the reason).
std::optional<Skript> AufnahmeAusText(const std::string& text, const std::string& pfad, std::string& fehler);

// Plays a recording back: its seed, clock and input instead of the system's,
// each step paced to real time. Live input is ignored, except that Escape
// and the window's close button end the program; after the recording's last
// step the window is closed.
void WiedergabeStarten(Skript s);

// The recording so far, whole (the clock's steps gathered so far written
// out first); nullopt when none is recorded or it could not be written.
std::optional<std::string> AufnahmeStand();

// Ends the recording (the rest written; false, with the reason, when the
// file could not be written whole) or the playback.
bool AufnahmeBeenden(std::string& fehler);

}  // namespace win
