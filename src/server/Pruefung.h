// Verification of submissions: each recording is replayed by the worker
// program (quorvane-rangliste-pruefer) in a process of its own, with limits
// on CPU time, address space and file size, in a fresh temporary folder that
// is its working folder, HOME and TMPDIR and is removed afterwards. At most
// `gleichzeitig` workers run at once; up to `warteschlange` more submissions
// wait for one; beyond that a submission is turned away at once.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include "Anfrage.h"

namespace rl {

struct Grenzen {
  unsigned cpuSekunden = 60;       // RLIMIT_CPU of a worker
  unsigned speicherMiB = 1024;     // RLIMIT_AS of a worker (0: none)
  unsigned dateiMiB = 16;          // RLIMIT_FSIZE of a worker
};

class Pruefstelle {
 public:
  // pruefer: the worker's path (for its name); datei: the worker opened with
  // O_PATH, or -1 to start it by its path.
  Pruefstelle(std::string pruefer, int datei, unsigned gleichzeitig, unsigned warteschlange, Grenzen grenzen);
  // nullopt: the queue is full. A worker that broke (killed by a limit, a
  // crash, an answer it does not give) is a refusal with its reason.
  std::optional<Befund> Pruefen(const std::string& aufnahme, const std::string& name);

 private:
  Befund Arbeiter(const std::string& aufnahme, const std::string& name);

  std::string pruefer_;
  int datei_;
  unsigned gleichzeitig_, warteschlange_;
  Grenzen grenzen_;
  std::mutex m_;
  std::condition_variable frei_;
  unsigned laufend_ = 0, wartend_ = 0;
};

}  // namespace rl
