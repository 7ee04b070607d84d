#include "Pruefung.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define QUORVANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVANE_ASAN 1
#endif
#endif

namespace rl {

namespace fs = std::filesystem;

namespace {

constexpr size_t kLaengsteAntwort = size_t{64} * 1024;

// A fresh folder of the worker's own, removed with this object.
struct Ordner {
  std::string pfad;
  Ordner(const Ordner&) = delete;
  Ordner& operator=(const Ordner&) = delete;
  Ordner() {
    const char* t = std::getenv("TMPDIR");
    std::string muster = std::string(t && *t == '/' ? t : "/tmp") + "/quorvane-pruefung-XXXXXX";
    std::vector<char> b(muster.begin(), muster.end());
    b.push_back('\0');
    if (!mkdtemp(b.data())) throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
    pfad = b.data();
  }
  ~Ordner() {
    std::error_code ec;
    fs::remove_all(pfad, ec);
  }
};

void Grenze(int art, rlim_t wert) {
  const rlimit r{wert, wert};
  setrlimit(art, &r);
}

}  // namespace

Pruefstelle::Pruefstelle(std::string pruefer, int datei, unsigned gleichzeitig, unsigned warteschlange,
                         Grenzen grenzen)
    : pruefer_(std::move(pruefer)), datei_(datei), gleichzeitig_(gleichzeitig ? gleichzeitig : 1), warteschlange_(warteschlange),
      grenzen_(grenzen) {}

std::optional<Befund> Pruefstelle::Pruefen(const std::string& aufnahme, const std::string& name) {
  {
    std::unique_lock<std::mutex> l(m_);
    if (laufend_ >= gleichzeitig_ && wartend_ >= warteschlange_) return std::nullopt;
    ++wartend_;
    frei_.wait(l, [&] { return laufend_ < gleichzeitig_; });
    --wartend_;
    ++laufend_;
  }
  struct Fertig {
    Pruefstelle& p;
    explicit Fertig(Pruefstelle& q) : p(q) {}
    Fertig(const Fertig&) = delete;
    Fertig& operator=(const Fertig&) = delete;
    ~Fertig() {
      std::lock_guard<std::mutex> l(p.m_);
      --p.laufend_;
      p.frei_.notify_one();
    }
  } fertig{*this};
  return Arbeiter(aufnahme, name);
}

Befund Pruefstelle::Arbeiter(const std::string& aufnahme, const std::string& name) {
  Ordner ordner;
  // Everything the child needs, made before the fork: after it only calls
  // that are safe in a copy of a threaded process.
  std::vector<std::string> umgebung = {"HOME=" + ordner.pfad,           "TMPDIR=" + ordner.pfad,
                                       "XDG_DATA_HOME=" + ordner.pfad,  "XDG_CONFIG_HOME=" + ordner.pfad,
                                       "XDG_CACHE_HOME=" + ordner.pfad, "XDG_RUNTIME_DIR=" + ordner.pfad,
                                       "LC_ALL=C"};  // the worker makes itself headless and silent
  for (const char* weiter : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})  // sanitizer builds keep their settings
    if (const char* w = std::getenv(weiter)) umgebung.push_back(std::string(weiter) + "=" + w);
  std::vector<char*> envp;
  envp.reserve(umgebung.size() + 1);
  for (auto& u : umgebung) envp.push_back(u.data());
  envp.push_back(nullptr);
  std::string programm = pruefer_, d = "-", n = name;
  std::vector<char*> argv = {programm.data(), d.data(), n.data(), nullptr};
  // The recording goes in on stdin, the answer comes out on stdout: the
  // server writes no file for a worker.
  int rohr[2], ein[2];
  if (pipe2(rohr, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  if (pipe2(ein, O_CLOEXEC) != 0) {
    close(rohr[0]);
    close(rohr[1]);
    throw std::runtime_error("pipe failed");
  }
  const pid_t pid = fork();
  if (pid < 0) {
    for (int fd : {rohr[0], rohr[1], ein[0], ein[1]}) close(fd);
    throw std::runtime_error("fork failed");
  }
  if (pid == 0) {
    Grenze(RLIMIT_CPU, grenzen_.cpuSekunden);
    // The address sanitizer reserves terabytes of address space up front.
#if !defined(QUORVANE_ASAN)
    if (grenzen_.speicherMiB) Grenze(RLIMIT_AS, rlim_t(grenzen_.speicherMiB) << 20);
#endif
    Grenze(RLIMIT_FSIZE, rlim_t(grenzen_.dateiMiB) << 20);
    Grenze(RLIMIT_CORE, 0);
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    const int null = open("/dev/null", O_RDWR);
    if (null < 0 || chdir(ordner.pfad.c_str()) != 0) _exit(127);
    dup2(ein[0], 0);
    dup2(rohr[1], 1);
    dup2(null, 2);
    // The server's own connections are not the worker's; its few files
    // are limited only once the server's are closed.
    if (datei_ >= 0) {
      dup2(datei_, 3);
      fcntl(3, F_SETFD, FD_CLOEXEC);
    }
    close_range(datei_ >= 0 ? 4 : 3, ~0u, 0);
    Grenze(RLIMIT_NOFILE, 64);
    if (datei_ >= 0) fexecve(3, argv.data(), envp.data());
    else execve(programm.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  close(rohr[1]);
  close(ein[0]);
  // A worker that stops reading (it broke) ends the write with EPIPE.
  std::thread schreiber([fd = ein[1], &aufnahme] {
    for (size_t ab = 0; ab < aufnahme.size();) {
      const ssize_t k = write(fd, aufnahme.data() + ab, aufnahme.size() - ab);
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) break;
      ab += size_t(k);
    }
    close(fd);
  });
  // The answer, until the worker closes its end; a worker that neither ends
  // nor uses CPU (a wait of some kind) is ended by the wall clock.
  std::string antwort;
  const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(2 * grenzen_.cpuSekunden + 10);
  bool abgebrochen = false;
  for (;;) {
    const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(frist - std::chrono::steady_clock::now());
    if (rest.count() <= 0) {
      abgebrochen = true;
      break;
    }
    pollfd p{rohr[0], POLLIN, 0};
    const int r = poll(&p, 1, int(std::min<int64_t>(rest.count(), 1000)));
    if (r < 0 && errno != EINTR) break;
    if (r <= 0) continue;
    char b[4096];
    const ssize_t k = read(rohr[0], b, sizeof b);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) break;
    antwort.append(b, size_t(k));
    if (antwort.size() > kLaengsteAntwort) {
      abgebrochen = true;
      break;
    }
  }
  close(rohr[0]);
  if (abgebrochen) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  schreiber.join();
  Befund b;
  if (WIFSIGNALED(status) || abgebrochen) {
    b.fehler = "Die Prüfung wurde abgebrochen: die Aufnahme braucht mehr Rechenzeit oder Speicher, als eine Sitzung "
               "brauchen kann.";
    return b;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
    throw std::runtime_error("cannot start the verification worker " + pruefer_);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    b.fehler = "Die Aufnahme ließ sich nicht prüfen.";
    return b;
  }
  if (auto g = BefundLesen(antwort)) return *g;
  b.fehler = "Die Aufnahme ließ sich nicht prüfen.";
  return b;
}

}  // namespace rl
