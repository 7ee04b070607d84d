// The world table's server as it runs: the real program on 127.0.0.1 with
// its verification workers, on a real SQLite file, and on a real PostgreSQL
// when QUORVANE_PG_URL names one (mit_postgres.sh starts a cluster of its
// own for that). Recordings are made here: a player who clicks into a round
// and lets the truck stand until the round is lost, twice, typing a name
// after the first.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <libpq-fe.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "Aufnahmen.h"
#include "Lauf.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
const std::string Bau = QUORVANE_BUILD_DIR;
using rl::Aufnahme;
using rl::Tat;
using rl::AlsRoot;
using rl::Ordner;
using rl::Server;

// ------------------------------------------------------------ the server

httplib::Result Einreichen(const Server& s, const std::string& aufnahme, const std::string& name = "",
                           httplib::Headers koepfe = {}, std::vector<httplib::MultipartFormData> mehr = {}) {
  httplib::MultipartFormDataItems teile = {{"aufnahme", aufnahme, "sitzung.txt", "text/plain"}};
  if (!name.empty()) teile.push_back({"name", name, "", ""});
  teile.insert(teile.end(), mehr.begin(), mehr.end());
  return s.Klient().Post("/api/runden", koepfe, teile);
}

json Tabelle(const Server& s) {
  auto r = s.Klient().Get("/api/rangliste?pro_seite=200");
  if (!r || r->status != 200) return json();
  return json::parse(r->body);
}

// What the worker itself makes of a file: the rounds its replay reaches.
json Nachgespielt(const std::string& aufnahme) {
  Ordner o;
  const std::string d = o / "a.txt";
  std::ofstream(d, std::ios::binary) << aufnahme;
  const std::string befehl = "SDL_VIDEODRIVER=dummy '" + Bau + "/quorvane-rangliste-pruefer' '" + d + "'";
  FILE* p = popen(befehl.c_str(), "r");
  std::string aus;
  char b[4096];
  size_t n;
  while ((n = fread(b, 1, sizeof b, p)) > 0) aus.append(b, n);
  pclose(p);
  return json::parse(aus);
}

// ------------------------------------------------------------ back ends

// The database of one test: a fresh SQLite file, or a fresh database on
// the PostgreSQL cluster.
struct Datenbank {
  Ordner ordner;
  std::string ort;
  explicit Datenbank(const std::string& art) {
    if (art == "sqlite") {
      ort = ordner / "rangliste.sqlite";
      return;
    }
    static std::atomic<int> nummer{0};
    std::string name = "t";  // (built in steps: GCC 12 warns wrongly about "t" + std::string)
    name += std::to_string(getpid()) + "_" + std::to_string(nummer++);
    const std::string url = std::getenv("QUORVANE_PG_URL");
    PGconn* c = PQconnectdb(url.c_str());
    EXPECT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
    PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
    EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);
    // The cluster's URL with this database in place of its own.
    const auto frage = url.find('?');
    const auto pfad = url.rfind('/', frage);
    ort = url.substr(0, pfad + 1) + name + (frage == std::string::npos ? "" : url.substr(frage));
  }
};

class Rangliste : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "postgres" && !std::getenv("QUORVANE_PG_URL"))
      GTEST_SKIP() << "no PostgreSQL (tests/server/mit_postgres.sh starts one)";
    db_ = std::make_unique<Datenbank>(GetParam());
  }
  std::vector<std::string> Mit(std::vector<std::string> o = {}) {
    o.insert(o.begin(), {"--datenbank", db_->ort, "--pro-minute", "1000"});
    return o;
  }
  std::unique_ptr<Datenbank> db_;
};

std::vector<json> Runden(const httplib::Result& r) {
  const json j = json::parse(r->body);
  return std::vector<json>(j["runden"].begin(), j["runden"].end());
}

