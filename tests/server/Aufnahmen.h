// Recordings made for the world table's tests and load runs: a player who
// clicks into a round and lets the truck stand until the round is lost.
#pragma once

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace rl {

struct Tat {
  uint32_t t;
  std::string was;
};

// A recording of `dauer` ms of play at 60 frames a second: click the start
// screen, START; the first round is lost at about 91 s, then ANNA is typed
// and START clicked again; the second round is lost at about 192 s.
inline std::string Aufnahme(uint32_t dauer, uint32_t saat = 4711, std::vector<Tat> mehr = {}) {
  std::vector<Tat> taten = {{16, "maus 320 300"},     {66, "auf 320 300"},     {83, "maus 110 205"},
                            {166, "ab 110 205"},      {200, "auf 110 205"},    {93000, "zeichen 65"},
                            {93100, "zeichen 78"},    {93200, "zeichen 78"},   {93300, "zeichen 65"},
                            {93400, "zeichen 13"},    {95000, "maus 110 205"}, {95100, "ab 110 205"},
                            {95200, "auf 110 205"}};
  taten.insert(taten.end(), mehr.begin(), mehr.end());
  std::stable_sort(taten.begin(), taten.end(), [](const Tat& a, const Tat& b) { return a.t < b.t; });
  std::ostringstream aus;
  aus << "saat " << saat << '\n';
  std::vector<int> schritte;
  const auto zeile = [&] {
    if (schritte.empty()) return;
    aus << "uhr";
    for (int s : schritte) aus << ' ' << s;
    aus << '\n';
    schritte.clear();
  };
  size_t k = 0;
  for (uint32_t t = 0, i = 0; t < dauer; ++i) {
    const int s = i % 3 ? 17 : 16;
    t += uint32_t(s);
    schritte.push_back(s);
    if (k < taten.size() && taten[k].t <= t) {
      zeile();
      for (; k < taten.size() && taten[k].t <= t; ++k) aus << taten[k].t << ' ' << taten[k].was << '\n';
    }
    if (schritte.size() == 20) zeile();
  }
  zeile();
  return aus.str();
}

}  // namespace rl
