// The enemies: fire balls, meteors, spiked disks, ball clusters and landers,
// each kind a count and arrays of members 1..count.
#pragma once

#include <array>
#include <cstdint>

struct Feindestand {
  int32_t FeuerballAnzahl = 0;
  std::array<float, 21> FeuerballX{}, FeuerballY{};
  std::array<int32_t, 21> FeuerballTreffer{};
  int32_t MeteorAnzahl = 0;
  std::array<float, 21> MeteorX{}, MeteorY{};
  std::array<int32_t, 21> MeteorWeg{};
  int32_t ScheibeAnzahl = 0;
  std::array<float, 21> ScheibeX{}, ScheibeY{}, ScheibeDy{};
  std::array<int32_t, 21> ScheibeTreffer{};
  int32_t TraubeAnzahl = 0;
  std::array<float, 21> TraubeX{}, TraubeY{}, TraubeBasisX{}, TraubeBasisY{};
  std::array<int32_t, 21> TraubeStart{}, TraubeTreffer{};
  int32_t LanderAnzahl = 0;
  std::array<float, 3> LanderX{}, LanderY{}, LanderHoehe{};
  std::array<int32_t, 3> LanderEinschlag{};
};

// Every kind of enemy, the station's plasma balls among them, in the order
// they are drawn: f(art, anzahl, X, Y, weg) with the kind's count as it
// stands and its arrays (members 1..anzahl; weg holds the game time a
// member was hit or went away, 0 while it is active). The plasma balls are
// the station's (Stationsstand).
enum class Feindart { Meteor, Feuerball, Scheibe, Traube, Lander, Plasma };
template <class Feinde, class Station, class F>
void FeindeDurchgehen(Feinde& e, Station& st, F&& f) {
  f(Feindart::Meteor, e.MeteorAnzahl, e.MeteorX, e.MeteorY, e.MeteorWeg);
  f(Feindart::Feuerball, e.FeuerballAnzahl, e.FeuerballX, e.FeuerballY, e.FeuerballTreffer);
  f(Feindart::Scheibe, e.ScheibeAnzahl, e.ScheibeX, e.ScheibeY, e.ScheibeTreffer);
  f(Feindart::Traube, e.TraubeAnzahl, e.TraubeX, e.TraubeY, e.TraubeTreffer);
  f(Feindart::Lander, e.LanderAnzahl, e.LanderX, e.LanderY, e.LanderEinschlag);
  f(Feindart::Plasma, int32_t(st.PlasmaX.size()) - 1, st.PlasmaX, st.PlasmaY, st.PlasmaWeg);
}
