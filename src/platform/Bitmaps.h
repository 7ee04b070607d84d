// The program's bitmaps: the resources embedded in it and those a test
// registers, and the reading of an uncompressed 24-bit BMP straight from
// its bytes into RGB565 rows (no SDL).
#pragma once

#include <cstdint>
#include <span>

namespace dd {

// An uncompressed 24-bit BMP (BITMAPINFOHEADER or later, BI_RGB) whose
// pixel rows lie entirely inside the file; daten is null for anything else.
struct Bmp24 {
  const uint8_t* daten = nullptr;  // the first row in the file
  int32_t w = 0, h = 0;
  int64_t zeile = 0;     // bytes per row, padded to 4
  bool vonOben = false;  // rows stored top-down (negative height)
};

// One row of blue-green-red bytes to RGB565 by dropping the low bits (black
// stays 0).
void ZeileAus24(uint16_t* __restrict z, const uint8_t* __restrict q, int32_t n);
Bmp24 LiesBmp24(std::span<const uint8_t> d);
// An embedded bitmap has been converted: its pages of the program's
// read-only data leave the process's resident memory (they stay in the
// system's file cache and come back on the next read, after a restore).
void Zurueckgeben(std::span<const uint8_t> d);

}  // namespace dd