TEST_P(Rangliste, StoresEveryFinishedRoundWithTheScoreOfItsReplay) {
  Server s(Bau, Mit());
  // A claimed score in a form field and in a comment line is never read.
  const std::string a = Aufnahme(200000) + "# punkte 999999\n";
  auto r = Einreichen(s, a, "BERND", {}, {{"punkte", "999999", "", ""}});
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 201) << r->body;
  const json j = json::parse(r->body);
  EXPECT_EQ(j["runden"], json::parse(R"([{"runde":1,"name":"ANNA","punkte":165,"level":0},
                                         {"runde":2,"name":"BERND","punkte":160,"level":0}])"));
  const json t = Tabelle(s);
  ASSERT_EQ(t["gesamt"], 2);
  EXPECT_EQ(t["eintraege"][0]["rang"], 1);
  EXPECT_EQ(t["eintraege"][0]["name"], "ANNA");
  EXPECT_EQ(t["eintraege"][1]["punkte"], 160);
  const std::string hash = j["aufnahme"];
  auto datei = s.Klient().Get("/aufnahmen/" + hash + ".txt");
  ASSERT_TRUE(datei);
  EXPECT_EQ(datei->status, 200);
  EXPECT_EQ(datei->body, a);
  auto seite = s.Klient().Get("/");
  ASSERT_TRUE(seite);
  EXPECT_NE(seite->body.find("<td class=\"name\">BERND</td>"), std::string::npos);
  EXPECT_NE(seite->body.find("/aufnahmen/" + hash + ".txt"), std::string::npos);
  // The same file again.
  r = Einreichen(s, a, "BERND");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 409);
  EXPECT_EQ(Tabelle(s)["gesamt"], 2);
}

TEST_P(Rangliste, ALongerRecordingOfTheSessionAddsOnlyItsNewRounds) {
  Server s(Bau, Mit());
  auto r = Einreichen(s, Aufnahme(94000));
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 201) << r->body;
  ASSERT_EQ(Runden(r).size(), 1u);
  r = Einreichen(s, Aufnahme(200000), "OTTO");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 201) << r->body;
  const auto neu = Runden(r);
  ASSERT_EQ(neu.size(), 1u);
  EXPECT_EQ(neu[0]["runde"], 2);
  EXPECT_EQ(neu[0]["name"], "OTTO");
  // A different file of the same session with no round that is not stored.
  r = Einreichen(s, Aufnahme(150000));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 409);
  EXPECT_EQ(Tabelle(s)["gesamt"], 2);
  // Another player's session with the same seed and first input is a
  // session of its own.
  r = Einreichen(s, Aufnahme(200000, 4711, {{50000, "taste rechts"}, {50500, "los rechts"}}));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 201) << r->body;
  EXPECT_EQ(Tabelle(s)["gesamt"], 4);
}

TEST_P(Rangliste, EditedInputsGetTheScoreTheyPlay) {
  Server s(Bau, Mit());
  // Driving left and right for a while in the first round, typed into the file.
  std::vector<Tat> mehr;
  for (uint32_t t = 1000; t < 60000; t += 4000) {
    mehr.push_back({t, "taste rechts"});
    mehr.push_back({t + 1500, "los rechts"});
  }
  const std::string a = Aufnahme(200000, 4711, mehr);
  const json erwartet = Nachgespielt(a);
  ASSERT_TRUE(erwartet.contains("runden")) << erwartet.dump();
  auto r = Einreichen(s, a);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 201) << r->body;
  EXPECT_EQ(json::parse(r->body)["runden"], erwartet["runden"]);
  EXPECT_NE(erwartet["runden"][0]["punkte"], 165) << "the edit changed nothing";
}

