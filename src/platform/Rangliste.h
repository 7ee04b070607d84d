// Taking part in the world table (quorvane --rangliste URL, or the setting
// `rangliste`): the session is recorded, and once a round's result is final
// the recording so far goes to the table's server, which replays it and takes
// the score from its own replay. Without it nothing is recorded or sent.
#pragma once

#include <string>
#include <string_view>

namespace win {

// An address the table can be reached at: http:// or https://, a host, no
// spaces or control characters.
bool RanglisteAdresse(std::string_view url);

// From now on the game's rounds go to the table at url (recordings of earlier
// sessions that were not delivered go first). A recording must be running
// (AufnahmeStarten).
void RanglisteStarten(const std::string& url);

// The game's two points where a round's result becomes final: the round is
// over (nameFolgt: it made the highscore table, and the name typed next
// belongs to it), and the name entry after it closed.
void RundeVorbei(bool nameFolgt);
void NameEingetragen();

// The session ends: a round still waiting for its name is handed over as it
// is, and what is being sent gets a few seconds to arrive (what does not is
// sent at the next start).
void RanglisteBeenden();

namespace rangliste {
// The sending side of the build (Einsender.cpp on the desktop, the page's
// fetch in the browser).
void Starten(const std::string& url);
void Abgeben(std::string aufnahme);  // the session's whole recording so far
void Beenden();
}  // namespace rangliste

}  // namespace win
