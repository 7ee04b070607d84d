// Where the game's files are: its own folder (sound/ beside the program) and
// the folder for the files it writes.
#pragma once

#include <string>

namespace win {

// The folder that holds the executable, without a trailing slash.
std::string ProgrammOrdner();
// Where files the game writes live: the program's folder, or the user's data
// folder when the program's folder cannot be written.
std::string DatenOrdner();

}  // namespace win