TEST_P(Rangliste, HostileSubmissionsAreRefusedAndNoneIsStored) {
  Server s(Bau, Mit());
  const std::string gut = Aufnahme(200000);
  std::string endlos = "saat 3\n";
  for (int i = 0; i < 20000; ++i) endlos += "uhr 4294967295 4294967295 4294967295 4294967295\n";
  std::string gedraengt = "saat 3\nuhr 16 17 17\n";
  for (int i = 0; i < 5000; ++i) gedraengt += "40 taste " + std::to_string(i % 2 ? 37 : 39) + "\n";
  gedraengt += "uhr 16 17 17\n";
  std::string muell(300000, '\0');
  for (size_t i = 0; i < muell.size(); ++i) muell[i] = char((i * 2654435761u) >> 13);
  struct Fall {
    std::string name, aufnahme, spielername;
    int status;
  };
  std::vector<Fall> faelle = {
      {"huge", std::string(1200 * 1024, 'x'), "", 413},
      {"just over 1 MiB", gut + std::string((1 << 20) + 1 - gut.size(), '#'), "", 413},
      {"cut inside its only round", gut.substr(0, gut.size() / 3), "", 422},
      {"cut inside a line", gut.substr(0, gut.find("uhr", gut.size() / 2) + 5) + "x", "", 422},
      {"forged: not a recording", muell, "", 422},
      {"forged: a hex table of the wrong length", "saat 1\nhiscore 2020zz\nuhr 16\n", "", 422},
      {"endless clock", endlos, "", 422},
      {"thousands of events in one millisecond", gedraengt, "", 422},
      {"empty", "", "", 422},
      {"a name the font cannot show", gut, "<b>&", 422},
      {"a name of nine characters", gut, "ABCDEFGHI", 422},
      {"a name that is not UTF-8", gut, "\xff\xfe", 422},
  };
  // The replay corpus: test scripts, not recordings of a session.
  for (const auto& e : fs::directory_iterator(std::string(QUORVANE_TEST_DIR) + "/skripte"))
    if (e.path().extension() == ".txt") {
      std::ifstream f(e.path(), std::ios::binary);
      faelle.push_back({e.path().filename().string(), {std::istreambuf_iterator<char>(f), {}}, "", 422});
    }
  for (const Fall& f : faelle) {
    auto r = Einreichen(s, f.aufnahme, f.spielername);
    ASSERT_TRUE(r) << f.name << ": no answer";
    EXPECT_EQ(r->status, f.status) << f.name << ": " << r->body;
    if (f.status == 422) {
      EXPECT_FALSE(json::parse(r->body)["fehler"].get<std::string>().empty()) << f.name;
    }
  }
  auto ohne = s.Klient().Post("/api/runden", "x", "text/plain");
  ASSERT_TRUE(ohne);
  EXPECT_EQ(ohne->status, 400);
  // Requests past the limits on headers and on the request line.
  httplib::Headers viele;
  for (int i = 0; i < 100; ++i) viele.emplace("X-K" + std::to_string(i), "v");
  auto koepfe = s.Klient().Get("/api/status", viele);
  ASSERT_TRUE(koepfe);
  EXPECT_EQ(koepfe->status, 431);
  auto lang = s.Klient().Get("/api/rangliste?seite=" + std::string(9000, '1'));
  ASSERT_TRUE(lang);
  EXPECT_EQ(lang->status, 414);
  for (const char* falsch : {"seite=0", "seite=-1", "pro_seite=201", "seite=1x", "seite=99999999999"}) {
    auto r = s.Klient().Get(std::string("/api/rangliste?") + falsch);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400) << falsch;
  }
  EXPECT_TRUE(s.Laeuft());
  EXPECT_EQ(Tabelle(s)["gesamt"], 0);
}

TEST_P(Rangliste, SubmissionsAreLimitedPerAddress) {
  Server s(Bau, {"--datenbank", db_->ort, "--pro-minute", "2"});
  for (int i = 0; i < 2; ++i) {
    auto r = Einreichen(s, "kaputt");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 422);
  }
  auto r = Einreichen(s, Aufnahme(200000));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 429);
  EXPECT_FALSE(r->get_header_value("Retry-After").empty());
}

