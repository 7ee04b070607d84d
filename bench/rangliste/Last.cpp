// rangliste_last: measures the world table's server on 127.0.0.1, bounded
// in count and time. It starts its own server on a fresh SQLite file and
// reports:
//   - verification: seconds of recorded play replayed per CPU second of a
//     worker, and the worker's peak resident memory;
//   - the server's resident memory at rest;
//   - submitters: N threads each sending distinct recordings for S seconds
//     (waiting as Retry-After says after a 503), latency p50/p99 and every
//     status seen (only 201, and 503 from the queue, are expected);
//   - readers: M threads reading the table (a page of 50) for R seconds,
//     reads per second and latency p50/p99.
//
//   rangliste_last [--schreiber N] [--sekunden S] [--leser M] [--lesesekunden R]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Aufnahmen.h"
#include "Lauf.h"

namespace {

using Uhr = std::chrono::steady_clock;

double Ms(Uhr::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Anteil(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

long RssKiB(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string z;
  while (std::getline(f, z))
    if (z.rfind("VmRSS:", 0) == 0) return std::stol(z.substr(6));
  return -1;
}

// A session of about ten minutes: a round lost every 90 s or so, START
// clicked again a few seconds after each.
std::string ZehnMinuten() {
  std::vector<rl::Tat> mehr;
  for (uint32_t t = 200000; t < 600000; t += 3000) {
    mehr.push_back({t, "maus 110 205"});
    mehr.push_back({t + 100, "ab 110 205"});
    mehr.push_back({t + 200, "auf 110 205"});
  }
  return rl::Aufnahme(600000, 4711, mehr);
}

// Runs the worker on a recording (stdin) and returns its CPU seconds, its
// peak resident memory and its answer.
void Pruefer(const std::string& bau, const std::string& aufnahme, double& cpu, long& rss, std::string& antwort) {
  int ein[2], aus[2];
  if (pipe(ein) || pipe(aus)) throw std::runtime_error("pipe");
  const pid_t p = fork();
  if (p == 0) {
    dup2(ein[0], 0);
    dup2(aus[1], 1);
    close(ein[1]);
    close(aus[0]);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::string prog = bau + "/quorvane-rangliste-pruefer";
    execl(prog.c_str(), prog.c_str(), "-", nullptr);
    _exit(127);
  }
  close(ein[0]);
  close(aus[1]);
  std::thread schreiber([&] {
    if (write(ein[1], aufnahme.data(), aufnahme.size()) < 0) std::perror("write");
    close(ein[1]);
  });
  char b[4096];
  ssize_t n;
  antwort.clear();
  while ((n = read(aus[0], b, sizeof b)) > 0) antwort.append(b, size_t(n));
  close(aus[0]);
  schreiber.join();
  int st;
  rusage ru{};
  wait4(p, &st, 0, &ru);
  cpu = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
  rss = ru.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  int schreiber = 100, sekunden = 60, leser = 1000, lesesekunden = 20;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    const int v = std::atoi(argv[i + 1]);
    if (a == "--schreiber") schreiber = std::clamp(v, 1, 1000);
    else if (a == "--sekunden") sekunden = std::clamp(v, 1, 600);
    else if (a == "--leser") leser = std::clamp(v, 1, 2000);
    else if (a == "--lesesekunden") lesesekunden = std::clamp(v, 1, 600);
  }
  const std::string bau = QUORVANE_BUILD_DIR;

  // Verification speed.
  const std::string zehn = ZehnMinuten();
  double cpu = 0;
  long rss = 0;
  std::string antwort;
  double besteCpu = 1e9;
  for (int i = 0; i < 3; ++i) {
    Pruefer(bau, zehn, cpu, rss, antwort);
    besteCpu = std::min(besteCpu, cpu);
  }
  const size_t runden = size_t(std::count(antwort.begin(), antwort.end(), '{')) - 1;
  std::printf("verification: a 600 s session (%zu rounds ended) in %.2f CPU s (best of 3): %.0f s of play per CPU s;"
              " worker peak RSS %.1f MiB\n",
              runden, besteCpu, 600.0 / besteCpu, double(rss) / 1024.0);

  rl::Ordner ordner;
  rl::Server server(bau, {"--datenbank", ordner / "last.sqlite", "--pro-minute", "1000000"});
  std::this_thread::sleep_for(std::chrono::seconds(1));
  std::printf("server at rest: RSS %.1f MiB\n", double(RssKiB(server.Pid())) / 1024.0);

  // Submitters.
  {
    std::mutex m;
    std::vector<double> zeiten;
    std::map<int, int> status;
    std::atomic<uint32_t> saat{1000};
    const auto ende = Uhr::now() + std::chrono::seconds(sekunden);
    std::vector<std::thread> t;
    for (int i = 0; i < schreiber; ++i)
      t.emplace_back([&] {
        auto c = server.Klient();
        while (Uhr::now() < ende) {
          const std::string a = rl::Aufnahme(200000, saat++);
          const auto start = Uhr::now();
          auto r = c.Post("/api/runden", httplib::MultipartFormDataItems{{"aufnahme", a, "s.txt", "text/plain"}});
          const double ms = Ms(Uhr::now() - start);
          {
            std::lock_guard<std::mutex> l(m);
            zeiten.push_back(ms);
            ++status[r ? r->status : -1];
          }
          // A client waits as it is told (at most 5 s here, within the run).
          if (r && (r->status == 503 || r->status == 429))
            std::this_thread::sleep_for(std::chrono::seconds(std::clamp(std::atoi(r->get_header_value("Retry-After").c_str()), 1, 5)));
        }
      });
    for (auto& x : t) x.join();
    std::printf("submitters: %d for %d s: %zu requests, p50 %.0f ms, p99 %.0f ms;", schreiber, sekunden, zeiten.size(),
                Anteil(zeiten, 0.5), Anteil(zeiten, 0.99));
    for (auto [s, n] : status) std::printf(" %d: %d", s, n);
    std::printf("\n");
  }
  std::printf("server after the submitters: RSS %.1f MiB\n", double(RssKiB(server.Pid())) / 1024.0);

  // Readers.
  {
    std::atomic<long> gut{0}, schlecht{0};
    std::mutex m;
    std::vector<double> zeiten;
    const auto ende = Uhr::now() + std::chrono::seconds(lesesekunden);
    const auto beginn = Uhr::now();
    std::vector<std::thread> t;
    for (int i = 0; i < leser; ++i)
      t.emplace_back([&] {
        auto c = server.Klient();
        c.set_keep_alive(true);
        std::vector<double> meine;
        while (Uhr::now() < ende) {
          const auto start = Uhr::now();
          auto r = c.Get("/api/rangliste?seite=1&pro_seite=50");
          meine.push_back(Ms(Uhr::now() - start));
          (r && r->status == 200 ? gut : schlecht)++;
        }
        std::lock_guard<std::mutex> l(m);
        zeiten.insert(zeiten.end(), meine.begin(), meine.end());
      });
    for (auto& x : t) x.join();
    const double s = std::chrono::duration<double>(Uhr::now() - beginn).count();
    std::printf("readers: %d for %d s: %.0f reads/s (%ld ok, %ld failed), p50 %.1f ms, p99 %.1f ms\n", leser,
                lesesekunden, double(gut) / s, long(gut), long(schlecht), Anteil(zeiten, 0.5), Anteil(zeiten, 0.99));
  }
  std::printf("server after the readers: RSS %.1f MiB\n", double(RssKiB(server.Pid())) / 1024.0);
  return 0;
}
