// The PostgreSQL back end (libpq): the way to several server processes on
// one database. Each connection prepares its statements once; a connection
// that broke is dropped and a fresh one made for the next request.
#include <libpq-fe.h>

#include <map>

#include "Datenbank.h"

namespace rl {

namespace {

// The statements, prepared under their names on every connection.
const std::map<std::string, std::string>& Anweisungen() {
  // ON CONFLICT DO NOTHING turns a duplicate into a count of zero rows instead of an error, which
  // would abort the whole transaction. The id at the end of the ORDER BY settles ties in score and
  // date, so that pages neither overlap nor skip a round.
  static const std::map<std::string, std::string> a = {
      {"bekannt", "SELECT 1 FROM aufnahmen WHERE hash = $1"},
      {"aufnahme_neu",
       "INSERT INTO aufnahmen (hash, sitzung, inhalt, datum) VALUES ($1, $2, $3, $4) ON CONFLICT DO NOTHING"},
      {"runde_neu",
       "INSERT INTO runden (sitzung, runde, name, punkte, level, datum, aufnahme) "
       "VALUES ($1, $2::integer, $3, $4::integer, $5::integer, $6, $7) ON CONFLICT (sitzung, runde) DO NOTHING"},
      {"anzahl", "SELECT count(*) FROM runden"},
      {"seite",
       "SELECT name, punkte, level, datum, aufnahme, runde FROM runden "
       "ORDER BY punkte DESC, datum, id LIMIT $1::bigint OFFSET $2::bigint"},
      {"inhalt", "SELECT inhalt FROM aufnahmen WHERE hash = $1"},
  };
  return a;
}

class Ergebnis {
 public:
  // Takes ownership of the result and clears it exactly once, hence no copies. PQclear accepts
  // null.
  explicit Ergebnis(PGresult* r) : r_(r) {}
  ~Ergebnis() { PQclear(r_); }
  Ergebnis(const Ergebnis&) = delete;
  Ergebnis& operator=(const Ergebnis&) = delete;
  PGresult* operator*() const { return r_; }

 private:
  PGresult* r_;
};

// One connection with its prepared statements. It is used by one borrower at a time, which the
// pool sees to, so it has no lock of its own.
class Verbindung {
 public:
  explicit Verbindung(const std::string& url) : c_(PQconnectdb(url.c_str())) {
    // libpq hands back a connection object even when connecting failed. The destructor doesn't run
    // when a constructor throws, so it is freed here, after its message has been copied out.
    if (PQstatus(c_) != CONNECTION_OK) {
      const std::string was = PQerrorMessage(c_);
      PQfinish(c_);
      throw DatenbankFehler("cannot connect to PostgreSQL: " + was);
    }
    // Keeps notices quiet, such as the one CREATE TABLE IF NOT EXISTS gives when the table is
    // there.
    Befehl("SET client_min_messages = warning");
  }
  ~Verbindung() { PQfinish(c_); }
  Verbindung(const Verbindung&) = delete;
  Verbindung& operator=(const Verbindung&) = delete;

  // A statement without values (transaction control, the schema).
  void Befehl(const std::string& sql) { Pruefe(Ergebnis(PQexec(c_, sql.c_str()))); }
  // A statement run once, its values bound, its result as text.
  std::unique_ptr<Ergebnis> Einmal(const std::string& sql, const std::vector<std::string>& werte = {}) {
    std::vector<const char*> w;
    w.reserve(werte.size());
    for (const auto& x : werte) w.push_back(x.c_str());
    // No lengths are passed, so each value is read as text up to its first zero byte. The last
    // argument, 0, asks for a text result, which Migrieren parses with stoi; Zahl can't read it.
    auto r = std::make_unique<Ergebnis>(
        PQexecParams(c_, sql.c_str(), int(w.size()), nullptr, w.data(), nullptr, nullptr, 0));
    Pruefe(*r);
    return r;
  }