// Behind a proxy (--proxy) the address the proxy adds counts, not one the
// client wrote before it; without --proxy the header is not read.
TEST(RanglisteStart, BehindAProxyEachClientHasItsOwnLimit) {
  Datenbank db("sqlite");
  const auto status = [](const Server& s, const std::string& kette) {
    auto r = Einreichen(s, "kaputt", "", {{"X-Forwarded-For", kette}});
    return r ? r->status : -1;
  };
  {
    Server s(Bau, {"--datenbank", db.ort, "--pro-minute", "1", "--proxy"});
    EXPECT_EQ(status(s, "10.0.0.1"), 422);
    EXPECT_EQ(status(s, "10.0.0.1"), 429);
    EXPECT_EQ(status(s, "10.0.0.1, 10.0.0.2"), 422);
    EXPECT_EQ(status(s, "10.0.0.9, 10.0.0.2"), 429);
  }
  Server s(Bau, {"--datenbank", db.ort, "--pro-minute", "1"});
  EXPECT_EQ(status(s, "10.0.0.1"), 422);
  EXPECT_EQ(status(s, "10.0.0.2"), 429);
}

// A server holding many connections (more than a worker may have files)
// still starts its workers: they get none of the server's.
TEST(RanglisteStart, ManyOpenConnectionsDoNotKeepAWorkerFromStarting) {
  Datenbank db("sqlite");
  Server s(Bau, {"--datenbank", db.ort, "--faeden", "200"});
  std::vector<int> offen;
  for (int i = 0; i < 100; ++i) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(s.port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    offen.push_back(fd);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  auto r = Einreichen(s, Aufnahme(200000));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 201) << r->body;
  for (int fd : offen) close(fd);
}

// Installed where only root may look (a build in /root): the server opens
// its worker before it becomes nobody, so the worker still starts.
TEST(RanglisteStart, AWorkerInAFolderOnlyRootMayEnterStillStarts) {
  if (!AlsRoot()) GTEST_SKIP() << "not root";
  char muster[] = "/tmp/quorvane-nur-root-XXXXXX";
  const fs::path ordner = mkdtemp(muster);  // mode 0700, root's
  for (const char* p : {"quorvane-rangliste", "quorvane-rangliste-pruefer"})
    fs::copy_file(Bau + "/" + p, ordner / p);
  Datenbank db("sqlite");
  {
    Server s(ordner.string(), {"--datenbank", db.ort});
    auto r = Einreichen(s, Aufnahme(200000));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 201) << r->body;
  }
  fs::remove_all(ordner);
}

TEST_P(Rangliste, AFullQueueIsAnsweredAtOnce) {
  Server s(Bau, Mit({"--gleichzeitig", "1", "--warteschlange", "0", "--cpu-sekunden", "600"}));
  std::vector<int> status(6);
  std::vector<std::string> spaeter(6);
  std::vector<std::thread> t;
  for (size_t i = 0; i < status.size(); ++i)
    t.emplace_back([&, i] {
      // Ten minutes each (most on the table page): the worker is busy while the others arrive.
      auto r = Einreichen(s, Aufnahme(600000, 100 + uint32_t(i)));
      status[i] = r ? r->status : -1;
      if (r) spaeter[i] = r->get_header_value("Retry-After");
    });
  for (auto& x : t) x.join();
  int angenommen = 0, voll = 0;
  for (size_t i = 0; i < status.size(); ++i) {
    if (status[i] == 201) ++angenommen;
    if (status[i] == 503) {
      ++voll;
      EXPECT_FALSE(spaeter[i].empty());
    }
  }
  EXPECT_EQ(angenommen + voll, int(status.size()));
  EXPECT_GE(angenommen, 1);
  EXPECT_GE(voll, 1);
  EXPECT_EQ(Tabelle(s)["gesamt"], 2 * angenommen);
}

TEST_P(Rangliste, OnlyItsOwnOriginMaySubmitOrReadAcrossOrigins) {
  Server s(Bau, Mit());
  auto r = Einreichen(s, Aufnahme(200000), "", {{"Origin", "http://fremd.example"}});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 403);
  auto c = s.Klient();
  auto fremd = c.Get("/api/rangliste", {{"Origin", "http://fremd.example"}});
  ASSERT_TRUE(fremd);
  EXPECT_FALSE(fremd->has_header("Access-Control-Allow-Origin"));
  const std::string eigen = "http://127.0.0.1:" + std::to_string(s.port);
  auto selbst = c.Get("/api/rangliste", {{"Origin", eigen}});
  ASSERT_TRUE(selbst);
  EXPECT_EQ(selbst->get_header_value("Access-Control-Allow-Origin"), eigen);
  EXPECT_EQ(Tabelle(s)["gesamt"], 0);
}

