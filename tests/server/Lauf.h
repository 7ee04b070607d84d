// The world table's server as a process of its own, for the tests and the
// load runs: started on a free port of 127.0.0.1 (as nobody when run as
// root), ended with SIGTERM or killed.
#pragma once

#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace rl {

inline bool AlsRoot() { return geteuid() == 0; }

// A folder the server's user may write: the test's own, or nobody's when
// the tests run as root (the server refuses to stay root).
struct Ordner {
  std::filesystem::path pfad;
  Ordner() {
    char muster[] = "/tmp/quorvane-rangliste-test-XXXXXX";
    pfad = mkdtemp(muster);
    if (AlsRoot()) {
      const passwd* pw = getpwnam("nobody");
      if (pw && chown(pfad.c_str(), pw->pw_uid, pw->pw_gid) != 0) throw std::runtime_error("chown " + pfad.string());
    }
  }
  ~Ordner() {
    std::error_code ec;
    std::filesystem::remove_all(pfad, ec);
  }
  std::string operator/(const std::string& n) const { return (pfad / n).string(); }
};

class Server {
 public:
  // Starts the server with these options on a free port and waits for it to
  // listen. fsize: a file-size limit for the process (a disk that is full).
  Server(const std::string& bau, std::vector<std::string> optionen, rlim_t fsize = RLIM_INFINITY) {
    std::vector<std::string> a = {bau + "/quorvane-rangliste", "--port", "0"};
    if (AlsRoot()) a.insert(a.end(), {"--benutzer", "nobody"});
    a.insert(a.end(), optionen.begin(), optionen.end());
    int rohr[2];
    if (pipe(rohr) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      if (fsize != RLIM_INFINITY) {
        const rlimit r{fsize, fsize};
        setrlimit(RLIMIT_FSIZE, &r);
      }
      dup2(rohr[1], 2);
      close(rohr[0]);
      std::vector<char*> argv;
      for (auto& s : a) argv.push_back(s.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(rohr[1]);
    fehler_ = fdopen(rohr[0], "r");
    char zeile[512];
    while (fgets(zeile, sizeof zeile, fehler_)) {
      log_ += zeile;
      const std::string z = zeile;
      const auto p = z.find("listening on http://127.0.0.1:");
      if (p != std::string::npos) {
        port = std::stoi(z.substr(p + 30));
        break;
      }
    }
    // The rest of its messages are drained so it never blocks on them.
    leser_ = std::thread([f = fehler_, zeigen = std::getenv("QUORVANE_SERVERLOG") != nullptr] {
      char b[512];
      while (fgets(b, sizeof b, f))
        if (zeigen) std::fputs(b, stderr);
    });
  }
  ~Server() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      Warten();
    }
    if (leser_.joinable()) leser_.join();
    if (fehler_) fclose(fehler_);
  }
  void Toeten() {
    kill(pid_, SIGKILL);
    Warten();
  }
  int Warten() {
    int st = 0;
    waitpid(pid_, &st, 0);
    pid_ = -1;
    return st;
  }
  bool Laeuft() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  httplib::Client Klient() const {
    httplib::Client c("127.0.0.1", port);
    c.set_tcp_nodelay(true);
    c.set_read_timeout(120);
    return c;
  }
  pid_t Pid() const { return pid_; }
  int port = 0;
  std::string log_;

 private:
  pid_t pid_ = -1;
  FILE* fehler_ = nullptr;
  std::thread leser_;
};

}  // namespace rl
