// Where the game's files are: its own folder (sound/ beside the program) and
// the folder for the files it writes.
#pragma once

#include <string>

namespace win {

// The folder that holds the executable, without a trailing slash.
std::string ProgrammOrdner();
// Where files the game writes live: the program's folder, or the user's data
// folder when the program's folder cannot be written, or the program's folder
// again when no folder can be written at all.
std::string DatenOrdner();
// The same for a program folder and the values of XDG_DATA_HOME and HOME
// (null: unset); the data folder is made when it is missing.
std::string DatenOrdnerAus(const std::string& programm, const char* xdg, const char* home);
// The user's own data folder, whatever the program's folder is:
// $XDG_DATA_HOME/quorvane or $HOME/.local/share/quorvane (made with mode 0700
// when missing); empty when neither can be had.
std::string NutzerOrdner();
std::string NutzerOrdnerAus(const char* xdg, const char* home);

}  // namespace win