  // A prepared statement with its values as text; `binaer` marks those
  // sent as bytes (bytea).
  std::unique_ptr<Ergebnis> Ausfuehren(const std::string& name, const std::vector<std::string>& werte,
                                       const std::vector<bool>& binaer = {}) {
    // Preparing waits for the first use because the statements name tables that must exist by
    // then. Migrieren therefore uses only Befehl and Einmal.
    if (!vorbereitet_) Vorbereiten();
    std::vector<const char*> w;
    std::vector<int> laengen, formate;
    for (size_t i = 0; i < werte.size(); ++i) {
      // The pointers refer into werte, which outlives the call. Lengths matter only for binary
      // values, where a recording may contain zero bytes; libpq ignores them for text.
      w.push_back(werte[i].c_str());
      laengen.push_back(int(werte[i].size()));
      formate.push_back(i < binaer.size() && binaer[i] ? 1 : 0);
    }
    auto r = std::make_unique<Ergebnis>(PQexecPrepared(c_, name.c_str(), int(w.size()), w.data(), laengen.data(),
                                                       formate.data(), 1));
    Pruefe(*r);
    return r;
  }

 private:
  void Vorbereiten() {
    for (const auto& [name, sql] : Anweisungen())
      Pruefe(Ergebnis(PQprepare(c_, name.c_str(), sql.c_str(), 0, nullptr)));
    // Set only once all statements are prepared. If one fails, the exception makes Mit drop the
    // connection, so a half-prepared one is never used again.
    vorbereitet_ = true;
  }
  void Pruefe(const Ergebnis& r) {
    // A null result counts as PGRES_FATAL_ERROR in libpq, so a lost connection ends here too.
    const auto s = PQresultStatus(*r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) throw DatenbankFehler(PQerrorMessage(c_));
  }

  PGconn* c_;
  bool vorbereitet_ = false;
};

std::string Feld(const Ergebnis& r, int zeile, int spalte) {
  // The explicit length keeps zero bytes inside a bytea value.
  return std::string(PQgetvalue(*r, zeile, spalte), size_t(PQgetlength(*r, zeile, spalte)));
}
// Results come in binary: integers in network byte order.
int64_t Zahl(const Ergebnis& r, int zeile, int spalte) {
  const auto* p = reinterpret_cast<const unsigned char*>(PQgetvalue(*r, zeile, spalte));
  int64_t v = 0;
  const int n = PQgetlength(*r, zeile, spalte);
  for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
  // A four-byte integer needs its sign restored: FF FF FF FE is first read as 4294967294 and
  // becomes -2 here. Eight-byte values, such as count(*), already fill v.
  if (n == 4) v = int32_t(uint32_t(v));
  return v;
}

// Runs f in a transaction begun by `beginn`: committed when f returns true,
// else rolled back, and rolled back when anything in it fails.
template <typename F>
void Transaktion(Verbindung& v, const char* beginn, F f) {
  v.Befehl(beginn);
  try {
    v.Befehl(f() ? "COMMIT" : "ROLLBACK");
  } catch (const DatenbankFehler&) {
    // COMMIT may itself fail and land here. A failing ROLLBACK is swallowed so that the caller
    // gets the first error, not the one that followed from it.
    try {
      v.Befehl("ROLLBACK");
    } catch (const DatenbankFehler&) {
    }
    throw;
  }
}

class Postgres : public Datenbank {
  // Runs f on a pooled connection; one that failed is not given back.
  template <typename F>
  auto Mit(F f) {
    // Borrowed outside the try so that the handler can still reach it. On success its destructor
    // returns the connection to the pool; after Verwerfen there is nothing left to return.
    auto v = pool_.Nimm();
    try {
      return f(*v);
    } catch (const DatenbankFehler&) {
      v.Verwerfen();
      throw;
    }
  }

 public:
  explicit Postgres(const std::string& url) : pool_([url] { return std::make_unique<Verbindung>(url); }) {
    // Connects and migrates at once, so an unreachable server or a newer schema makes the
    // constructor throw. The connection then goes into the pool for the first request.
    auto v = pool_.Nimm();
    Migrieren(*v);
  }

  bool AufnahmeBekannt(const std::string& hash) override {
    return Mit([&](Verbindung& v) { return PQntuples(**v.Ausfuehren("bekannt", {hash})) > 0; });
  }

