// Every part of the game window's state, for the window's own source,
// which makes them.
#pragma once

#include "app/Ablauf.h"
#include "display/Katalog.h"
#include "game/Bombe.h"
#include "game/Feinde.h"
#include "game/Gefahren.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "game/Waffen.h"
#include "game/Welt.h"
#include "render/Sterne.h"
#include "sound/Soundbank.h"
#include "ui/Highscore.h"
#include "ui/Laeufer.h"
#include "ui/Menue.h"
#include "ui/Schrift.h"
