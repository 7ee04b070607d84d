// The help text of the menu's help page: 268 x 1000, dark on green, scrolled
// through a window 133 rows high. Three sections: the goal of the game, the
// truck, the astronaut.
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "Oberflaeche.h"

namespace ob {

namespace {

// Renders one of two fixed lists of text blocks, chosen by language, into a tall picture. The
// drawing loop walks the list from top to bottom with a running y, and each block adds its own
// height to it, so the position of a block depends on all those before it. Paragraphs and bullets
// are first cut into words made of normal and bold pieces, then measured and wrapped word by word.
// The final y shows whether the text fitted, and a text that is too long ends in an exception
// instead of a picture.
constexpr int W = 268, H = 1000;
constexpr double Rand = 9;  // left and right margin
// Font size and line step of the running text. Titles use their own size, 11, but their advance
// also builds on this line step.
constexpr double Groesse = 10.5, Zeilenhoehe = 13;

// Titel is a heading on a dark band, Absatz a wrapped paragraph, Punkt a wrapped paragraph with a
// small square before it, and Abstand a bare gap whose text is not read.
enum class Art { Titel, Absatz, Punkt, Abstand };
// The text pointer refers to a string literal, which lives as long as the program, so nothing has
// to be freed.
struct Baustein {
  Art art;
  const char* text;  // **fett** marks bold words
};

// What the player needs to know, in the order a new player asks for it.
const Baustein InhaltDeutsch[] = {
    {Art::Titel, "ZIEL DES SPIELS"},
    {Art::Absatz,
     "Mit deinem Mondtruck fährst du rund um einen Ringplaneten."},
    {Art::Absatz,
     "In jedem Level baut der Feind irgendwo vor dir eine **Raketenstation** und zählt einen **Countdown** "
     "herunter. Die rechte Ringanzeige zeigt die verbleibende Zeit, ihre Pfeile die Richtung zur Rakete."},
    {Art::Absatz,
     "Trage die **Bombe** über die Mitte der Station und lass sie fallen, bevor der Countdown abläuft. Das "
     "bringt **500 Punkte**, und der nächste Level beginnt - mit kürzerem Countdown und mehr Feinden."},
    {Art::Absatz,
     "Sonst startet die **Rakete** und fliegt auf deinen Truck zu. Zehn Treffer holen sie herunter. Rammt der "
     "Astronaut sie, kostet ihn das ein Leben, gewinnt aber den Level. Erreicht sie den Truck, ist das Spiel "
     "vorbei."},
    {Art::Absatz,
     "Krater in der Straße halten den Truck auf. Flicke sie mit **Bodenplatten** aus dem Truck: 1 Punkt je "
     "Krater."},
    {Art::Absatz,
     "Abschüsse: Meteor 15, Feuerball, Stachelscheibe, Kugeltraube und Lander je 10, Plasmakugel 5, jeder "
     "Treffer auf die fliegende Rakete 5."},
    {Art::Absatz,
     "Du hast **5 Ersatzleben**. Berührt den Astronauten ein Feind, eine Plasmakugel, die Station oder die "
     "Rakete, stirbt er und sitzt 1,5 Sekunden später wieder im Truck. Beim sechsten Tod ist das Spiel aus."},
    {Art::Abstand, ""},
    {Art::Titel, "DER TRUCK"},
    {Art::Absatz, "Im Truck bist du vor allen Feinden sicher, nur nicht vor der Rakete."},
    {Art::Punkt, "**Pfeil links / rechts**: fahren."},
    {Art::Punkt, "**Pfeil oben**: die Kanone anheben, bis 50 Grad. Lässt du los, sinkt sie zurück."},
    {Art::Punkt, "Die Kanone **feuert von selbst**."},
    {Art::Punkt, "**Pfeil unten**: aussteigen."},
    {Art::Punkt, "**P**: Pause. **Esc**: Programm beenden."},
    {Art::Absatz,
     "Der Truck hält vor jedem Krater und vor den Türmen der Station. Solange der Astronaut drin sitzt, wird "
     "sein Jetpack vollgetankt."},
    {Art::Absatz,
     "Lässt der Astronaut die Bombe von oben hinter die Mitte des Trucks fallen, fährt sie auf der "
     "**Ladefläche** mit."},
    {Art::Abstand, ""},
    {Art::Titel, "DER ASTRONAUT"},
    {Art::Absatz, "Draußen ist er ungeschützt. Seine Waffe **feuert von selbst** geradeaus."},
    {Art::Punkt, "**Pfeil links / rechts**: laufen und fliegen."},
    {Art::Punkt,
     "**Pfeil oben**: Jetpack zünden. Er verbraucht **Treibstoff** (linke Ringanzeige, ihre Pfeile zeigen zum "
     "Truck), der langsam nachfüllt."},
    {Art::Punkt, "**Pfeil unten** am Truck: einsteigen."},
    {Art::Punkt, "**Y** am Truck: eine Bodenplatte greifen."},
    {Art::Punkt, "**Y** an der Bombe: die Bombe greifen."},
    {Art::Punkt, "**Y** mit Last: loslassen. Über einem Krater pflastert die Platte ihn."},
    {Art::Absatz,
     "Die Bombe explodiert am Boden und reißt dort Krater, also nicht neben dem Truck abwerfen. Kurz danach "
     "liegt eine neue neben dem Truck."},
    {Art::Absatz,
     "**Lander** stürzen auf dich herab und schlagen Krater. Die Türme der Station schießen **Plasmakugeln**."},
    {Art::Abstand, ""},
    {Art::Absatz, "Viel Glück, Astronaut!"},
};

// The same in English, paragraph for paragraph.
const Baustein InhaltEnglisch[] = {
    {Art::Titel, "THE GOAL OF THE GAME"},
    {Art::Absatz, "In your moon truck you drive round and round a ring planet."},
    {Art::Absatz,
     "In every level the enemy builds a **rocket station** somewhere ahead of you and counts down a "
     "**countdown**. The right ring gauge shows the time left, its arrows the way to the rocket."},
    {Art::Absatz,
     "Carry the **bomb** over the middle of the station and drop it before the countdown runs out. That "
     "scores **500 points**, and the next level begins - with a shorter countdown and more enemies."},
    {Art::Absatz,
     "Otherwise the **rocket** takes off and flies at your truck. Ten hits bring it down. If the astronaut "
     "rams it, that costs him a life but wins the level. If it reaches the truck, the game is over."},
    {Art::Absatz,
     "Craters in the road stop the truck. Patch them with **ground plates** from the truck: 1 point per "
     "crater."},
    {Art::Absatz,
     "Kills: meteor 15, fire ball, spiked disk, ball cluster and lander 10 each, plasma ball 5, every hit on "
     "the flying rocket 5."},
    {Art::Absatz,
     "You have **5 spare lives**. When an enemy, a plasma ball, the station or the rocket touches the "
     "astronaut, he dies and sits in the truck again 1.5 seconds later. The sixth death ends the game."},
    {Art::Abstand, ""},
    {Art::Titel, "THE TRUCK"},
    {Art::Absatz, "In the truck you are safe from every enemy, but not from the rocket."},
    {Art::Punkt, "**Left / right arrow**: drive."},
    {Art::Punkt, "**Up arrow**: raise the cannon, up to 50 degrees. Let go and it sinks back."},
    {Art::Punkt, "The cannon **fires by itself**."},
    {Art::Punkt, "**Down arrow**: get out."},
    {Art::Punkt, "**P**: pause. **Esc**: quit the game."},
    {Art::Absatz,
     "The truck stops at every crater and at the towers of the station. While the astronaut sits inside, "
     "his jet pack is refuelled."},
    {Art::Absatz,
     "If the astronaut drops the bomb from above behind the middle of the truck, it rides along on the "
     "**loading deck**."},
    {Art::Abstand, ""},
    {Art::Titel, "THE ASTRONAUT"},
    {Art::Absatz, "Outside he is unprotected. His gun **fires by itself**, straight ahead."},
    {Art::Punkt, "**Left / right arrow**: walk and fly."},
    {Art::Punkt,
     "**Up arrow**: fire the jet pack. It burns **fuel** (left ring gauge, its arrows point to the truck), "
     "which slowly refills."},
    {Art::Punkt, "**Down arrow** at the truck: get in."},
    {Art::Punkt, "**Y** at the truck: grab a ground plate."},
    {Art::Punkt, "**Y** at the bomb: grab the bomb."},
    {Art::Punkt, "**Y** with a load: drop it. Over a crater the plate patches it."},
    {Art::Absatz,
     "The bomb explodes on the ground and blasts craters there, so do not drop it beside the truck. Soon "
     "after, a new one lies beside the truck."},
    {Art::Absatz,
     "**Landers** plunge down on you and punch craters. The towers of the station shoot **plasma balls**."},
    {Art::Abstand, ""},
    {Art::Absatz, "Good luck, astronaut!"},
};

// A word is the text between two spaces; **...** may switch bold on and off
// inside it (a bold word with a comma after it stays one word).
struct Stueck {
  // Never empty: empty runs are dropped while splitting.
  std::string text;
  bool fett;
};
using Wort = std::vector<Stueck>;

// Splits a text into words and each word into pieces of one weight. Bold stays on across spaces
// until the next double asterisk, so "**Pfeil oben**: die" gives three words: bold "Pfeil", then
// bold "oben" joined by a normal ":", then normal "die". An empty text gives an empty list.
std::vector<Wort> Woerter(const std::string& s) {
  // Starts with one empty word, so that w.back() is valid from the first character on.
  std::vector<Wort> w(1);
  bool fett = false;
  std::string aktuell;
  // Closes the current run of characters as a piece of the last word, in the weight that is valid
  // at this moment.
  auto stueck = [&] {
    if (!aktuell.empty()) w.back().push_back({aktuell, fett});
    aktuell.clear();
  };
  for (size_t i = 0; i < s.size(); ++i) {
    // At the last character compare sees only one character and cannot match, so a single asterisk
    // stays ordinary text.
    if (s.compare(i, 2, "**") == 0) {
      // The run must be closed before the switch, or the text before the marker would take on the
      // new weight.
      stueck();
      fett = !fett;
      // Steps over the second asterisk; the loop itself steps over the first.
      ++i;
    } else if (s[i] == ' ') {
      stueck();
      // Opens a new word only if the last one has content, so leading or repeated spaces leave no
      // empty words.
      if (!w.back().empty()) w.emplace_back();
    } else {
      aktuell += s[i];
    }
  }
  stueck();
  // After a trailing space, or for an empty text, the last word is still empty and is removed.
  if (w.back().empty()) w.pop_back();
  return w;
}

// Width of a whole word without the space after it. Each piece is measured in its own weight, just
// as it is drawn later.
double Breite(cairo_t* cr, const Wort& w) {
  double b = 0;
  for (const Stueck& s : w) b += TextBreite(cr, s.text, Groesse, s.fett);
  return b;
}

// Lays out and draws a paragraph; returns its height.
double Absatz(cairo_t* cr, const std::string& s, double x0, double y) {
  // y belongs to the first line; wrapped lines start at x0 again, which keeps the text of a bullet
  // indented on every line.
  const auto woerter = Woerter(s);
  double x = x0;
  double zeilen = 1;
  // The gap between words is always that of a normal space, even between two bold words.
  const double leer = TextBreite(cr, " ", Groesse, false);
  for (const Wort& w : woerter) {
    const double b = Breite(cr, w);
    // The right limit is 268 - 9 = 259. The test x > x0 keeps a word wider than the line from
    // leaving an empty line before it; such a word is drawn past the limit, not split.
    if (x > x0 && x + b > W - Rand) {
      x = x0;
      zeilen += 1;
    }
    double px = x;
    for (const Stueck& st : w) {
      Text(cr, st.text, px, y + (zeilen - 1) * Zeilenhoehe, Groesse, st.fett, farbe::Tinte);
      px += TextBreite(cr, st.text, Groesse, st.fett);
    }
    x += b + leer;
  }
  // Counts at least one line, even for an empty text; three lines give 39.
  return zeilen * Zeilenhoehe;
}

}  // namespace

// Within the loop, y is where the next block's first line goes, not the lower edge of the last
// one.
kunst::Bild ZeichneHilfeText(Sprache sprache) {
  kunst::Leinwand l(W, H);
  cairo_t* cr = l.cr;
  // The colour changes only from left to right, so every row has the same background.
  VerlaufLinear(cr, 0, 0, W, 0, {{0, {0.60, 0.84, 0.54}}, {0.5, {0.68, 0.89, 0.61}}, {1, {0.60, 0.84, 0.54}}});
  cairo_paint(cr);
  ScharfeSchrift(cr);
  double y = 16;
  // The span lets one loop serve both arrays whatever their lengths, without copying them.
  const std::span<const Baustein> inhalt =
      sprache == Sprache::Englisch ? std::span<const Baustein>(InhaltEnglisch) : std::span<const Baustein>(InhaltDeutsch);
  for (const Baustein& s : inhalt) {
    switch (s.art) {
      case Art::Titel: {
        // A dark band with the section's name in light letters.
        Flaeche(cr, Rand - 3, y - 11, W - 2 * Rand + 6, 15, farbe::Tinte);
        Text(cr, s.text, Rand + 2, y, 11, true, farbe::FeldHell);
        y += Zeilenhoehe + 6;
        break;
      }
      case Art::Absatz:
        y += Absatz(cr, s.text, Rand, y) + 3;
        break;
      case Art::Punkt: {
        // The square covers x 11 to 15 and the text starts at 20. A bullet of two lines moves y on
        // by 26 + 1 = 27.
        Flaeche(cr, Rand + 2, y - 6, 4, 4, farbe::TinteMittel);
        y += Absatz(cr, s.text, Rand + 11, y) + 1;
        break;
      }
      case Art::Abstand:
        y += 6;
        break;
    }
  }
  // Checked once all blocks are drawn, since only then is the total height known.
  if (y > H - 4) throw std::logic_error("help text too long: " + std::to_string(y));
  // The last 133 rows the window can show end at 995; mark the end of the text.
  Flaeche(cr, W / 2.0 - 40, y + 4, 80, 1, farbe::TinteMittel);
  return Deckend(l);
}

}  // namespace ob
