// Sending rounds to the world table from the desktop, against an HTTP server
// in the test on 127.0.0.1 that keeps what it receives and answers as told:
// a delivered recording's file is removed; with the server down or answering
// 503 or 429 it is kept and sent at the next start; a refused one (422, 413)
// is never sent again, nor the session's longer ones; a longer recording of the session replaces the
// shorter one; the game's own points (the round over, the name stored) hand
// the recording over only while taking part.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "Dateien.h"
#include "Wiedergabe.h"
#include "server/Lauf.h"
#include "app/Spielfenster.h"
#include "platform/Aufnahme.h"
#include "platform/Einsender.h"
#include "platform/Einstellungen.h"
#include "platform/Rangliste.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The world table as far as a client sees it: POST /api/runden.
class Tabelle {
 public:
  explicit Tabelle(int von = 19000) {
    // Without SO_REUSEPORT: two tests running at once never share a port.
    server_.set_socket_options([](socket_t s) {
      int ja = 1;
      setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    });
    server_.Post("/api/runden", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> l(m_);
      if (req.has_file("aufnahme")) {
        const httplib::MultipartFormData teil = req.get_file_value("aufnahme");
        erhalten_.push_back(teil.content);
        dateinamen_.push_back(teil.filename);
      }
      res.status = antwort_;
      res.set_content(antwort_ == 422 ? R"({"fehler":"spielt nicht ab"})" : R"({"runden":[]})", "application/json");
    });
    for (port_ = von; port_ < 20000 && !server_.bind_to_port("127.0.0.1", port_); ++port_) {
    }
    EXPECT_LT(port_, 20000) << "no free port for the test server";
    faden_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the server runs would be lost, and the thread never end.
    for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(1ms);
  }
  ~Tabelle() {
    server_.stop();
    faden_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int Port() const { return port_; }
  void Antwort(int status) {
    std::lock_guard<std::mutex> l(m_);
    antwort_ = status;
  }
  std::vector<std::string> Erhalten() {
    std::lock_guard<std::mutex> l(m_);
    return erhalten_;
  }
  std::vector<std::string> Dateinamen() {
    std::lock_guard<std::mutex> l(m_);
    return dateinamen_;
  }
  // Waits (bounded) until n recordings have come in.
  bool Warte(size_t n) {
    for (int i = 0; i < 1000; ++i) {
      if (Erhalten().size() >= n) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread faden_;
  std::mutex m_;
  int antwort_ = 201;
  std::vector<std::string> erhalten_, dateinamen_;
};

std::vector<std::string> Dateien(const fs::path& ordner) {
  std::vector<std::string> namen;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(ordner, ec))
    if (e.is_regular_file()) namen.push_back(e.path().filename().string());
  return namen;
}

std::string Inhalt(const fs::path& datei) {
  const std::vector<uint8_t> b = dateien::LeseDatei(datei);
  return std::string(b.begin(), b.end());
}

const std::string kRunde1 = "saat 7\nuhr 16 17 17\n40 taste links\nuhr 16\n";
const std::string kRunde2 = kRunde1 + "uhr 17 16\n90 ende\n";

TEST(Rangliste, TheAnswersAreDeliveredRefusedOrKeptAsTheApiSays) {
  EXPECT_EQ(win::ZustellungAus(201), win::Zustellung::Angekommen);
  EXPECT_EQ(win::ZustellungAus(409), win::Zustellung::Angekommen) << "the server has it already";
  for (long s : {413L, 422L}) EXPECT_EQ(win::ZustellungAus(s), win::Zustellung::Abgelehnt) << s;
  for (long s : {0L, 200L, 404L, 429L, 500L, 502L, 503L})
    EXPECT_EQ(win::ZustellungAus(s), win::Zustellung::Spaeter) << s;
}

TEST(Rangliste, ADeliveredRecordingIsRemovedAndALongerOneOfTheSessionReplacesTheShorter) {
  dateien::Testordner ordner{"rangliste"};
  Tabelle tabelle;
  win::Einsender e(tabelle.Url() + "/", ordner.string());  // a trailing slash is no second one
  e.Abgeben(kRunde1);
  ASSERT_TRUE(tabelle.Warte(1));
  e.Abgeben(kRunde2);
  ASSERT_TRUE(tabelle.Warte(2));
  e.Beenden(5s);
  EXPECT_EQ(tabelle.Erhalten(), (std::vector<std::string>{kRunde1, kRunde2}));
  EXPECT_EQ(tabelle.Dateinamen().at(0), "aufnahme.txt");
  EXPECT_TRUE(Dateien(ordner).empty()) << "nothing is left once the server has it";
}

TEST(Rangliste, WithTheServerDownOrBusyTheRecordingIsKeptAndSentAtTheNextStart) {
  for (int status : {0, 503, 429}) {
    SCOPED_TRACE(status);
    dateien::Testordner ordner{"rangliste"};
    std::string datei;
    std::optional<Tabelle> tabelle;
    std::string url = "http://127.0.0.1:19999";  // status 0: nobody listens there
    if (status != 0) {
      tabelle.emplace();
      tabelle->Antwort(status);
      url = tabelle->Url();
    }
    {
      win::Einsender e(url, ordner.string());
      datei = e.Datei();
      e.Abgeben(kRunde1);
      e.Abgeben(kRunde2);  // the longer one of the same session, sent later
      if (tabelle) {
        ASSERT_TRUE(tabelle->Warte(1));
      }
      e.Beenden(10s);
    }
    ASSERT_EQ(Dateien(ordner), std::vector<std::string>{fs::path(datei).filename().string()}) << "one file a session";
    EXPECT_EQ(Inhalt(datei), kRunde2) << "the longest recording is kept";

    // The next start: the server answers now, and the file goes first.
    if (!tabelle) tabelle.emplace();
    tabelle->Antwort(201);
    const size_t vorher = tabelle->Erhalten().size();
    {
      win::Einsender e(tabelle->Url(), ordner.string());
      ASSERT_TRUE(tabelle->Warte(vorher + 1));
      e.Beenden(5s);
    }
    EXPECT_EQ(tabelle->Erhalten().back(), kRunde2);
    EXPECT_TRUE(Dateien(ordner).empty());
  }
}

TEST(Rangliste, ARefusedRecordingIsPutAsideAndNeverSentAgain) {
  for (int status : {422, 413}) {
    SCOPED_TRACE(status);
    dateien::Testordner ordner{"rangliste"};
    Tabelle tabelle;
    tabelle.Antwort(status);
    std::string datei;
    {
      win::Einsender e(tabelle.Url(), ordner.string());
      datei = e.Datei();
      e.Abgeben(kRunde1);
      ASSERT_TRUE(tabelle.Warte(1));
      for (int i = 0; i < 500 && !fs::exists(ordner / "abgelehnt" / fs::path(datei).filename()); ++i)
        std::this_thread::sleep_for(10ms);
      e.Abgeben(kRunde2);  // the session's longer recording starts the same way: not sent either
      e.Beenden(5s);
    }
    EXPECT_TRUE(Dateien(ordner).empty());
    EXPECT_EQ(Inhalt(ordner / "abgelehnt" / fs::path(datei).filename()), kRunde1) << "kept for the player";
    tabelle.Antwort(201);
    {
      win::Einsender e(tabelle.Url(), ordner.string());
      e.Beenden(5s);
    }
    EXPECT_EQ(tabelle.Erhalten().size(), 1u) << "not retried";
  }
}

TEST(Rangliste, ARecordingOfAnotherCopyOfTheGameStillRunningIsLeftToIt) {
  dateien::Testordner ordner{"rangliste"};
  Tabelle tabelle;
  // pid 1 always runs; a pid that runs no more is a session that ended.
  dateien::SchreibeDatei(ordner / "sitzung-20270101-000000-1.txt", std::vector<uint8_t>{'a', '\n'});
  {
    win::Einsender e(tabelle.Url(), ordner.string());
    e.Beenden(5s);
  }
  EXPECT_TRUE(tabelle.Erhalten().empty());
  EXPECT_EQ(Dateien(ordner).size(), 1u);
}

// The desktop's sender and the world table's own server: a session played
// through the replay driver (its first round lost and ranked, no name
// typed), sent as the game sends it, is in the table with the scores the
// driver reached, and nothing is left pending.
TEST(Rangliste, ASessionSentToTheRealServerIsRankedWithTheScoresOfItsReplay) {
  if (!fs::exists(QUORVANE_BUILD_DIR "/quorvane-rangliste")) GTEST_SKIP() << "built without the server";
  rl::Ordner db;
  rl::Server server(QUORVANE_BUILD_DIR, {"--datenbank", db / "rangliste.sqlite"});
  ASSERT_GT(server.port, 0) << server.log_;
  // No sound device, as the server's worker plays it: no WAV file is needed.
  setenv("SDL_AUDIODRIVER", "quorvane_kein_geraet", 1);
  const wg::Skript skript = wg::AlsAufnahme(wg::SkriptLesen(wg::DateiLesen(QUORVANE_TEST_DIR "/skripte/zwei_runden.txt")));
  const std::string aufnahme = wg::SkriptSchreiben(skript);
  const wg::Ergebnis gespielt = wg::Spielen(skript);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(gespielt.status, 0) << gespielt.fehler;
  ASSERT_FALSE(gespielt.beendeteRunden.empty());

  dateien::Testordner ordner{"rangliste_echt"};
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port);
  for (int mal = 0; mal < 2; ++mal) {  // the second time the server has it (409): delivered all the same
    win::Einsender e(url, ordner.string());
    e.Abgeben(aufnahme);
    e.Beenden(60s);
    EXPECT_TRUE(Dateien(ordner).empty()) << "delivered, so not pending";
    EXPECT_FALSE(fs::exists(ordner / "abgelehnt"));
  }

  auto antwort = server.Klient().Get("/api/rangliste");
  ASSERT_TRUE(antwort);
  ASSERT_EQ(antwort->status, 200);
  const nlohmann::json tabelle = nlohmann::json::parse(antwort->body);
  ASSERT_EQ(tabelle["gesamt"], gespielt.beendeteRunden.size());
  auto runden = gespielt.beendeteRunden;
  std::stable_sort(runden.begin(), runden.end(), [](const auto& a, const auto& b) { return a.punkte > b.punkte; });
  for (size_t i = 0; i < runden.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& zeile = tabelle["eintraege"][i];
    EXPECT_EQ(zeile["punkte"], runden[i].punkte);
    EXPECT_EQ(zeile["level"], runden[i].level);
    EXPECT_EQ(zeile["name"], runden[i].name);
  }
  EXPECT_GT(tabelle["eintraege"][0]["punkte"], 0);
  const auto datei = server.Klient().Get("/aufnahmen/" + tabelle["eintraege"][0]["aufnahme"].get<std::string>() + ".txt");
  ASSERT_TRUE(datei);
  EXPECT_EQ(datei->body, aufnahme);
}

