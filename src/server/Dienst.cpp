/*
 * Answers the world table's HTTP requests and runs the server until a signal stops it. A
 * submission passes the address limit, the form checks, the hash lookup and the verification
 * before its rounds are stored; the JSON list and the page read the table through the same paging
 * and the same handling of database errors. Handlers run on several threads at once and share the
 * database, the verifier and the submission counter. Signals are blocked before the threads start,
 * the routes are set before the bind, and listening comes last.
 */
#include "Dienst.h"

#include <httplib.h>

#include <signal.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iostream>
#include <map>
#include <thread>

#include <nlohmann/json.hpp>

#include "Datenbank.h"
#include "Pruefsumme.h"

namespace rl {

namespace {

using nlohmann::json;

constexpr size_t kGroessteAufnahme = 1 << 20;
constexpr size_t kKoepfe = 64;  // header lines of a request at most

// The fixed width of 20 characters is what Datum expects, and compared as text such dates sort by
// time, which the ranking uses to settle equal scores.
std::string Jetzt() {
  const std::time_t t = std::time(nullptr);
  std::tm u{};
  gmtime_r(&t, &u);
  char b[32];
  std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%SZ", &u);
  return b;
}

void Json(httplib::Response& res, int status, const json& j) {
  res.status = status;
  res.set_content(j.dump(), "application/json; charset=utf-8");
}

void Fehler(httplib::Response& res, int status, const std::string& was, int spaeter = 0) {
  if (spaeter > 0) res.set_header("Retry-After", std::to_string(spaeter));
  Json(res, status, {{"fehler", was}});
}

// Submissions per address: a bucket of `proMinute` that refills steadily.
class Zaehler {
 public:
  explicit Zaehler(unsigned proMinute) : proMinute_(std::max(1u, proMinute)) {}
  // 0: allowed now; else the seconds until the next one is.
  int Nimm(const std::string& adresse) {
    // The steady clock, so that setting the system time neither fills nor empties a bucket.
    const double jetzt = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const double rate = proMinute_ / 60.0;
    std::lock_guard<std::mutex> l(m_);
    // A full bucket gives the same answer as a new one, so dropping it changes nothing for its
    // address. The walk holds the lock, so it waits until the map has passed 100000 entries.
    if (eimer_.size() > 100000) {  // forget the buckets that are full again
      for (auto it = eimer_.begin(); it != eimer_.end();)
        it = std::min<double>(proMinute_, it->second.vorrat + (jetzt - it->second.zeit) * rate) >= proMinute_
                 ? eimer_.erase(it)
                 : std::next(it);
    }
    // A new address starts full: at 10 per minute it can send ten at once, then one every six
    // seconds. A known address keeps its bucket.
    auto [it, neu] = eimer_.try_emplace(adresse, Eimer{double(proMinute_), jetzt});
    Eimer& e = it->second;
    e.vorrat = std::min<double>(proMinute_, e.vorrat + (jetzt - e.zeit) * rate);
    e.zeit = jetzt;
    if (e.vorrat >= 1) {
      e.vorrat -= 1;
      return 0;
    }
    // A refusal takes nothing from the bucket. At 10 per minute the rate is 1/6 a second; with 0.4
    // left, 0.6 is missing, which takes 3.6 seconds and is answered as 4.
    return std::max(1, int(std::ceil((1 - e.vorrat) / rate)));
  }