TEST_P(Rangliste, AnAcceptedSubmissionSurvivesAKill) {
  std::string hash;
  {
    Server s(Bau, Mit());
    auto r = Einreichen(s, Aufnahme(200000));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 201);
    hash = json::parse(r->body)["aufnahme"];
    s.Toeten();
  }
  Server s(Bau, Mit());
  const json t = Tabelle(s);
  EXPECT_EQ(t["gesamt"], 2);
  auto datei = s.Klient().Get("/aufnahmen/" + hash + ".txt");
  ASSERT_TRUE(datei);
  EXPECT_EQ(datei->status, 200);
}

INSTANTIATE_TEST_SUITE_P(Datenbanken, Rangliste, ::testing::Values("sqlite", "postgres"),
                         [](const auto& i) { return i.param; });

// A disk that takes no more: the submission is refused with 503, the table
// is still served, and nothing of the submission is found afterwards.
TEST(RanglisteSqlite, AFullDiskRefusesTheSubmissionAndKeepsServing) {
  Datenbank db("sqlite");
  {
    Server s(Bau, {"--datenbank", db.ort});
    ASSERT_EQ(Tabelle(s)["gesamt"], 0);
  }
  // The schema is written; the recording padded past what the disk takes.
  const std::string a = Aufnahme(200000) + "#" + std::string(600000, 'x') + "\n";
  {
    Server s(Bau, {"--datenbank", db.ort}, 256 * 1024);
    auto r = Einreichen(s, a);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 503) << r->body;
    EXPECT_FALSE(r->get_header_value("Retry-After").empty());
    EXPECT_EQ(Tabelle(s)["gesamt"], 0);
    EXPECT_TRUE(s.Laeuft());
  }
  Server s(Bau, {"--datenbank", db.ort});
  EXPECT_EQ(Tabelle(s)["gesamt"], 0);
  auto r = Einreichen(s, a);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 201) << "the refused file was kept as stored: " << r->body;
}

TEST(RanglisteSqlite, AReadOnlyDatabaseServesTheTableAndRefusesSubmissions) {
  Datenbank db("sqlite");
  {
    Server s(Bau, {"--datenbank", db.ort});
    auto r = Einreichen(s, Aufnahme(200000));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 201);
  }
  chmod(db.ort.c_str(), 0444);
  chmod(db.ordner.pfad.c_str(), 0555);
  {
    Server s(Bau, {"--datenbank", db.ort});
    EXPECT_EQ(Tabelle(s)["gesamt"], 2);
    auto r = Einreichen(s, Aufnahme(200000, 99));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 503) << r->body;
    EXPECT_EQ(Tabelle(s)["gesamt"], 2);
  }
  chmod(db.ordner.pfad.c_str(), 0755);
}

TEST(RanglistePostgres, TwoServersShareOneDatabase) {
  if (!std::getenv("QUORVANE_PG_URL")) GTEST_SKIP() << "no PostgreSQL (tests/server/mit_postgres.sh starts one)";
  Datenbank db("postgres");
  Server a(Bau, {"--datenbank", db.ort}), b(Bau, {"--datenbank", db.ort});
  const std::string aufnahme = Aufnahme(200000);
  auto r = Einreichen(a, aufnahme);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 201) << r->body;
  EXPECT_EQ(Tabelle(b)["gesamt"], 2);
  r = Einreichen(b, aufnahme);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 409);
}

TEST(RanglisteStart, RefusesToRunAsRootWithoutAUser) {
  if (!AlsRoot()) GTEST_SKIP() << "not root";
  const pid_t p = fork();
  if (p == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    execl((Bau + "/quorvane-rangliste").c_str(), "quorvane-rangliste", "--port", "0", nullptr);
    _exit(127);
  }
  int st = 0;
  waitpid(p, &st, 0);
  EXPECT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 2);
}

}  // namespace
