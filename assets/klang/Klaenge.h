// The game's music and sound effects, each rendered as a stereo track.
#pragma once

#include "Synth.h"

namespace klang {

// The music loop, 32 bars at 150 beats per minute (51.2 s): intro, theme,
// chorus, breakdown and the theme again, in A minor. A looping track: the
// end flows into the start. Its left channel becomes back_l.wav, its right
// channel back_r.wav.
Spur Musik();

// The menu's hover sounds, one per button: START, HILFE, HIGHSCORE, ENDE.
Spur KnopfStart();
Spur KnopfHilfe();
Spur KnopfHighscore();
Spur KnopfEnde();

Spur Pflaster();    // a metal plate laid on the road: a clank and a bounce
Spur Einsteigen();  // the truck's hatch: latch, air, motor, thud
Spur Explosion();   // a hit or the bomb: crack, boom, rumble, debris
Spur Sterben();     // the astronaut's death: a falling, wobbling wail

}  // namespace klang
