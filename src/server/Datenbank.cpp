#include "Datenbank.h"

namespace rl {

namespace {

// Version 1: the recordings, and the rounds ranked by score. `bytes` and
// `schluessel` are the back end's spelling of a byte string and of a
// growing row number.
std::string Schema1(const std::string& bytes, const std::string& schluessel) {
  return R"(
CREATE TABLE aufnahmen (
  hash    TEXT PRIMARY KEY,
  sitzung TEXT NOT NULL,
  inhalt  )" + bytes + R"( NOT NULL,
  datum   TEXT NOT NULL
);
CREATE TABLE runden (
  id       )" + schluessel + R"( PRIMARY KEY,
  sitzung  TEXT NOT NULL,
  runde    INTEGER NOT NULL,
  name     TEXT NOT NULL,
  punkte   INTEGER NOT NULL,
  level    INTEGER NOT NULL,
  datum    TEXT NOT NULL,
  aufnahme TEXT NOT NULL REFERENCES aufnahmen(hash),
  UNIQUE (sitzung, runde)
);
CREATE INDEX runden_rang ON runden (punkte DESC, datum, id);
)";
}

}  // namespace

const std::vector<std::string>& SqliteMigrationen() {
  static const std::vector<std::string> m = {Schema1("BLOB", "INTEGER")};
  return m;
}

const std::vector<std::string>& PostgresMigrationen() {
  static const std::vector<std::string> m = {Schema1("BYTEA", "BIGSERIAL")};
  return m;
}

std::unique_ptr<Datenbank> DatenbankOeffnen(const std::string& ort) {
  if (ort.rfind("postgresql://", 0) == 0 || ort.rfind("postgres://", 0) == 0) return PostgresOeffnen(ort);
  return SqliteOeffnen(ort);
}

}  // namespace rl
