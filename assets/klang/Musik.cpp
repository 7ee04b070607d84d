// The music: a looping piece of space-action music in A minor at 150 beats
// per minute, 32 bars long, in five sections:
//   bars  1- 4  intro      arpeggio, pad and a pulsing bass; the drums come in
//   bars  5-12  theme      the lead's melody over a galloping bass
//   bars 13-20  chorus     four-on-the-floor, octave bass, off-beat stabs
//   bars 21-24  breakdown  pad and arpeggio alone, a snare roll and a riser
//   bars 25-32  theme      again, with a second voice a third below
// Every instrument writes into looping tracks, so the tails of the last bar
// (the fill, the echoes, the room) sound over the first bar, exactly as they
// do when the piece repeats.
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "Klaenge.h"

namespace klang {
namespace {

// At 22050 Hz this is exactly 0.1 s, so steps and bars fall on whole samples without rounding.
constexpr int64_t Sechzehntel = 2205;  // samples of a sixteenth note at 150 bpm
constexpr int64_t Takt = Sechzehntel * 16;
constexpr int Takte = 32;
constexpr int64_t Laenge = Takt * Takte;

enum class Teil { Intro, Thema, Refrain, Pause, ThemaZwei };
struct Stelle {
  Teil teil;
  int takt;  // bar within the section, from 0
};
// Bars count from 0 here, so bar 13 is the second bar of the chorus: {Refrain, 1}. The limits must
// agree with Harmonie and with the first bars that Musik hands to LeadStimme.
Stelle StelleVon(int takt) {
  if (takt < 4) return {Teil::Intro, takt};
  if (takt < 12) return {Teil::Thema, takt - 4};
  if (takt < 20) return {Teil::Refrain, takt - 12};
  if (takt < 24) return {Teil::Pause, takt - 20};
  return {Teil::ThemaZwei, takt - 24};
}

struct Akkord {
  int wurzel;  // pitch class of the root, C = 0
  bool moll;
};
// One chord per bar.
constexpr Akkord Am{9, true}, F{5, false}, C{0, false}, G{7, false}, E{4, false}, Dm{2, true};
// Indexed by the absolute bar, not the bar within the section. A short list would still compile,
// and the bars missing at the end would turn into C major, since a zero-filled chord has root 0
// and a major third.
const std::array<Akkord, Takte> Harmonie = {
    Am, Am, F,  G,                  // intro
    Am, F,  C,  G, Am, F, G, E,     // theme
    Dm, G,  C,  Am, Dm, E, Am, E,   // chorus
    F,  G,  Am, Am,                 // breakdown
    Am, F,  C,  G, Am, F, G, E,     // theme again
};

// The chord in close position between G3 and F#4.
std::array<int, 3> Lage(const Akkord& a) {
  const int toene[3] = {a.wurzel, a.wurzel + (a.moll ? 3 : 4), a.wurzel + 7};
  std::array<int, 3> n{};
  for (int i = 0; i < 3; ++i) {
    // Each note is reduced to its pitch class and then lifted into 55..66, which picks the
    // inversion: A minor gives 57, 60, 64, while E major gives 64, 56, 59 before sorting.
    int m = 48 + toene[i] % 12;
    while (m < 55) m += 12;
    n[size_t(i)] = m;
  }
  // Arpeggien relies on the ascending order to build its run.
  std::sort(n.begin(), n.end());
  return n;
}
// The root between E2 and D#3.
int Bassnote(const Akkord& a) {
  int m = 36 + a.wurzel;
  while (m < 40) m += 12;
  return m;
}

// The step may run past 16, so a melody can count from the start of its section: Zeit(4, 18)
// equals Zeit(5, 2), sample 180810.
int64_t Zeit(int takt, double schritt) { return takt * Takt + std::llround(schritt * double(Sechzehntel)); }

// ---------------------------------------------------------------- drums

void Kick(Mischpult& m, int64_t t0, double vel) {
  Oszillator ton;
  // The fixed seed makes the click the same in every kick; only vel changes between hits.
  Rauschen klick(0x1234u);
  Filter kf;
  kf.Setze(2500, 0.7);
  const Huellkurve h{0.0015, 0.1, 0.0, 0.08};
  const double gate = 0.13;
  const int64_t n = Samples(h.Ende(gate));
  const Pan mitte(0.0);
  for (int64_t i = 0; i < n; ++i) {
    const double t = Sekunden(i);
    const double f = 52.0 + 150.0 * std::exp(-t / 0.018);
    double v = ton.Sinus(f) * h.Wert(t, gate);
    v += kf.Tief(klick.Weiss()) * 0.5 * std::exp(-t / 0.004) * std::min(1.0, t / 0.0015);
    // The saturation comes before vel, so soft kicks keep the tone colour of loud ones.
    m.Schreibe(t0 + i, std::tanh(1.6 * v) * 0.6 * vel, mitte, 0.0, 0.04);
  }
}

void Snare(Mischpult& m, int64_t t0, double vel, uint32_t saat) {
  Oszillator k1, k2;
  Rauschen r(saat);
  Filter hp, lp;
  hp.Setze(1400, 0.7);
  lp.Setze(7500, 0.7);
  const int64_t n = Samples(0.28);
  const Pan p(0.05);
  for (int64_t i = 0; i < n; ++i) {
    const double t = Sekunden(i);
    const double an = std::min(1.0, t / 0.0015);
    // Reaches zero at the 0.28 s cut. The noise has not quite died away by then and would
    // otherwise end in a click.
    const double aus = std::min(1.0, (0.28 - t) / 0.04);
    const double koerper = (k1.Sinus(180.0 * (1 + 0.3 * std::exp(-t / 0.01))) * 0.6 + k2.Sinus(330.0) * 0.3) *
                           std::exp(-t / 0.045);
    const double zischen = lp.Tief(hp.Hoch(r.Weiss())) * std::exp(-t / 0.075);
    m.Schreibe(t0 + i, (koerper * 0.55 + zischen * 0.9) * an * aus * vel * 1.1, p, 0.0, 0.3);
  }
}

// Cymbals: six detuned square waves (a metallic cluster) and noise, high-passed.
void Becken(Mischpult& m, int64_t t0, double vel, double abkling, double dauer, double pan, double hall,
            uint32_t saat) {
  static constexpr double Frequenzen[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  Oszillator o[6];
  // Separate noise for left and right widens the sound, while the square waves stay common to
  // both. The XOR derives the second seed, so callers pass just one.
  Rauschen rl(saat), rr(saat ^ 0x5A5A5A5Au);
  Filter hl, hr, hl2, hr2;
  hl.Setze(6500, 0.8);
  hr.Setze(6500, 0.8);
  hl2.Setze(5000, 0.7);
  hr2.Setze(5000, 0.7);
  const int64_t n = Samples(dauer);
  const Pan p(pan);
  for (int64_t i = 0; i < n; ++i) {
    const double t = Sekunden(i);
    double metall = 0;
    for (int k = 0; k < 6; ++k) metall += o[k].Puls(Frequenzen[k] * 1.7, 0.5);
    metall /= 6.0;
    const double env = std::exp(-t / abkling) * std::min(1.0, t / 0.0015) * std::min(1.0, (dauer - t) / 0.03);
    const double vl = hl2.Hoch(hl.Hoch(metall * 0.6 + rl.Weiss() * 0.7));
    const double vr = hr2.Hoch(hr.Hoch(metall * 0.6 + rr.Weiss() * 0.7));
    const double a = env * vel * 0.65;
    // Written straight to the dry and reverb tracks because left and right carry different signals
    // here, whereas Schreibe takes one value and a Pan. The reverb share is left unpanned.
    m.trocken.Addiere(t0 + i, vl * a * p.l * 1.2, vr * a * p.r * 1.2);
    m.hall.Addiere(t0 + i, vl * a * hall, vr * a * hall);
  }
}
void HiHat(Mischpult& m, int64_t t0, double vel, bool offen, uint32_t saat) {
  if (offen) {
    Becken(m, t0, vel * 0.55, 0.085, 0.3, 0.35, 0.1, saat);
  } else {
    Becken(m, t0, vel * 0.6, 0.014, 0.07, 0.35, 0.05, saat);
  }
}
void Crash(Mischpult& m, int64_t t0, double vel, uint32_t saat) { Becken(m, t0, vel, 0.55, 2.2, -0.3, 0.3, saat); }

void Tom(Mischpult& m, int64_t t0, int note, double vel, double pan) {
  Oszillator o;
  Rauschen r(uint32_t(note * 7919));
  Filter lp;
  lp.Setze(1800, 0.7);
  const double f0 = MidiHz(note);
  const int64_t n = Samples(0.45);
  const Pan p(pan);
  for (int64_t i = 0; i < n; ++i) {
    const double t = Sekunden(i);
    const double env = std::exp(-t / 0.14) * std::min(1.0, t / 0.0015) * std::min(1.0, (0.45 - t) / 0.05);
    const double v = o.Sinus(f0 * (1.0 + 0.6 * std::exp(-t / 0.03))) + lp.Tief(r.Weiss()) * 0.25 * std::exp(-t / 0.02);
    m.Schreibe(t0 + i, std::tanh(1.4 * v) * env * vel * 0.7, p, 0.0, 0.25);
  }
}

// A noise sweep rising over `dauer` seconds, wandering from left to right.
void Riser(Mischpult& m, int64_t t0, double dauer, double vel) {
  Rauschen r(0xBEEF01u);
  Filter bp;
  const int64_t n = Samples(dauer);
  for (int64_t i = 0; i < n; ++i) {
    const double x = double(i) / double(n);
    // The exponential sweep rises evenly in pitch: 350 Hz at the start, about 1485 Hz halfway,
    // close to 6300 Hz at the end. The filter changes on every eighth sample, and i = 0 sets it
    // before its first use.
    if ((i & 7) == 0) bp.Setze(350.0 * std::pow(18.0, x), 2.5);
    // (1 - x) * dauer is the time left in seconds, so the last 20 ms fade out the sweep where it
    // is loudest.
    const double env = x * x * std::min(1.0, (1.0 - x) * dauer / 0.02);
    m.Schreibe(t0 + i, bp.Band(r.Weiss()) * env * vel, Pan(-0.8 + 1.6 * x), 0.0, 0.5);
  }
}

// ---------------------------------------------------------------- pitched instruments

void Bass(Mischpult& m, int64_t t0, double dauer, int note, double vel, double hell) {
  Oszillator saege, sub;
  Filter lp;
  const Huellkurve h{0.003, 0.2, 0.7, 0.035};
  const double f = MidiHz(note);
  const int64_t n = Samples(h.Ende(dauer));
  const Pan mitte(0.0);
  for (int64_t i = 0; i < n; ++i) {
    const double t = Sekunden(i);
    // With hell at 0.75 the cutoff falls from 1640 Hz towards 365 Hz; a larger value brightens
    // both the attack and the held tone.
    if ((i & 7) == 0) lp.Setze(170.0 + hell * 1700.0 * std::exp(-t / 0.08) + 260.0 * hell, 1.6);
    const double roh = saege.Saege(f) * 0.7 + sub.Puls(f * 0.5, 0.5) * 0.35;
    const double v = std::tanh(1.5 * lp.Tief(roh));
    m.Schreibe(t0 + i, v * h.Wert(t, dauer) * vel * 0.45, mitte);
  }
}

// A held chord: for each note two voices (left and right, detuned against
// each other), each of two saw waves, through a slowly moving low-pass.
void Flaeche(Mischpult& m, int64_t t0, double dauer, const std::array<int, 3>& noten, double vel, uint32_t saat) {
  // One generator serves all six voices in turn, setting their start phases and the phase of each
  // filter's movement, so chords with different seeds do not beat alike.
  Rauschen zufall(saat);
  const Huellkurve h{0.16, 0.6, 0.75, 0.45};
  const int64_t n = Samples(h.Ende(dauer));
  for (int k = 0; k < 3; ++k) {
    for (int seite = 0; seite < 2; ++seite) {
      const double verstimmt = seite == 0 ? -0.07 : 0.07;
      // Offsets are in semitones: the left saws lie at -0.03 and -0.11, the right ones at +0.11
      // and +0.03, so they beat slowly within a side and across the sides.
      const double f1 = MidiHz(noten[size_t(k)] + verstimmt + 0.04);
      const double f2 = MidiHz(noten[size_t(k)] + verstimmt - 0.04);
      Oszillator a(zufall.Gleich()), b(zufall.Gleich());
      Filter lp;
      const Pan p(seite == 0 ? -0.75 : 0.75);
      const double lfoPhase = zufall.Gleich() * 2.0 * Pi;
      for (int64_t i = 0; i < n; ++i) {
        const double t = Sekunden(i);
        if ((i & 15) == 0) lp.Setze(1100.0 + 450.0 * std::sin(2.0 * Pi * 0.35 * t + lfoPhase), 0.8);
        const double v = lp.Tief(a.Saege(f1) + b.Saege(f2));
        m.Schreibe(t0 + i, v * h.Wert(t, dauer) * vel * 0.055, p, 0.0, 0.35);
      }
    }
  }
}

// A short, bright chord on the off-beat.
void Stab(Mischpult& m, int64_t t0, const std::array<int, 3>& noten, double vel, double pan) {
  const Huellkurve h{0.002, 0.09, 0.0, 0.05};
  const double gate = 0.12;
  const int64_t n = Samples(h.Ende(gate));
  const Pan p(pan);
  for (int k = 0; k < 3; ++k) {
    // Staggered start phases keep the six saws from beginning in step, which would put a sharp
    // peak on the attack.
    Oszillator a(0.13 * k), b(0.51 + 0.1 * k);
    Filter lp;
    const double f = MidiHz(noten[size_t(k)] + 12);
    for (int64_t i = 0; i < n; ++i) {
      const double t = Sekunden(i);
      if ((i & 7) == 0) lp.Setze(700.0 + 3200.0 * std::exp(-t / 0.05), 1.1);
      const double v = lp.Tief(a.Saege(f * 1.003) + b.Saege(f * 0.997));
      m.Schreibe(t0 + i, v * h.Wert(t, gate) * vel * 0.16, p, 0.3, 0.2);
    }
  }
}

void Arpeggio(Mischpult& m, int64_t t0, int note, double vel) {
  Oszillator o;
  Filter lp;
  lp.Setze(2600, 0.9);
  const Huellkurve h{0.002, 0.06, 0.15, 0.04};
  const double gate = Sekunden(Sechzehntel) * 0.7;
  const double f = MidiHz(note);
  const int64_t n = Samples(h.Ende(gate));
  const Pan p(0.55);
  for (int64_t i = 0; i < n; ++i) {
    const double t = Sekunden(i);
    m.Schreibe(t0 + i, lp.Tief(o.Puls(f, 0.25)) * h.Wert(t, gate) * vel * 0.25, p, 0.4, 0.2);
  }
}

// The lead: a pulse with slowly moving width plus a saw, gliding from the
// previous note when it follows straight on, with a vibrato that sets in late.
void Lead(Mischpult& m, int64_t t0, double dauer, int note, int vorher, double vel, double pan, bool zweite) {
  Oszillator puls, saege(0.25), dreieck;
  Filter lp;
  const Huellkurve h{0.006, 0.3, 0.72, 0.09};
  const int64_t n = Samples(h.Ende(dauer));
  const Pan p(pan);
  for (int64_t i = 0; i < n; ++i) {
    const double t = Sekunden(i);
    double ton = note;
    // At t = 0 the tone equals vorher: a glide from 69 to 76 starts at 69 and has reached about
    // 73.4 after 12 ms. A vorher of 0 means no glide.
    if (vorher > 0) ton += double(vorher - note) * std::exp(-t / 0.012);
    // Nothing before 0.16 s and the full 0.2 semitones from 0.41 s on, so short notes stay almost
    // straight.
    const double vib = std::clamp((t - 0.16) / 0.25, 0.0, 1.0) * 0.2 * std::sin(2.0 * Pi * 5.5 * t);
    const double f = MidiHz(ton + vib);
    double v;
    // The second voice swaps the pulse for a triangle and has a lower cutoff, so it sits behind
    // the melody.
    if (zweite) {
      if ((i & 7) == 0) lp.Setze(1500.0 + 900.0 * std::exp(-t / 0.12), 0.7);
      v = lp.Tief(saege.Saege(f) * 0.6 + dreieck.Dreieck(f) * 0.6) * 0.7;
    } else {
      if ((i & 7) == 0) lp.Setze(2300.0 + 2400.0 * std::exp(-t / 0.15), 0.9);
      v = lp.Tief(puls.Puls(f, 0.5 + 0.14 * std::sin(2.0 * Pi * 0.8 * t)) * 0.55 + saege.Saege(f * 1.004) * 0.45);
    }
    m.Schreibe(t0 + i, v * h.Wert(t, dauer) * vel * 0.36, p, 0.28, 0.22);
  }
}

// ---------------------------------------------------------------- the melody

struct Note {
  double schritt;  // start, in sixteenths from the section's start
  double laenge;   // in sixteenths
  int midi;        // 0: rest
};

// "E5:4 A4:2 -:2 G#5:6": note name and octave (or - for a rest), colon,
// length in sixteenths.
std::vector<Note> Melodie(const std::string& text) {
  std::vector<Note> noten;
  double pos = 0;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
    int midi = 0;
    if (text[i] == '-') {
      ++i;
    } else {
      static constexpr int Stufe[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
      int pc = Stufe[text[i] - 'A'];
      ++i;
      if (text[i] == '#') { ++pc; ++i; }
      if (text[i] == 'b') { --pc; ++i; }
      const int oktave = text[i] - '0';
      ++i;
      // Octaves begin at C, with C4 = 60: "G#5" gives 12 * 6 + 8 = 80.
      midi = 12 * (oktave + 1) + pc;
    }
    ++i;  // ':'
    double laenge = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      laenge = laenge * 10 + (text[i++] - '0');
    }
    noten.push_back({pos, laenge, midi});
    pos += laenge;
  }
  return noten;
}

// Each line adds up to 16 sixteenths and so matches one chord of Harmonie; the whole is 128
// sixteenths, eight bars.
const char* const ThemaText =
    "E5:4 A4:2 C5:2 E5:2 A5:4 G5:2 "   // Am
    "F5:6 E5:2 C5:4 A4:4 "             // F
    "G5:4 E5:2 G5:2 C6:4 B5:2 G5:2 "   // C
    "D5:8 B4:2 C5:2 D5:4 "             // G
    "E5:4 A4:2 C5:2 E5:2 A5:4 B5:2 "   // Am
    "C6:6 B5:2 A5:4 F5:4 "             // F
    "G5:4 D5:2 G5:2 B5:4 A5:2 G5:2 "   // G
    "G#5:6 A5:2 B5:4 -:4";             // E
const char* const ThemaSchluss = "G#5:4 B5:4 E6:6 -:2";  // the last bar of the second theme
const char* const RefrainText =
    "D6:6 C6:2 A5:4 F5:4 "   // Dm
    "G5:4 A5:2 B5:2 D6:8 "   // G
    "E6:6 D6:2 C6:4 G5:4 "   // C
    "A5:6 B5:2 C6:4 E5:4 "   // Am
    "F5:4 A5:4 D6:4 F6:4 "   // Dm
    "E6:6 D6:2 B5:4 G#5:4 "  // E
    "A5:12 C6:2 B5:2 "       // Am
    "B5:8 G#5:4 E5:4";       // E

// The diatonic third below a melody note in A minor (G# counts as G), with
// G# instead of G under an E major chord.
int TerzDarunter(int note, const Akkord& akkord) {
  static constexpr bool Leiter[12] = {1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1};
  int n = note;
  // G# is not in the scale table. Lowered to G first, G#5 (80) leads through F to E5 (76); counted
  // from 80 itself, the G would use up one step and the result would be F.
  if (n % 12 == 8) n -= 1;
  int schritte = 0;
  // E5 (76) passes D (74) as the first scale note and stops at C (72) as the second.
  while (schritte < 2) {
    --n;
    if (Leiter[n % 12]) ++schritte;
  }
  // B5 (83) over E major lands on G (79), which would clash with the chord's G#, so it becomes 80.
  if (akkord.wurzel == 4 && !akkord.moll && n % 12 == 7) n += 1;
  return n;
}

void LeadStimme(Mischpult& m, int ersterTakt, const std::vector<Note>& noten, bool mitZweiter) {
  int vorher = 0;
  double endeVorher = -1;
  for (const Note& no : noten) {
    if (no.midi == 0) {
      // After a rest the next note starts on its own pitch, without a glide.
      vorher = 0;
      continue;
    }
    const int64_t t0 = Zeit(ersterTakt, no.schritt);
    // A quarter of a sixteenth is taken off to leave room for the release: a length of 4 is held
    // for 0.375 s.
    const double dauer = Sekunden(Sechzehntel) * (no.laenge - 0.25);
    const bool gebunden = vorher > 0 && std::abs(endeVorher - no.schritt) < 1e-9;
    Lead(m, t0, dauer, no.midi, gebunden ? vorher : 0, 1.0, -0.12, false);
    if (mitZweiter) {
      // The steps count on across bars: step 18 from bar 24 falls in bar 25, F major. A note keeps
      // the chord of its start, even if it is held over the bar line.
      const Akkord& akkord = Harmonie[size_t(ersterTakt + int(no.schritt) / 16)];
      const int zweite = TerzDarunter(no.midi, akkord);
      // The previous third is worked out again under the present chord, so after a chord change
      // the glide may begin a semitone away from the note that was heard.
      const int zweiteVorher = gebunden ? TerzDarunter(vorher, akkord) : 0;
      Lead(m, t0, dauer, zweite, zweiteVorher, 0.6, 0.5, true);
    }
    vorher = no.midi;
    endeVorher = no.schritt + no.laenge;
  }
}

// ---------------------------------------------------------------- the arrangement

void Schlagzeug(Mischpult& m) {
  // The seed rises with each hat, crash and snare, so each gets its own noise. Adding or removing
  // one changes the noise of all later ones.
  uint32_t saat = 1;
  for (int b = 0; b < Takte; ++b) {
    const Stelle s = StelleVon(b);
    // Four-bar sections end at index 3, eight-bar sections at index 7; the last bar carries the
    // fill or the roll.
    const bool letzter = (s.teil == Teil::Intro || s.teil == Teil::Pause) ? s.takt == 3 : s.takt == 7;
    auto zu = [&](double schritt, double vel) { HiHat(m, Zeit(b, schritt), vel, false, ++saat); };
    auto auf = [&](double schritt, double vel) { HiHat(m, Zeit(b, schritt), vel, true, ++saat); };
    auto kick = [&](double schritt, double vel = 1.0) { Kick(m, Zeit(b, schritt), vel); };
    auto snare = [&](double schritt, double vel = 1.0) { Snare(m, Zeit(b, schritt), vel, ++saat); };
    switch (s.teil) {
      case Teil::Intro:
        if (s.takt == 0) Crash(m, Zeit(b, 0), 0.6, ++saat);
        for (int i = 0; i < 16; i += 2) zu(i, i % 4 == 0 ? 0.55 : 0.35);
        if (s.takt >= 2) {
          kick(0);
          kick(8);
          if (s.takt == 2) kick(10, 0.7);
        }
        if (letzter) {
          snare(12, 0.6);
          snare(13, 0.7);
          snare(14, 0.85);
          snare(15, 1.0);
        }
        break;
      case Teil::Thema:
      case Teil::ThemaZwei: {
        if (s.takt == 0 || (s.teil == Teil::ThemaZwei && s.takt == 4)) Crash(m, Zeit(b, 0), 0.9, ++saat);
        kick(0);
        kick(8);
        if (s.takt % 2 == 0) kick(7, 0.75); else kick(10, 0.8);
        snare(4);
        // In the last bar step 12 belongs to the fill, which puts its own snare or tom there.
        if (!letzter) snare(12);
        // The second theme doubles the hats to sixteenths. The weakest accent below, 0.3, belongs
        // to the odd steps and so sounds only there.
        const int raster = s.teil == Teil::ThemaZwei ? 1 : 2;
        for (int i = 0; i < 16; i += raster) {
          // The hats make way for the fill. The last bar has an odd index, so this also keeps the
          // open hat on step 14 out of it.
          if (letzter && i >= 12) break;
          if (i == 14 && s.takt % 2 == 1) {
            auf(14, 0.8);
            continue;
          }
          zu(i, i % 4 == 0 ? 0.75 : (i % 2 == 0 ? 0.5 : 0.3));
        }
        if (letzter) {
          if (s.teil == Teil::Thema) {
            snare(12, 0.8);
            snare(13, 0.6);
            snare(14, 0.9);
            snare(15, 1.0);
          } else {
            // The toms fall in pitch while they move from left to right. They begin on step 10,
            // with the hats still running for two steps.
            Tom(m, Zeit(b, 10), 50, 0.9, -0.5);
            Tom(m, Zeit(b, 11), 50, 0.7, -0.5);
            Tom(m, Zeit(b, 12), 45, 0.9, 0.0);
            Tom(m, Zeit(b, 13), 45, 0.7, 0.0);
            Tom(m, Zeit(b, 14), 40, 1.0, 0.5);
            snare(15, 0.9);
          }
        }
        break;
      }
      case Teil::Refrain:
        if (s.takt == 0 || s.takt == 4) Crash(m, Zeit(b, 0), 1.0, ++saat);
        for (int i = 0; i < 16; i += 4) kick(i);
        if (!letzter) {
          snare(4);
          snare(12);
          // Open hats take steps 2, 6, 10 and 14 and closed hats the odd steps, so the two never
          // meet.
          for (int i = 2; i < 16; i += 4) auf(i, 0.7);
          for (int i = 1; i < 16; i += 2) zu(i, 0.3);
        } else {
          snare(4);
          auf(2, 0.7);
          auf(6, 0.7);
          static constexpr int tomNoten[8] = {55, 55, 52, 52, 47, 47, 43, 43};
          // The pan runs from 0.6 to -0.59, right to left, against the direction of the fill in
          // the second theme. The kicks set above go on underneath.
          for (int i = 0; i < 8; ++i) Tom(m, Zeit(b, 8 + i), tomNoten[i], i % 2 ? 0.7 : 1.0, 0.6 - 0.17 * i);
        }
        break;
      case Teil::Pause:
        if (s.takt < 3) kick(0, 0.9);
        if (s.takt == 2) {
          for (int i = 0; i < 16; i += 2) zu(i, 0.35);
          // Starts in the third bar and lasts two bars, 3.2 s, so it ends on the downbeat of the
          // second theme, where the crash falls.
          Riser(m, Zeit(b, 0), Sekunden(2 * Takt), 0.35);
        }
        if (letzter) {
          for (int i = 0; i < 16; ++i) snare(i, 0.2 + 0.8 * i / 15.0);
          kick(0);
          kick(8);
        }
        break;
    }
  }
}

void BassUndAkkorde(Mischpult& m) {
  for (int b = 0; b < Takte; ++b) {
    const Stelle s = StelleVon(b);
    const Akkord& a = Harmonie[size_t(b)];
    const int wurzel = Bassnote(a);
    const auto lage = Lage(a);
    // Gate times in seconds: 0.16 of a 0.2 s eighth and 0.08 of a 0.1 s sixteenth, which keeps
    // repeated bass notes apart.
    const double achtel = Sekunden(Sechzehntel) * 1.6;
    const double sechzehntel = Sekunden(Sechzehntel) * 0.8;
    switch (s.teil) {
      case Teil::Intro: {
        // Climbs from 0.25 to 0.85 over the four bars, so the bass filter opens towards the theme.
        const double hell = 0.25 + 0.2 * s.takt;
        for (int i = 0; i < 16; i += 2) Bass(m, Zeit(b, i), achtel, wurzel, 0.85, hell);
        Flaeche(m, Zeit(b, 0), Sekunden(Takt) - 0.05, lage, 1.0, uint32_t(b * 31 + 7));
        break;
      }
      case Teil::Thema:
      case Teil::ThemaZwei: {
        static constexpr int galopp[12] = {0, 2, 3, 4, 6, 7, 8, 10, 11, 12, 14, 15};
        for (int i : galopp) {
          // In bars with an odd index the last two notes jump up an octave and lead into the next
          // bar.
          const int note = (i == 14 || i == 15) && s.takt % 2 == 1 ? wurzel + 12 : wurzel;
          Bass(m, Zeit(b, i), i % 2 == 0 && (i + 1) % 4 != 0 ? sechzehntel : sechzehntel * 0.8, note,
               i % 4 == 0 ? 1.0 : 0.8, 0.75);
        }
        Flaeche(m, Zeit(b, 0), Sekunden(Takt) - 0.05, lage, 0.6, uint32_t(b * 31 + 7));
        break;
      }
      case Teil::Refrain:
        for (int i = 0; i < 16; i += 2) Bass(m, Zeit(b, i), achtel * 0.8, i % 4 == 2 ? wurzel + 12 : wurzel, 1.0, 0.9);
        Flaeche(m, Zeit(b, 0), Sekunden(Takt) - 0.05, lage, 0.5, uint32_t(b * 31 + 7));
        // i / 4 runs from 0 to 3, so the stabs alternate left, right, left, right. They fall
        // together with the upper octave notes of the bass.
        for (int i = 2; i < 16; i += 4) Stab(m, Zeit(b, i), lage, 1.0, (i / 4) % 2 ? 0.55 : -0.55);
        break;
      case Teil::Pause:
        Bass(m, Zeit(b, 0), Sekunden(Takt) - 0.06, wurzel, 0.9, 0.15);
        Flaeche(m, Zeit(b, 0), Sekunden(Takt) - 0.05, lage, 1.2, uint32_t(b * 31 + 7));
        break;
    }
  }
}

void Arpeggien(Mischpult& m) {
  static constexpr int muster[16] = {0, 1, 2, 3, 4, 5, 4, 3, 0, 1, 2, 3, 4, 5, 4, 3};
  for (int b = 0; b < Takte; ++b) {
    const Stelle s = StelleVon(b);
    double vel = 0;
    if (s.teil == Teil::Intro || s.teil == Teil::Pause) vel = 1.0;
    if (s.teil == Teil::Refrain) vel = 0.45;
    if (s.teil == Teil::ThemaZwei && s.takt >= 4) vel = 0.45;
    // Leaves out the first theme and the first half of the second. vel is only ever set from
    // literals, so comparing it with 0 is exact.
    if (vel == 0) continue;
    const auto lage = Lage(Harmonie[size_t(b)]);
    // The sorted chord over two octaves gives a rising run, for A minor 69, 72, 76, 81, 84, 88;
    // muster walks up it and back down twice a bar.
    const int toene[6] = {lage[0] + 12, lage[1] + 12, lage[2] + 12, lage[0] + 24, lage[1] + 24, lage[2] + 24};
    for (int i = 0; i < 16; ++i) Arpeggio(m, Zeit(b, i), toene[muster[i]], vel * (i % 4 == 0 ? 1.0 : 0.75));
  }
}

}  // namespace

Spur Musik() {
  Mischpult m(Laenge, true);
  Schlagzeug(m);
  BassUndAkkorde(m);
  Arpeggien(m);
  // The first bars 4, 12 and 24 repeat the section limits in StelleVon and must move with them.
  LeadStimme(m, 4, Melodie(ThemaText), false);
  LeadStimme(m, 12, Melodie(RefrainText), false);
  std::string zweites = ThemaText;
  // Cuts the theme before its last bar and adds the new ending. The search text must stay the
  // start of that bar: if it were not found, the whole theme would remain and the ending would
  // become a ninth bar, past the end of Harmonie.
  zweites = zweites.substr(0, zweites.rfind("G#5:6")) + ThemaSchluss;
  LeadStimme(m, 24, Melodie(zweites), true);
  // The echo comes three sixteenths later, 0.3 s, so its repeats stay on the grid but fall between
  // the beats.
  Spur summe = m.Mischen(3 * Sechzehntel, 0.38, 0.78, 0.35);
  // The master: a soft saturation that rounds off the loudest drum peaks, so
  // the mix can sit louder at the same peak level.
  double spitze = 1e-9;
  // Both channels share one peak, which keeps their balance. The tiny starting value prevents a
  // division by zero when the mix is silent.
  for (int64_t i = 0; i < summe.n; ++i)
    spitze = std::max({spitze, double(std::fabs(summe.l[size_t(i)])), double(std::fabs(summe.r[size_t(i)]))});
  const double antrieb = 2.0;
  for (int64_t i = 0; i < summe.n; ++i) {
    // Dividing by tanh(2) maps the peak to 1, while half the peak comes out at about 0.79; very
    // quiet samples are roughly doubled relative to the peak.
    summe.l[size_t(i)] = float(std::tanh(antrieb * summe.l[size_t(i)] / spitze) / std::tanh(antrieb));
    summe.r[size_t(i)] = float(std::tanh(antrieb * summe.r[size_t(i)] / spitze) / std::tanh(antrieb));
  }
  return summe;
}

}  // namespace klang
