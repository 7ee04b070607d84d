// Reading and writing the game's small data file (the highscore table) in a
// folder that other copies of the game, or other users, may share: nothing
// but a regular file is read, a read never waits, a write never leaves half a
// file, never follows a planted link and never hands the file to another
// owner.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace win {

enum class Lesen { Gelesen, Fehlt, Fehler };

struct Gelesen {
  Lesen art = Lesen::Fehlt;
  std::vector<uint8_t> daten;  // art Gelesen: the bytes from the start of the file
  std::string grund;           // art Fehler: why the file could not be read
};

// Reads up to `hoechstens` bytes from the start of the file at pfad. The name
// itself may be a link (to a shared table, say); nothing further is followed.
// Anything but a regular file (a FIFO, a device, a folder) is an error, never
// a wait.
Gelesen DateiLesen(const std::string& pfad, size_t hoechstens);

// Puts `kopf` over the start of the file at pfad and keeps every byte after
// it. Every write of the file goes through here. Where pfad is a link, its
// target is written. The new content goes into a fresh file beside the old
// one, which is flushed and renamed over it (a crash or a full disk leaves
// the old file or the new one, never a torn one); where that would change the
// file's owner or group or cut off its other names, or the folder takes no
// new file, the old file is overwritten in place. False, with the reason in
// `grund`, when neither worked.
bool DateiSchreiben(const std::string& pfad, std::span<const uint8_t> kopf, std::string& grund);

// Replaces the file at pfad with `inhalt` as a whole, written as
// DateiSchreiben writes (a link's target, owner and mode kept, a read-only
// file left alone); a new file is the user's own, mode 0600.
bool DateiErsetzen(const std::string& pfad, std::span<const uint8_t> inhalt, std::string& grund);

// Removes what a write of the file at pfad left beside it when its process
// died between writing and renaming: this user's fresh files under the names
// a write gives them, whose process is gone.
void ResteEntfernen(const std::string& pfad);

// The advisory lock around a read-modify-write of the file at pfad, held for
// as long as the object lives. Copies of the game that share the file take
// turns. Where the system has no such lock, or another holder does not let
// go within a second, the work goes on without it.
class DateiSperre {
 public:
  explicit DateiSperre(const std::string& pfad);
  ~DateiSperre();
  DateiSperre(const DateiSperre&) = delete;
  DateiSperre& operator=(const DateiSperre&) = delete;

 private:
  int fd_ = -1;
#ifdef __EMSCRIPTEN__
  bool webGesperrt_ = false;  // the browser build's lock across tabs
#endif
};

}  // namespace win
