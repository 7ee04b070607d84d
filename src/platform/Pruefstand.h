// Seams for tests and the replay driver: a clock, an event hook, queued
// events and a cursor position of their own instead of the system's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/Ereignisse.h"

namespace win {

// Replaces the tick count (nullptr: the real clock).
void SetzeUhr(std::function<uint32_t()> uhr);
// Called each time the game lets pending events run, before the queue is
// read: a scripted test advances its clock and queues its input here.
void SetzeEreignisHaken(std::function<void()> haken);
// Queues an event as if the window had sent it (delivered before the system's).
void SchiebeEreignis(const Ereignis& e);
// Replaces the cursor position (tests): GetCursorPos returns it.
void SetzeCursor(int32_t x, int32_t y);
// A recording's limit in bytes instead of kAufnahmeGrenze (0: that again;
// TestZuruecksetzen leaves it as it is).
void SetzeAufnahmeGrenze(size_t bytes);
// Back to the real clock, no hook, no queued events, no cursor override, the
// window counted as shown and focused, the cursor counter 0.
void TestZuruecksetzen();

}  // namespace win
