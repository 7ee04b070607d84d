// The SQLite back end: one file in WAL mode with full sync (a commit is on
// the disk before the answer goes out), one connection per request thread.
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>

#include <filesystem>
#include <map>

#include "Datenbank.h"

namespace rl {

namespace {

// A path in a file: URI, every byte but the unreserved ones escaped.
std::string Uri(const std::string& pfad) {
  // A ? or # left as it is would end the path and start the query or fragment. The bytes are read
  // as unsigned because isalnum does not accept a negative char: the UTF-8 ä becomes %C3%A4.
  std::string u;
  for (unsigned char c : pfad) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      u += char(c);
    } else {
      char b[4];
      std::snprintf(b, sizeof b, "%%%02X", c);
      u += b;
    }
  }
  return u;
}

class Verbindung {
 public:
  explicit Verbindung(const std::string& pfad) {
    // A file this process may not write (or in a folder that takes no WAL
    // file) is opened as unchanging: the table is served, every write
    // fails as read-only.
    const std::string ordner = std::filesystem::path(pfad).parent_path().string();
    const bool nurLesen = access(pfad.c_str(), F_OK) == 0 &&
                          (access(pfad.c_str(), W_OK) != 0 || access(ordner.empty() ? "." : ordner.c_str(), W_OK) != 0);
    const int rc =
        nurLesen ? sqlite3_open_v2(("file:" + Uri(pfad) + "?immutable=1").c_str(), &db_,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
                 : sqlite3_open_v2(pfad.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
      // Even after a failed open SQLite usually hands back a handle that holds the message, so the
      // text is copied before the close. The handle is null when memory ran out, and closing null
      // does nothing.
      const std::string was = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      sqlite3_close(db_);
      throw DatenbankFehler("cannot open " + pfad + ": " + was);
    }
    // Set before the first statement that needs a lock: a busy file is waited for up to 10 seconds
    // before it counts as an error.
    sqlite3_busy_timeout(db_, 10000);
    // A read-only file still serves the table: the journal mode stays as it is.
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    Ausfuehren("PRAGMA synchronous=FULL");
    // SQLite keeps this setting per connection, so making it once for the file would not do.
    Ausfuehren("PRAGMA foreign_keys=ON");
  }
  ~Verbindung() {
    // sqlite3_close refuses while prepared statements are left, so they go first.
    for (auto& [_, st] : anweisungen_) sqlite3_finalize(st);
    sqlite3_close(db_);
  }
  Verbindung(const Verbindung&) = delete;
  Verbindung& operator=(const Verbindung&) = delete;

  void Ausfuehren(const char* sql) {
    char* fehler = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &fehler) != SQLITE_OK) {
      const std::string was = fehler ? fehler : "?";
      sqlite3_free(fehler);
      throw DatenbankFehler(was);
    }
  }

  // A prepared statement of this connection, reset and unbound.
  sqlite3_stmt* Anweisung(const char* sql) {
    // The key is the pointer, not the text: pass string literals, since a buffer reused for other
    // SQL would find the old statement. A failed prepare leaves the entry null, and the next call
    // tries again.
    auto& st = anweisungen_[sql];
    if (!st && sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) Fehler();
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return st;
  }
  // One step: true while there is a row.
  bool Schritt(sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fehler();
    return false;
  }
  [[noreturn]] void Fehler() { throw DatenbankFehler(sqlite3_errmsg(db_)); }
  // An INSERT that ON CONFLICT DO NOTHING skipped counts as 0 rows. Ask right after its Schritt,
  // before another statement writes.
  int Geaendert() { return sqlite3_changes(db_); }
  void Text(sqlite3_stmt* st, int i, const std::string& s) {
    sqlite3_bind_text(st, i, s.data(), int(s.size()), SQLITE_TRANSIENT);
  }

 private:
  sqlite3* db_ = nullptr;
  std::map<const char*, sqlite3_stmt*> anweisungen_;
};

// Copies the value, since SQLite's pointer ends with the next step or reset. NULL and a
// zero-length value both come back as an empty string.
std::string Spalte(sqlite3_stmt* st, int i) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_blob(st, i));
  return p ? std::string(p, size_t(sqlite3_column_bytes(st, i))) : std::string();
}

// Rolls an open transaction back unless it was committed.
struct Transaktion {
  Verbindung& v;
  bool fertig = false;
  // BEGIN IMMEDIATE takes the write lock up front, so the wait for another writer happens here and
  // not halfway through. If it throws, the object was never built and no rollback runs.
  explicit Transaktion(Verbindung& w, const char* beginn = "BEGIN IMMEDIATE") : v(w) { v.Ausfuehren(beginn); }
  Transaktion(const Transaktion&) = delete;
  Transaktion& operator=(const Transaktion&) = delete;
  void Commit() {
    v.Ausfuehren("COMMIT");
    fertig = true;
  }
  ~Transaktion() {
    if (!fertig) {
      // An exception leaving a destructor would end the process, and ROLLBACK can fail simply
      // because SQLite has already undone the transaction after an error.
      try {
        v.Ausfuehren("ROLLBACK");
      } catch (const DatenbankFehler&) {
      }
    }
  }
};

class Sqlite : public Datenbank {
 public:
  // Migrates through a first connection, so a bad path or schema shows at the start and not at the
  // first request. The lambda keeps its own copy of the path for connections made later.
  explicit Sqlite(const std::string& pfad) : pool_([pfad] { return std::make_unique<Verbindung>(pfad); }) {
    auto v = pool_.Nimm();
    Migrieren(*v);
  }

  bool AufnahmeBekannt(const std::string& hash) override {
    auto v = pool_.Nimm();
    auto* st = v->Anweisung("SELECT 1 FROM aufnahmen WHERE hash = ?1");
    v->Text(st, 1, hash);
    return v->Schritt(st);
  }