// The game's points: the score ranked, then the name stored.
class RanglisteSpiel : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* xdg = getenv("XDG_DATA_HOME");
    if (xdg) xdgVorher_ = xdg;
    setenv("XDG_DATA_HOME", ordner_.string().c_str(), 1);
  }
  void TearDown() override {
    std::string fehler;
    win::AufnahmeBeenden(fehler);
    if (xdgVorher_) setenv("XDG_DATA_HOME", xdgVorher_->c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
  }
  dateien::Testordner ordner_{"rangliste_spiel"};
  std::optional<std::string> xdgVorher_;
};

TEST_F(RanglisteSpiel, ARankedRoundIsSentOnceItsNameIsStoredAndNothingWithoutTakingPart) {
  Tabelle tabelle;
  auto s = std::make_unique<Spielfenster>();
  std::string fehler;

  // Not taking part: the game's points do nothing, no folder is made.
  ASSERT_TRUE(win::AufnahmeStarten("", {}, fehler));
  dateien::RundeVorbei(*s, ordner_, 500);
  win::RundeVorbei(true);
  s->HighscoreNameEintragen("ANNA");
  win::RanglisteBeenden();
  ASSERT_TRUE(win::AufnahmeBeenden(fehler));
  EXPECT_FALSE(fs::exists(ordner_ / "quorvane" / "ausstehend"));

  ASSERT_TRUE(win::AufnahmeStarten("", {}, fehler));
  win::RanglisteStarten(tabelle.Url());
  dateien::RundeVorbei(*s, ordner_, 700);
  win::RundeVorbei(true);  // as the round's end does for a ranked score
  std::this_thread::sleep_for(200ms);
  EXPECT_TRUE(tabelle.Erhalten().empty()) << "the name belongs to the round: it waits for it";
  s->HighscoreNameEintragen("BERT");
  ASSERT_TRUE(tabelle.Warte(1));
  EXPECT_EQ(tabelle.Erhalten()[0], win::AufnahmeStand().value());
  // An unranked round goes at once; the end of the session sends nothing more.
  win::RundeVorbei(false);
  ASSERT_TRUE(tabelle.Warte(2));
  win::RanglisteBeenden();
  EXPECT_EQ(tabelle.Erhalten().size(), 2u);
  EXPECT_TRUE(Dateien(ordner_ / "quorvane" / "ausstehend").empty());
}

// (The command line's --rangliste is in Optionen_test's table.)
TEST(Rangliste, TheSettingIsKeptBetweenRunsAndABadAddressIsNotTaken) {
  dateien::Testordner ordner{"rangliste_einstellungen"};
  const std::string datei = (ordner / "einstellungen").string();
  win::Einstellungen e;
  e.rangliste = "http://127.0.0.1:8650";
  ASSERT_TRUE(win::SchreibeEinstellungen(datei, e));
  EXPECT_EQ(win::LiesEinstellungen(datei).rangliste, e.rangliste) << "kept between runs";
  e.rangliste.clear();
  ASSERT_TRUE(win::SchreibeEinstellungen(datei, e));
  EXPECT_EQ(Inhalt(datei).find("rangliste"), std::string::npos) << "off: no line";
  dateien::SchreibeDatei(datei, std::vector<uint8_t>{'r', 'a', 'n', 'g', 'l', 'i', 's', 't', 'e', '=', 'x', '\n'});
  EXPECT_EQ(win::LiesEinstellungen(datei).rangliste, "") << "a bad address is not taken";
}

}  // namespace
