// SIGTERM and SIGINT end the game while a message box is up, and no box
// outlives the game, however it ends. SDL's X11 box runs in a process of its
// own: this needs an X server with fonts (Xvfb, started here on a free
// display; QUORVANE_TEST_ANZEIGE names one to use instead).
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/System.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The processes whose parent is `eltern`.
std::vector<pid_t> Kinder(pid_t eltern) {
  std::vector<pid_t> k;
  for (const auto& e : fs::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream f(e.path() / "stat");
    std::string zeile;
    std::getline(f, zeile);
    const size_t klammer = zeile.rfind(')');
    if (klammer == std::string::npos) continue;
    char zustand = 0;
    int ppid = 0;
    if (std::sscanf(zeile.c_str() + klammer + 1, " %c %d", &zustand, &ppid) == 2 && ppid == eltern &&
        zustand != 'Z')
      k.push_back(pid_t(std::stoi(name)));
  }
  return k;
}

bool Lebt(pid_t p) {
  std::ifstream f("/proc/" + std::to_string(p) + "/stat");
  std::string zeile;
  if (!std::getline(f, zeile)) return false;
  const size_t klammer = zeile.rfind(')');
  return klammer != std::string::npos && klammer + 2 < zeile.size() && zeile[klammer + 2] != 'Z';
}

class Signale : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* a = std::getenv("QUORVANE_TEST_ANZEIGE")) {
      anzeige_ = a;
      return;
    }
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    int rohr[2];
    ASSERT_EQ(pipe(rohr), 0);
    xvfb_ = fork();
    ASSERT_GE(xvfb_, 0);
    if (xvfb_ == 0) {
      close(rohr[0]);
      const std::string fd = std::to_string(rohr[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(rohr[1]);
    // The number, then its line end in a write of its own: the pipe stays
    // open until that came, or the server fails on the second write.
    std::string nummer;
    char c = 0;
    while (read(rohr[0], &c, 1) == 1 && c != '\n') nummer += c;
    close(rohr[0]);
    ASSERT_FALSE(nummer.empty()) << "Xvfb did not start";
    anzeige_ = ":" + nummer;
  }
  void TearDown() override {
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      waitpid(xvfb_, nullptr, 0);
    }
  }

  // A program that shows a box and afterwards reports by its status whether
  // SDL's queue had the quit: 0 with it, 3 without, 4 when no box could be shown.
  pid_t MitKasten() {
    const pid_t p = fork();
    if (p != 0) return p;
    setenv("DISPLAY", anzeige_.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(4);
    win::MessageBox("Ein Kasten, der auf OK wartet");
    SDL_Event e;
    SDL_PumpEvents();
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) _exit(0);
    _exit(3);
  }

  std::string anzeige_;
  pid_t xvfb_ = -1;
};

TEST_F(Signale, EndTheProgramWhileAMessageBoxIsUpAndLeaveNoBoxBehind) {
  for (const int sig : {SIGTERM, SIGINT, SIGKILL}) {
    SCOPED_TRACE(strsignal(sig));
    const pid_t spiel = MitKasten();
    ASSERT_GT(spiel, 0);
    // The box's own process, once it is up.
    std::vector<pid_t> kasten;
    for (int i = 0; i < 100 && kasten.empty(); ++i) {
      std::this_thread::sleep_for(50ms);
      kasten = Kinder(spiel);
      int status = 0;
      if (kasten.empty() && waitpid(spiel, &status, WNOHANG) == spiel)
        FAIL() << "the program ended without a box, status " << status;
    }
    ASSERT_EQ(kasten.size(), 1u) << "no box came up";
    std::this_thread::sleep_for(300ms);
    kill(spiel, sig);
    int status = -1;
    bool zuEnde = false;
    for (int i = 0; i < 100 && !zuEnde; ++i) {
      std::this_thread::sleep_for(50ms);
      zuEnde = waitpid(spiel, &status, WNOHANG) == spiel;
    }
    if (!zuEnde) {
      kill(spiel, SIGKILL);
      waitpid(spiel, &status, 0);
    }
    EXPECT_TRUE(zuEnde) << "the signal did not end the program";
    if (sig != SIGKILL && zuEnde) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the quit did not reach the game: " << status;
    }
    bool weg = false;
    for (int i = 0; i < 40 && !weg; ++i) {
      weg = !Lebt(kasten[0]);
      if (!weg) std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(weg) << "the box outlived the program";
    if (!weg) kill(kasten[0], SIGKILL);
  }
}

}  // namespace
