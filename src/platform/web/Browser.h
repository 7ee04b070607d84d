// What the window layer asks of the browser's page: turns for the browser in
// the game's blocking loops, the canvas size, full screen, the page's message
// box and the durable storage of written files. Only in the browser build.
#pragma once

#include <cstdint>
#include <string>

namespace win::web {

// At an event point: gives the browser its turn when the game has kept it
// for a while without a flip (so its input and timers run), and keeps the
// canvas and the full-screen state in step with the page.
void Atempause();
// After a present: waits for the browser's next animation frame, which both
// shows the picture and paces the game to the display.
void NaechstesBild();
// Waits up to ms milliseconds, the browser running meanwhile.
void Warte(int32_t ms);
// The page's game area in full screen (true) or back in the page.
void Vollbild(bool an);
// The whole factor the canvas holds the 640 x 480 picture at: the largest
// that fits the page's game area in device pixels, at least 1.
int32_t Faktor();
// A message in the page's own box; returns once the player has closed it.
void Meldung(const std::string& text);
// True for a file in the folder the browser's storage holds (the data folder).
bool ImSpeicher(const std::string& pfad);
// Writes the files the game has written into the browser's storage; false
// when the storage refused them (private mode, quota used up).
bool Sichern();

}  // namespace win::web
