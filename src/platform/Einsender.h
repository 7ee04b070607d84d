// The desktop's sender of recordings to the world table: a thread of its own
// that writes each recording into the folder of those not yet delivered
// (ausstehend/, one file per session, replaced whole by the longer recording
// of the next round) and posts it to URL/api/runden with libcurl. A delivered
// one (201, or 409: the server has it already) is removed; one the server
// refuses for good (413, 422) is moved to ausstehend/abgelehnt/ with one
// line on stderr; any other outcome (no answer, a timeout, 429, 5xx) keeps it
// for the next start, when every file left in the folder is sent first.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace win {

enum class Zustellung { Angekommen, Abgelehnt, Spaeter };

// What an HTTP status means for a recording sent (0: no answer at all).
Zustellung ZustellungAus(long status);

// The folder of recordings not yet delivered: ausstehend/ in the user's data
// folder ($XDG_DATA_HOME/quorvane); empty when there is none.
std::string AusstehendOrdner();

class Einsender {
 public:
  // Sends to url + "/api/runden"; keeps its files in ordner (made when
  // missing). The files another session left there are sent first.
  Einsender(std::string url, std::string ordner);
  ~Einsender();
  Einsender(const Einsender&) = delete;
  Einsender& operator=(const Einsender&) = delete;

  // This session's recording so far; replaces one of it that waits unsent.
  // Once the server has refused the session's recording for good, its
  // longer ones are not sent either (they start the same way).
  void Abgeben(std::string aufnahme);
  // Waits up to frist for the work to be done, then breaks off what is still
  // being sent (its file stays) and ends the thread.
  void Beenden(std::chrono::milliseconds frist);

  // The file this session's recording is kept in.
  const std::string& Datei() const { return datei_; }

 private:
  struct Auftrag {
    std::string datei;
    std::optional<std::string> text;  // written into datei first
  };
  void Laufen();
  void Erledigen(const Auftrag& a);

  std::string ziel_, ordner_, datei_;
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<Auftrag> auftraege_;
  bool beschaeftigt_ = false, schluss_ = false;
  std::atomic<bool> abbrechen_{false};
  std::atomic<bool> abgewiesen_{false};  // this session's recording was refused
  std::thread faden_;
};

}  // namespace win