  // Stores the recording and its rounds in one transaction and returns the rounds that were new.
  // If rounds 1 and 2 of a session are stored and a longer recording brings 1 to 3, neue holds
  // round 3. t is declared after v, so a rollback runs while the connection is still held.
  Eintragung Eintragen(const std::string& hash, const std::string& sitzung, const std::string& inhalt,
                       const std::string& datum, const std::vector<Runde>& runden) override {
    auto v = pool_.Nimm();
    Eintragung e;
    Transaktion t(*v);
    auto* a = v->Anweisung(
        "INSERT INTO aufnahmen (hash, sitzung, inhalt, datum) VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO NOTHING");
    v->Text(a, 1, hash);
    v->Text(a, 2, sitzung);
    sqlite3_bind_blob(a, 3, inhalt.data(), int(inhalt.size()), SQLITE_TRANSIENT);
    v->Text(a, 4, datum);
    v->Schritt(a);
    // The insert is the deciding test for a duplicate: two requests with the same bytes can both
    // have passed AufnahmeBekannt.
    if (v->Geaendert() == 0) {
      e.doppelt = true;
      return e;
    }
    for (const Runde& r : runden) {
      auto* st = v->Anweisung(
          "INSERT INTO runden (sitzung, runde, name, punkte, level, datum, aufnahme) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (sitzung, runde) DO NOTHING");
      v->Text(st, 1, sitzung);
      sqlite3_bind_int(st, 2, r.runde);
      v->Text(st, 3, r.name);
      sqlite3_bind_int(st, 4, r.punkte);
      sqlite3_bind_int(st, 5, r.level);
      v->Text(st, 6, datum);
      v->Text(st, 7, hash);
      v->Schritt(st);
      if (v->Geaendert() == 1) e.neue.push_back(r);
    }
    // With no new round the recording is not kept either: t rolls its insert back, and the hash
    // stays unknown.
    if (!e.neue.empty()) t.Commit();
    return e;
  }

  Seite Rangliste(int64_t seite, int64_t proSeite) override {
    auto v = pool_.Nimm();
    Seite s;
    // One read transaction: the count and the rows see the same table.
    Transaktion t(*v, "BEGIN");
    auto* n = v->Anweisung("SELECT count(*) FROM runden");
    if (v->Schritt(n)) s.gesamt = sqlite3_column_int64(n, 0);
    auto* st = v->Anweisung(
        "SELECT name, punkte, level, datum, aufnahme, runde FROM runden "
        "ORDER BY punkte DESC, datum, id LIMIT ?1 OFFSET ?2");
    // Pages count from 1: page 3 with 50 rows skips 100, and its first row gets rank 101. Ranks
    // are positions, so equal scores get different ones, the earlier date first.
    const int64_t ab = (seite - 1) * proSeite;
    sqlite3_bind_int64(st, 1, proSeite);
    sqlite3_bind_int64(st, 2, ab);
    while (v->Schritt(st)) {
      Eintrag e;
      e.rang = ab + int64_t(s.eintraege.size()) + 1;
      e.runde.name = Spalte(st, 0);
      e.runde.punkte = sqlite3_column_int(st, 1);
      e.runde.level = sqlite3_column_int(st, 2);
      e.datum = Spalte(st, 3);
      e.aufnahme = Spalte(st, 4);
      e.runde.runde = sqlite3_column_int(st, 5);
      s.eintraege.push_back(std::move(e));
    }
    t.Commit();
    return s;
  }

  std::optional<std::string> Aufnahme(const std::string& hash) override {
    auto v = pool_.Nimm();
    auto* st = v->Anweisung("SELECT inhalt FROM aufnahmen WHERE hash = ?1");
    v->Text(st, 1, hash);
    if (!v->Schritt(st)) return std::nullopt;
    return Spalte(st, 0);
  }

 private:
  // version counts the migrations already applied, 0 for a new file. At version 1 with three
  // migrations, m[1] and m[2] run and 3 is stored. One transaction holds it all, so a failing step
  // leaves the file as it was.
  static void Migrieren(Verbindung& v) {
    // Deferred: a file at the current version is only read.
    Transaktion t(v, "BEGIN");
    v.Ausfuehren("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    int version = 0;
    auto* st = v.Anweisung("SELECT version FROM schema_version");
    if (v.Schritt(st)) version = sqlite3_column_int(st, 0);
    // The SELECT stopped at its row; the reset ends it before the migrations change the schema.
    sqlite3_reset(st);
    const auto& m = SqliteMigrationen();
    if (version > int(m.size())) throw DatenbankFehler("the database's schema is newer than this program's");
    if (version == int(m.size())) return;  // nothing to write: a read-only file is fine
    for (int i = version; i < int(m.size()); ++i) v.Ausfuehren(m[size_t(i)].c_str());
    v.Ausfuehren("DELETE FROM schema_version");
    auto* neu = v.Anweisung("INSERT INTO schema_version (version) VALUES (?1)");
    sqlite3_bind_int(neu, 1, int(m.size()));
    v.Schritt(neu);
    t.Commit();
  }

  Pool<Verbindung> pool_;
};

}  // namespace

std::unique_ptr<Datenbank> SqliteOeffnen(const std::string& pfad) {
  const std::filesystem::path ordner = std::filesystem::path(pfad).parent_path();
  std::error_code ec;
  // A failure is not reported here: if the folder is really missing, the open that follows fails
  // and names the path.
  if (!ordner.empty()) std::filesystem::create_directories(ordner, ec);
  return std::make_unique<Sqlite>(pfad);
}

}  // namespace rl