  Eintragung Eintragen(const std::string& hash, const std::string& sitzung, const std::string& inhalt,
                       const std::string& datum, const std::vector<Runde>& runden) override {
    return Mit([&](Verbindung& v) {
      // Declared outside the transaction so that doppelt still reaches the caller after a
      // rollback.
      Eintragung e;
      Transaktion(v, "BEGIN", [&] {
        // The recording goes in before its rounds because runden.aufnahme refers to its hash. Only
        // inhalt is sent as bytes.
        auto a = v.Ausfuehren("aufnahme_neu", {hash, sitzung, inhalt, datum}, {false, false, true, false});
        if (std::string(PQcmdTuples(**a)) != "1") {
          e.doppelt = true;
          return false;
        }
        for (const Runde& r : runden) {
          auto n = v.Ausfuehren("runde_neu", {sitzung, std::to_string(r.runde), r.name, std::to_string(r.punkte),
                                              std::to_string(r.level), datum, hash});
          // With rounds 1 and 2 of the session stored, a longer recording holding 1 to 3 adds only
          // round 3 to neue.
          if (std::string(PQcmdTuples(**n)) == "1") e.neue.push_back(r);
        }
        // Without a new round the rollback removes the recording inserted above as well.
        return !e.neue.empty();
      });
      return e;
    });
  }

  Seite Rangliste(int64_t seite, int64_t proSeite) override {
    return Mit([&](Verbindung& v) {
      Seite s;
      // One snapshot: the count and the rows see the same table.
      Transaktion(v, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", [&] {
        s.gesamt = Zahl(*v.Ausfuehren("anzahl", {}), 0, 0);
        // Page 3 at 50 rows skips 100, so its first row has rank 101. A page past the end has no
        // rows but still reports gesamt.
        const int64_t ab = (seite - 1) * proSeite;
        auto r = v.Ausfuehren("seite", {std::to_string(proSeite), std::to_string(ab)});
        for (int i = 0; i < PQntuples(**r); ++i) {
          Eintrag e;
          e.rang = ab + i + 1;
          e.runde.name = Feld(*r, i, 0);
          e.runde.punkte = int32_t(Zahl(*r, i, 1));
          e.runde.level = int32_t(Zahl(*r, i, 2));
          e.datum = Feld(*r, i, 3);
          e.aufnahme = Feld(*r, i, 4);
          e.runde.runde = int32_t(Zahl(*r, i, 5));
          s.eintraege.push_back(std::move(e));
        }
        return true;
      });
      return s;
    });
  }

  std::optional<std::string> Aufnahme(const std::string& hash) override {
    return Mit([&](Verbindung& v) -> std::optional<std::string> {
      auto r = v.Ausfuehren("inhalt", {hash});
      if (PQntuples(**r) == 0) return std::nullopt;
      return Feld(*r, 0, 0);
    });
  }

 private:
  static void Migrieren(Verbindung& v) {
    // All steps and the version number are committed together, so a failure leaves the schema as
    // it was.
    Transaktion(v, "BEGIN", [&] {
      // Servers starting together migrate one after the other.
      v.Befehl("SELECT pg_advisory_xact_lock(4650865)");
      v.Befehl("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
      auto r = v.Einmal("SELECT version FROM schema_version");
      // No row means a new database, version 0, which runs every migration from the first.
      const int version = PQntuples(**r) > 0 ? std::stoi(Feld(*r, 0, 0)) : 0;
      const auto& m = PostgresMigrationen();
      if (version > int(m.size())) throw DatenbankFehler("the database's schema is newer than this program's");
      // Befehl suits these because PQexec accepts several statements in one string, which
      // PQexecParams does not.
      for (int i = version; i < int(m.size()); ++i) v.Befehl(m[size_t(i)]);
      if (version < int(m.size())) {
        // Delete and insert keep exactly one row, whether or not a version was stored before.
        v.Befehl("DELETE FROM schema_version");
        v.Einmal("INSERT INTO schema_version (version) VALUES ($1::integer)", {std::to_string(m.size())});
      }
      return true;
    });
  }

  // Grows to the highest number of connections in use at once; idle ones stay open until they fail
  // or this object ends.
  Pool<Verbindung> pool_;
};

}  // namespace

std::unique_ptr<Datenbank> PostgresOeffnen(const std::string& url) { return std::make_unique<Postgres>(url); }

}  // namespace rl
