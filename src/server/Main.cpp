// quorvane-rangliste: the world table's server. Options, the user it runs
// as, then the service (Dienst.cpp).
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>

#include "Dienst.h"

namespace {

namespace fs = std::filesystem;

// The defaults for port, queue and rate are repeated by hand from Einstellungen, and the thread
// count from Dienen; change both together.
const char* const kHilfe = R"(Aufruf / usage: quorvane-rangliste [OPTIONEN]

Die Weltrangliste von Quorvane: nimmt Aufnahmen von Sitzungen an, spielt sie
mit dem Spiel selbst nach und trägt jede beendete Runde mit dem Ergebnis der
Wiedergabe ein. / The world table: takes session recordings, replays them
with the game's own engine and stores every finished round with the score
its replay reaches.

  --adresse ADR         listen on ADR (default 127.0.0.1)
  --port N              port (default 8650; 0: any free one, printed on stderr)
  --datenbank ORT       an SQLite file, or postgresql://... (default:
                        $XDG_DATA_HOME/quorvane-rangliste/rangliste.sqlite)
  --spiel ORDNER        serve the browser build's folder under /spiel/
  --herkunft URL        the public origin behind a proxy (https://host), for CORS
  --benutzer NAME       started as root: run as this user (required then)
  --proxy               behind a reverse proxy on this machine: the submission
                        limit counts the address it adds to X-Forwarded-For
  --pruefer PROGRAMM    the verification worker (default: beside this program)
  --gleichzeitig N      verifications at once (default: one per core)
  --warteschlange N     submissions waiting for a worker (default 64; more: 503)
  --pro-minute N        submissions per address and minute (default 10; more: 429)
  --faeden N            request threads (default: workers + queue + 32)
  --cpu-sekunden N      CPU time of one verification (default 60)
  --speicher-mib N      address space of one verification (default 1024; 0: no limit)
  --help                this text
  --version             the version
)";

// The user to run as: root only drops to --benutzer, nobody else changes.
bool Benutzer(const std::string& name, std::string& home) {
  // Started as anyone else, the process keeps its user and --benutzer has no effect. home stays
  // empty then, and Datenordner falls back to HOME.
  if (geteuid() != 0) return true;
  if (name.empty()) {
    std::cerr << "quorvane-rangliste: refusing to run as root; give --benutzer NAME to run as\n";
    return false;
  }
  const passwd* pw = getpwnam(name.c_str());
  // An account with uid 0 is root under another name.
  if (!pw || pw->pw_uid == 0) {
    std::cerr << "quorvane-rangliste: no unprivileged user " << name << '\n';
    return false;
  }
  // The order matters: once setuid has given up root, the process may no longer change its groups.
  // For root, setuid replaces the saved id as well, so the last call, setuid(0), must fail; if it
  // succeeds, the drop did not hold.
  if (setgroups(0, nullptr) != 0 || setgid(pw->pw_gid) != 0 || setuid(pw->pw_uid) != 0 || setuid(0) == 0) {
    std::cerr << "quorvane-rangliste: cannot become " << name << '\n';
    return false;
  }
  // HOME in the environment may still be root's, so the folder comes from the user's own entry.
  home = pw->pw_dir ? pw->pw_dir : "";
  return true;
}

std::string Datenordner(const std::string& home) {
  const char* x = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG specification asks. After it, the home of the
  // user changed to goes before HOME.
  if (x && *x == '/') return x;
  const char* h = std::getenv("HOME");
  return (home.empty() ? (h ? h : "") : home) + "/.local/share";
}

std::string Pruefer() {
  std::error_code ec;
  // The link names the running program itself, so the worker is found beside it whatever the
  // working directory or PATH.
  const fs::path selbst = fs::read_symlink("/proc/self/exe", ec);
  return (selbst.parent_path() / "quorvane-rangliste-pruefer").string();
}

bool Zahl(const std::string& s, unsigned& aus, unsigned bis) {
  // stoul alone would take a sign, leading spaces or trailing letters. Nine digits at most,
  // 999999999, fit an unsigned, so the conversion cannot overflow or throw. aus is written even
  // when it is over bis, so use it only after true.
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  aus = unsigned(std::stoul(s));
  return aus <= bis;
}

}  // namespace

int main(int argc, char** argv) {
  rl::Einstellungen e;
  unsigned port = unsigned(e.port);
  // Each entry checks its value, writes it to e or port and returns whether it is acceptable; an
  // empty one is refused. An option given twice keeps the last value.
  const std::map<std::string, std::function<bool(const std::string&)>> mitWert = {
      {"--adresse", [&](const std::string& v) { return !(e.adresse = v).empty(); }},
      {"--port", [&](const std::string& v) { return Zahl(v, port, 65535); }},
      {"--datenbank", [&](const std::string& v) { return !(e.datenbank = v).empty(); }},
      {"--spiel", [&](const std::string& v) { return !(e.spiel = v).empty(); }},
      {"--herkunft", [&](const std::string& v) { return !(e.herkunft = v).empty(); }},
      {"--benutzer", [&](const std::string& v) { return !(e.benutzer = v).empty(); }},
      {"--pruefer", [&](const std::string& v) { return !(e.pruefer = v).empty(); }},
      {"--gleichzeitig", [&](const std::string& v) { return Zahl(v, e.gleichzeitig, 4096); }},
      {"--warteschlange", [&](const std::string& v) { return Zahl(v, e.warteschlange, 100000); }},
      {"--pro-minute", [&](const std::string& v) { return Zahl(v, e.proMinute, 1000000) && e.proMinute > 0; }},
      {"--faeden", [&](const std::string& v) { return Zahl(v, e.faeden, 100000); }},
      {"--cpu-sekunden", [&](const std::string& v) { return Zahl(v, e.grenzen.cpuSekunden, 86400); }},
      {"--speicher-mib", [&](const std::string& v) { return Zahl(v, e.grenzen.speicherMiB, 1u << 20); }},
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help") {
      std::cout << kHilfe;
      return 0;
    }
    if (a == "--version") {
      std::cout << "quorvane-rangliste " << rl::kVersion << '\n';
      return 0;
    }
    if (a == "--proxy") {
      e.proxy = true;
      continue;
    }
    const auto it = mitWert.find(a);
    // Tested in this order because it->second may be called only once the option is known and a
    // value follows. The value is taken whatever it looks like: --spiel --proxy means a folder
    // named --proxy.
    if (it == mitWert.end() || i + 1 >= argc || !it->second(argv[i + 1])) {
      std::cerr << "quorvane-rangliste: " << (it == mitWert.end() ? "unknown option " : "bad value for ") << a
                << " (--help lists the options)\n";
      return 2;
    }
    ++i;
  }
  e.port = int(port);
  if (e.pruefer.empty()) e.pruefer = Pruefer();
  // Opened while the server may still be root: the user it becomes may not
  // see the folders on the way (a build in /root), only the file itself.
  e.prueferDatei = open(e.pruefer.c_str(), O_PATH | O_CLOEXEC);
  if (e.prueferDatei < 0) {
    std::cerr << "quorvane-rangliste: cannot find the verification worker " << e.pruefer << '\n';
    return 2;
  }
  std::string home;
  // Comes before anything is created: the database folder and file then belong to the new user,
  // and umask 077 keeps them closed to others. The default path below also needs home.
  if (!Benutzer(e.benutzer, home)) return 2;
  umask(077);
  if (e.datenbank.empty()) e.datenbank = Datenordner(home) + "/quorvane-rangliste/rangliste.sqlite";
  return rl::Dienen(e);
}
