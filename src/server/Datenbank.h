// The world table's storage: the verified rounds and the recordings they
// came from. Two back ends behind one interface: SQLite (a file, the
// embedded default) and PostgreSQL (shared by several server processes).
// Every statement is prepared; values are only ever bound, never spliced in.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace rl {

// The database cannot take a write now (full disk, read-only, gone away):
// the submission is answered 503 and nothing of it is kept.
struct DatenbankFehler : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Runde {
  int32_t runde = 0;  // the round's number in its session, from 1
  std::string name;   // UTF-8
  int32_t punkte = 0, level = 0;
};

struct Eintrag {
  int64_t rang = 0;
  Runde runde;
  std::string datum;     // ISO 8601, UTC
  std::string aufnahme;  // the recording's hash
};

struct Seite {
  int64_t gesamt = 0;
  std::vector<Eintrag> eintraege;
};

// What a submission stored.
struct Eintragung {
  bool doppelt = false;       // this very recording is stored already
  std::vector<Runde> neue;    // rounds of its session not stored before
};

// The schema's version this program writes; older databases are migrated
// when opened, newer ones refused.
constexpr int kSchemaVersion = 1;

class Datenbank {
 public:
  virtual ~Datenbank() = default;
  virtual bool AufnahmeBekannt(const std::string& hash) = 0;
  // Stores the recording and those of its rounds not yet stored for the
  // session, in one transaction; nothing at all when none is new.
  virtual Eintragung Eintragen(const std::string& hash, const std::string& sitzung, const std::string& inhalt,
                               const std::string& datum, const std::vector<Runde>& runden) = 0;
  // Page `seite` (from 1) of the table, best first.
  virtual Seite Rangliste(int64_t seite, int64_t proSeite) = 0;
  virtual std::optional<std::string> Aufnahme(const std::string& hash) = 0;
};

// `ort`: a postgresql:// or postgres:// URL, else the path of an SQLite file
// (its folder is made when missing).
std::unique_ptr<Datenbank> DatenbankOeffnen(const std::string& ort);
std::unique_ptr<Datenbank> SqliteOeffnen(const std::string& pfad);
std::unique_ptr<Datenbank> PostgresOeffnen(const std::string& url);

// The migrations, in order: entry i brings the schema from version i to i+1.
// Each back end has its own spelling of the same tables.
const std::vector<std::string>& SqliteMigrationen();
const std::vector<std::string>& PostgresMigrationen();

// A small pool of connections, so that each request thread uses one of its
// own at a time.
template <typename V>
class Pool {
 public:
  template <typename F>
  explicit Pool(F neu) : neu_(std::move(neu)) {}
  class Leihe {
   public:
    Leihe(Pool& p, std::unique_ptr<V> v) : p_(p), v_(std::move(v)) {}
    Leihe(const Leihe&) = delete;
    Leihe& operator=(const Leihe&) = delete;
    ~Leihe() {
      if (v_) p_.Zurueck(std::move(v_));
    }
    V* operator->() { return v_.get(); }
    V& operator*() { return *v_; }
    void Verwerfen() { v_.reset(); }  // broken: a fresh one next time

   private:
    Pool& p_;
    std::unique_ptr<V> v_;
  };
  Leihe Nimm() {
    {
      std::lock_guard<std::mutex> l(m_);
      if (!frei_.empty()) {
        auto v = std::move(frei_.back());
        frei_.pop_back();
        return Leihe(*this, std::move(v));
      }
    }
    return Leihe(*this, neu_());
  }
  void Zurueck(std::unique_ptr<V> v) {
    std::lock_guard<std::mutex> l(m_);
    frei_.push_back(std::move(v));
  }

 private:
  std::function<std::unique_ptr<V>()> neu_;
  std::mutex m_;
  std::vector<std::unique_ptr<V>> frei_;
};

}  // namespace rl
