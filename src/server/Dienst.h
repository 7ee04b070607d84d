// The world table's HTTP service: the routes, the limits on requests and
// submitters, and the table rendered as a page.
#pragma once

#include <string>

#include "Pruefung.h"

namespace rl {

struct Einstellungen {
  std::string adresse = "127.0.0.1";
  int port = 8650;
  std::string datenbank;       // a file or a postgresql:// URL
  std::string spiel;           // the browser build's folder, served under /spiel/ (empty: none)
  std::string pruefer;         // the worker program
  int prueferDatei = -1;       // the worker opened (O_PATH) before the server dropped its rights
  std::string herkunft;        // the public origin (https://host), for CORS; empty: http://<Host>
  std::string benutzer;        // drop to this user when started as root
  bool proxy = false;          // a reverse proxy on this machine names the client (X-Forwarded-For)
  unsigned gleichzeitig = 0;   // workers at once (0: one per core)
  unsigned warteschlange = 64; // submissions waiting for a worker
  unsigned proMinute = 10;     // submissions per address and minute
  unsigned faeden = 0;         // request threads (0: a choice from the above)
  Grenzen grenzen;
};

constexpr const char* kVersion = "1.0.0";

// Runs until SIGTERM or SIGINT; the status for the program's exit.
int Dienen(const Einstellungen& e);

}  // namespace rl