 private:
  // vorrat is what was left at the moment zeit, in steady-clock seconds; Nimm adds the refill
  // since then when it next looks.
  struct Eimer {
    double vorrat, zeit;
  };
  unsigned proMinute_;
  std::mutex m_;
  std::map<std::string, Eimer> eimer_;
};

json RundenJson(const std::vector<Runde>& runden) {
  json a = json::array();
  for (const Runde& r : runden)
    a.push_back({{"runde", r.runde}, {"name", r.name}, {"punkte", r.punkte}, {"level", r.level}});
  return a;
}

// Ends inside the open main element: Seite appends the table and closes main, body and html.
const char* const kSeitenKopf = R"(<!DOCTYPE html>
<html lang="de">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Weltrangliste · Quorvane</title>
<style>
:root { color-scheme: dark; }
body { margin: 0; min-height: 100vh; background: #05070d radial-gradient(ellipse at top, #1b2140 0%, #05070d 70%) no-repeat fixed;
       color: #d8dde8; font: 16px/1.5 "DejaVu Sans", system-ui, sans-serif; }
main { max-width: 52em; margin: 0 auto; padding: 2em 1em 3em; }
h1 { margin: 0; font-size: 2.4em; letter-spacing: .12em; text-transform: uppercase; color: #7ee787;
     text-shadow: 0 0 12px rgba(126, 231, 135, .35); }
.unter { margin: .3em 0 1.4em; color: #9aa4b8; }
.spielen { display: inline-block; margin-bottom: 1.4em; padding: .45em 1.1em; border-radius: .4em;
           background: #2f7d3a; color: #fff; font-weight: bold; text-decoration: none; }
.spielen:hover, .spielen:focus { background: #3b9a48; }
table { border-collapse: collapse; width: 100%; background: rgba(15, 20, 36, .85); border-radius: .5em; overflow: hidden; }
th, td { padding: .5em .8em; text-align: left; }
th { background: #1a2238; color: #9aa4b8; font-size: .8em; text-transform: uppercase; letter-spacing: .08em; }
tbody tr:nth-child(even) { background: rgba(255, 255, 255, .03); }
tbody tr:hover { background: rgba(126, 231, 135, .08); }
td.zahl, th.zahl { text-align: right; font-variant-numeric: tabular-nums; }
td.punkte { font-weight: bold; color: #fff; }
td.rang { color: #9aa4b8; }
tr.platz1 td.rang { color: #ffd54a; } tr.platz2 td.rang { color: #d0d6e0; } tr.platz3 td.rang { color: #e0a060; }
td.name { text-transform: uppercase; }  /* as the game's font shows a name: capitals only */
td.datum { color: #9aa4b8; white-space: nowrap; }
a { color: #8cc8ff; }
.leer { padding: 2em; text-align: center; color: #9aa4b8; background: rgba(15, 20, 36, .85); border-radius: .5em; }
nav.blaettern { display: flex; justify-content: space-between; margin-top: 1em; color: #9aa4b8; }
footer { margin-top: 2em; font-size: .85em; color: #6f7890; }
.rahmen { overflow-x: auto; border-radius: .5em; }
@media (max-width: 40em) {
  h1 { font-size: 1.6em; letter-spacing: .06em; }
  th, td { padding: .4em .45em; }
  td.datum { white-space: normal; }
}
</style>
</head>
<body>
<main>
<h1>Weltrangliste</h1>
<p class="unter">Jede Runde ist nachgespielt: der Server spielt die Aufnahme der Sitzung selbst noch einmal
und trägt die Punkte ein, die sein Spiel erreicht.</p>
)";

// A stored date (2027-01-03T05:20:00Z) as the page shows it: 2027-01-03 05:20 UTC.
std::string Datum(const std::string& iso) {
  // The length is tested first, so the indexes and substr calls stay in range. A date of another
  // form is shown as it is, escaped.
  if (iso.size() != 20 || iso[10] != 'T' || iso[19] != 'Z') return HtmlText(iso);
  return "<time datetime=\"" + HtmlText(iso) + "\">" + HtmlText(iso.substr(0, 10) + " " + iso.substr(11, 5)) + " UTC</time>";
}

class Dienst {
 public:
  // Keeps references to e and db, so both must outlive the service. hardware_concurrency may
  // return 0 when it cannot tell, hence the floor of 1; Dienen works out the same number for its
  // threads.
  Dienst(const Einstellungen& e, Datenbank& db)
      : e_(e), db_(db),
        pruefung_(e.pruefer, e.prueferDatei, e.gleichzeitig ? e.gleichzeitig : std::max(1u, std::thread::hardware_concurrency()),
                  e.warteschlange, e.grenzen),
        zaehler_(e.proMinute) {}

  void Einrichten(httplib::Server& s) {
    // Debian's cpp-httplib is a compiled library: its limits on the request
    // line and each header line (8 KiB) are those it was built with; the
    // rest are set here. Slow clients are cut off after 10 s without a byte.
    s.set_payload_max_length(kGroessteAufnahme + size_t{64} * 1024);
    s.set_read_timeout(10);
    s.set_write_timeout(10);
    s.set_keep_alive_max_count(100);
    s.set_tcp_nodelay(true);  // small answers go out at once, not after a delayed ACK
    s.set_keep_alive_timeout(5);
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
      res.set_header("X-Content-Type-Options", "nosniff");
      if (req.headers.size() > kKoepfe) {
        Fehler(res, 431, "Zu viele Kopfzeilen.");
        return httplib::Server::HandlerResponse::Handled;
      }
      // A client that sends no Origin, such as a command-line tool, skips this block. Whole
      // strings are compared, so scheme, host and port must all match.
      const std::string herkunft = req.get_header_value("Origin");
      if (!herkunft.empty()) {
        if (herkunft != Eigene(req)) {
          // Another site's page: no CORS headers, and no submission from it.
          if (req.method != "GET" && req.method != "HEAD") {
            Fehler(res, 403, "Einsendungen nur von der eigenen Seite.");
            return httplib::Server::HandlerResponse::Handled;
          }
        } else {
          res.set_header("Access-Control-Allow-Origin", herkunft);
          res.set_header("Vary", "Origin");
        }
      }
      return httplib::Server::HandlerResponse::Unhandled;
    });
    s.Post("/api/runden", [this](const httplib::Request& req, httplib::Response& res) { Einreichen(req, res); });
    s.Get("/api/rangliste", [this](const httplib::Request& req, httplib::Response& res) { RanglisteJson(req, res); });
    s.Get("/api/status", [](const httplib::Request&, httplib::Response& res) {
      Json(res, 200, {{"dienst", "quorvane-rangliste"}, {"version", kVersion}});
    });
    s.Get(R"(/aufnahmen/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
      // A path that AufnahmePfad does not accept is not looked up and ends in the same 404 as an
      // unknown hash.
      const auto hash = AufnahmePfad(req.matches[1]);
      std::optional<std::string> inhalt;
      if (hash) inhalt = Lesen(res, [&] { return db_.Aufnahme(*hash); });
      // Lesen has already written its 503; without this test the empty inhalt would turn it into a
      // 404.
      if (res.status == 503) return;
      if (!inhalt) return Fehler(res, 404, "Keine solche Aufnahme.");
      // The name is the hash of the content, so what lies under it does not change and may be
      // cached, here for a day.
      res.set_header("Cache-Control", "public, max-age=86400, immutable");
      res.set_content(*inhalt, "text/plain; charset=utf-8");
    });
    s.Get("/", [this](const httplib::Request& req, httplib::Response& res) { Seite(req, res); });
    if (!e_.spiel.empty()) {
      s.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
      s.set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
      // Without the final slash, relative links in the build's page would resolve against the
      // root.
      s.Get("/spiel", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/spiel/"); });
      if (!s.set_mount_point("/spiel/", e_.spiel)) throw std::runtime_error("not a folder: " + e_.spiel);
    }
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, const std::exception_ptr& ep) {
      try {
        std::rethrow_exception(ep);
      } catch (const std::exception& x) {
        std::cerr << "quorvane-rangliste: " << x.what() << '\n';
      } catch (...) {
      }
      Fehler(res, 500, "Interner Fehler.");
    });
  }

 private:
  // The page's own origin: as configured, else the Host it was asked by.
  std::string Eigene(const httplib::Request& req) const {
    return e_.herkunft.empty() ? "http://" + req.get_header_value("Host") : e_.herkunft;
  }

  // A read of the table; a database that cannot be read now is a 503.
  template <typename F>
  auto Lesen(httplib::Response& res, F f) -> decltype(f()) {
    // f must return a type whose default value means no result, such as an optional: that is what
    // the caller sees after the 503. Other exceptions go on to the server's exception handler.
    try {
      return f();
    } catch (const DatenbankFehler& x) {
      std::cerr << "quorvane-rangliste: reading the database: " << x.what() << '\n';
      Fehler(res, 503, "Die Datenbank ist gerade nicht lesbar.", 10);
      return {};
    }
  }

  // The client's address: the peer's, or behind a proxy on this machine the
  // last one the proxy added to X-Forwarded-For (earlier ones the client
  // may have written itself).
  std::string Adresse(const httplib::Request& req) const {
    // The header counts if the proxy option is set and the peer is this machine; from another peer
    // the client would be choosing its own bucket.
    if (!e_.proxy || (req.remote_addr != "127.0.0.1" && req.remote_addr != "::1")) return req.remote_addr;
    const std::string kette = req.get_header_value("X-Forwarded-For");
    const auto komma = kette.rfind(',');
    // From "a, b" this leaves b once the spaces are trimmed; with no comma the whole value stays.
    // A missing or blank header ends as the empty string and falls back to the peer's address.
    std::string a = kette.substr(komma == std::string::npos ? 0 : komma + 1);
    a.erase(0, a.find_first_not_of(' '));
    a.erase(a.find_last_not_of(' ') + 1);
    return a.empty() ? req.remote_addr : a;
  }

  // Runs the cheap checks before the verification, and a refusal returns at once. The address
  // limit comes first, so a malformed request also uses up one submission.
  void Einreichen(const httplib::Request& req, httplib::Response& res) {
    if (const int spaeter = zaehler_.Nimm(Adresse(req)))
      return Fehler(res, 429, "Zu viele Einsendungen von dieser Adresse.", spaeter);
    if (!req.is_multipart_form_data() || !req.has_file("aufnahme"))
      return Fehler(res, 400, "Erwartet: multipart/form-data mit dem Teil \"aufnahme\".");
    const std::string& aufnahme = req.get_file_value("aufnahme").content;
    // The server's own limit is on the whole request and 64 KiB higher, to leave room for the
    // form, so a recording slightly over 1 MiB gets past it and is stopped here.
    if (aufnahme.size() > kGroessteAufnahme) return Fehler(res, 413, "Die Aufnahme ist größer als 1 MiB.");
    const std::string name = req.has_file("name") ? req.get_file_value("name").content : "";
    if (!NameVorpruefen(name))
      return Fehler(res, 422, "Der Name hat mehr als acht Zeichen oder Zeichen, die die Schrift nicht hat.");
    // Taken over the exact bytes: the same session in a file that differs by one byte has another
    // hash, and Eintragen then recognises it by session and round number.
    const std::string hash = Sha256Hex(aufnahme);
    try {
      // Saves verifying a known recording again. It is not the final word, since another request
      // may store the same bytes before Eintragen runs.
      if (db_.AufnahmeBekannt(hash)) return Fehler(res, 409, "Diese Aufnahme ist schon eingetragen.");
    } catch (const DatenbankFehler& x) {
      std::cerr << "quorvane-rangliste: " << x.what() << '\n';
      return Fehler(res, 503, "Die Datenbank nimmt gerade nichts an.", 30);
    }
    // Three outcomes: no befund when the workers are busy, a befund with an error text for a
    // refused recording, else the session and rounds to store. These come from the verification,
    // not from the form.
    const auto befund = pruefung_.Pruefen(aufnahme, name);
    if (!befund) return Fehler(res, 503, "Alle Prüfer sind beschäftigt.", 5);
    if (!befund->fehler.empty()) return Fehler(res, 422, befund->fehler);
    Eintragung ein;
    try {
      ein = db_.Eintragen(hash, befund->sitzung, aufnahme, Jetzt(), befund->runden);
    } catch (const DatenbankFehler& x) {
      std::cerr << "quorvane-rangliste: storing a submission: " << x.what() << '\n';
      return Fehler(res, 503, "Die Datenbank nimmt gerade nichts an.", 30);
    }
    if (ein.doppelt) return Fehler(res, 409, "Diese Aufnahme ist schon eingetragen.");
    if (ein.neue.empty()) return Fehler(res, 409, "Alle Runden dieser Sitzung sind schon eingetragen.");
    Json(res, 201, {{"aufnahme", hash}, {"runden", RundenJson(ein.neue)}});
  }

  std::optional<Blatt> BlattAus(const httplib::Request& req) {
    const std::string seite = req.get_param_value("seite"), pro = req.get_param_value("pro_seite");
    // A missing parameter is passed as null and an empty one, as in ?seite=, as an empty string,
    // so BlattLesen can tell them apart.
    return BlattLesen(req.has_param("seite") ? &seite : nullptr, req.has_param("pro_seite") ? &pro : nullptr);
  }

  void RanglisteJson(const httplib::Request& req, httplib::Response& res) {
    const auto b = BlattAus(req);
    if (!b) return Fehler(res, 400, "seite: 1 bis 1000000000, pro_seite: 1 bis 200.");
    // The optional separates a failed read, already answered by Lesen, from a table without
    // entries.
    const auto s = Lesen(res, [&] { return std::optional(db_.Rangliste(b->seite, b->proSeite)); });
    if (!s) return;
    json eintraege = json::array();
    for (const Eintrag& e : s->eintraege)
      eintraege.push_back({{"rang", e.rang},
                           {"name", e.runde.name},
                           {"punkte", e.runde.punkte},
                           {"level", e.runde.level},
                           {"datum", e.datum},
                           {"aufnahme", e.aufnahme},
                           {"runde", e.runde.runde}});
    res.set_header("Cache-Control", "no-cache");
    Json(res, 200, {{"seite", b->seite}, {"pro_seite", b->proSeite}, {"gesamt", s->gesamt}, {"eintraege", eintraege}});
  }

  void Seite(const httplib::Request& req, httplib::Response& res) {
    auto b = BlattAus(req);
    // Wrong paging falls back to Blatt's defaults, so a bad link still shows the table; the JSON
    // route answers 400 instead.
    if (!b) b = Blatt{};
    const auto s = Lesen(res, [&] { return std::optional(db_.Rangliste(b->seite, b->proSeite)); });
    if (!s) return;
    std::string h = kSeitenKopf;
    if (!e_.spiel.empty()) h += "<a class=\"spielen\" href=\"/spiel/\">Im Browser spielen</a>\n";
    if (s->eintraege.empty()) {
      h += "<p class=\"leer\">Noch keine Runde eingetragen.</p>\n";
    } else {
      h += "<div class=\"rahmen\"><table>\n<thead><tr><th class=\"zahl\">Rang</th><th>Name</th><th class=\"zahl\">Punkte</th>"
           "<th class=\"zahl\">Level</th><th>Datum</th><th>Aufnahme</th></tr></thead>\n<tbody>\n";
      for (const Eintrag& e : s->eintraege) {
        const std::string datei = "/aufnahmen/" + HtmlText(e.aufnahme) + ".txt";
        h += "<tr" + (e.rang <= 3 ? " class=\"platz" + std::to_string(e.rang) + "\"" : std::string()) +
             "><td class=\"zahl rang\">" + std::to_string(e.rang) + "</td><td class=\"name\">" + HtmlText(e.runde.name) +
             "</td><td class=\"zahl punkte\">" + std::to_string(e.runde.punkte) + "</td><td class=\"zahl\">" +
             std::to_string(e.runde.level) + "</td><td class=\"datum\">" + Datum(e.datum) + "</td><td><a href=\"" +
             datei + "\">Aufnahme</a>";
        if (!e_.spiel.empty()) h += " · <a href=\"/spiel/?aufnahme=" + datei + "\">Abspielen</a>";
        h += "</td></tr>\n";
      }
      h += "</tbody>\n</table></div>\n";
    }
    // Rounds up: 101 rounds at 50 a page give (101 + 49) / 50 = 3. An empty table still counts as
    // one page.
    const int64_t seiten = std::max<int64_t>(1, (int64_t(s->gesamt) + b->proSeite - 1) / b->proSeite);
    h += "<nav class=\"blaettern\"><span>";
    if (b->seite > 1) h += "<a href=\"/?seite=" + std::to_string(b->seite - 1) + "\">« zurück</a>";
    h += "</span><span>Seite " + std::to_string(b->seite) + " von " + std::to_string(seiten) + "</span><span>";
    if (b->seite * b->proSeite < s->gesamt) h += "<a href=\"/?seite=" + std::to_string(b->seite + 1) + "\">weiter »</a>";
    h += "</span></nav>\n<footer>" + std::to_string(s->gesamt) +
         (s->gesamt == 1 ? " Runde" : " Runden") +
         " · als JSON: <a href=\"/api/rangliste\">/api/rangliste</a></footer>\n</main>\n</body>\n</html>\n";
    // The page has one inline style block and no script, so the policy forbids everything else; an
    // added script, image or font needs a change here.
    res.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
    res.set_header("Cache-Control", "no-cache");
    res.set_content(h, "text/html; charset=utf-8");
  }

  const Einstellungen& e_;
  Datenbank& db_;
  Pruefstelle pruefung_;
  Zaehler zaehler_;
};

}  // namespace

// Returns 0 after an ordered stop, 1 if the database, the port or the listening fails, 2 if the
// routes cannot be set up. db is declared before dienst and server and so is destroyed after them.
int Dienen(const Einstellungen& e) {
  // SIGTERM and SIGINT end the service through a thread of their own; a
  // full disk is an error of the write (SIGXFSZ would end the process).
  sigset_t ende;
  sigemptyset(&ende);
  sigaddset(&ende, SIGTERM);
  sigaddset(&ende, SIGINT);
  // New threads inherit this mask, so it has to stand before the first one starts; a thread that
  // did not block SIGTERM could take it and end the process.
  pthread_sigmask(SIG_BLOCK, &ende, nullptr);
  // Writing to a client that has gone then fails with an error instead of ending the server.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);

  std::unique_ptr<Datenbank> db;
  try {
    db = DatenbankOeffnen(e.datenbank);
  } catch (const std::exception& x) {
    std::cerr << "quorvane-rangliste: " << x.what() << '\n';
    return 1;
  }
  Dienst dienst(e, *db);
  httplib::Server server;
  const unsigned kerne = e.gleichzeitig ? e.gleichzeitig : std::max(1u, std::thread::hardware_concurrency());
  // A submission holds its thread until its verification is done, so workers and queue are counted
  // in full and 32 stay for readers: 4 cores and a queue of 64 give 100.
  const unsigned faeden = e.faeden ? e.faeden : kerne + e.warteschlange + 32;
  server.new_task_queue = [faeden] { return new httplib::ThreadPool(faeden); };
  try {
    dienst.Einrichten(server);
  } catch (const std::exception& x) {
    std::cerr << "quorvane-rangliste: " << x.what() << '\n';
    return 2;
  }
  // The library listens with a backlog of 5, too short for many readers
  // arriving at once: the socket is told a deeper one after the bind.
  int lauscher = -1;
  // Replaces the library's default socket options, so SO_REUSEADDR is set here; it lets a restart
  // bind while old connections are still closing down.
  server.set_socket_options([&lauscher](int fd) {
    const int ja = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    lauscher = fd;
  });
  int port = e.port;
  if (port == 0) port = server.bind_to_any_port(e.adresse);
  else if (!server.bind_to_port(e.adresse, port)) port = -1;
  if (port <= 0) {
    std::cerr << "quorvane-rangliste: cannot listen on " << e.adresse << ":" << e.port << '\n';
    return 1;
  }
  // On Linux a second listen on a listening socket just changes its backlog; the kernel may cap
  // the value.
  if (lauscher >= 0) listen(lauscher, 1024);
  // Uses ende and server by reference, so it has to be joined before Dienen returns. stop makes
  // listen_after_bind return in the main thread.
  std::thread waechter([&] {
    int sig = 0;
    sigwait(&ende, &sig);
    server.stop();
  });
  std::cerr << "quorvane-rangliste: listening on http://" << e.adresse << ":" << port << "/" << std::endl;
  const bool ok = server.listen_after_bind();
  // listen_after_bind can also end on its own. The thread then still sits in sigwait, and the join
  // would wait for ever without a signal sent to it.
  if (waechter.joinable()) {
    // Wakes the waiting sigwait (SIGTERM is blocked in every thread), no thread is ended.
    pthread_kill(waechter.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
    waechter.join();
  }
  return ok ? 0 : 1;
}

}  // namespace rl
