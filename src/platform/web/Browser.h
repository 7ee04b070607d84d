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
// Takes the storage folder's lock across the browser's tabs (a Web Lock,
// waited for up to a second as the desktop waits for its file lock) and
// reads the folder back from storage, so that what another tab stored since
// is in it. Every storage step has a time limit: storage that does not
// answer is given up on, and the folder stays as it is in memory.
void SperreNehmen();
void SperreLassen();
// The pointer where the game or the pad put it: SDL cannot move the
// browser's pointer, so the layer keeps the position until the mouse moves.
// It starts in the middle of the picture, where the mouse has not been yet.
bool ZeigerLesen(int32_t& x, int32_t& y);
void ZeigerSetzen(int32_t x, int32_t y);
void ZeigerFrei();
// True where the browser's WebGL draws in software (SwiftShader, llvmpipe)
// or there is none: the picture then goes the plain way, into a 2D canvas.
bool WebGlInSoftware();
// True when the frame is the one presented last, on a canvas of the same
// size; otherwise keeps a copy of it for the next comparison. von and bis
// (where given) get the rows that changed, von..bis-1 (all of them on a new
// canvas size; none when it is unchanged).
bool Unveraendert(const uint16_t* pixel, int32_t abstand, int32_t* von = nullptr, int32_t* bis = nullptr);
// Waits until the page has put the sound files in place (they arrive after
// the start screen is up); returns at once once they are there or failed.
void KlaengeAbwarten();
// The playback's state for the page's buttons: its speed, paused, its end held.
void Wiedergabestand(int32_t tempo, bool pausiert, bool ende);
// At an event point: the page's touch buttons and the text its field typed
// as the game's keys, and the page told what the input means now
// (Beruehrung.cpp).
void Beruehrung();

}  // namespace win::web
