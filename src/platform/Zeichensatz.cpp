// UTF-8 to Windows-1252.
#include "platform/Zeichensatz.h"

#include <cstdint>

namespace win {

namespace {

// Windows-1252 codes 0x80..0x9F and the characters they stand for.
constexpr uint16_t kCp1252Oben[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// Below 0x80 and from 0xA0 to 0xFF the code equals the character; the rest is looked up in the
// table, so 0x20AC gives 0x80. Its zeros mark unused codes, and -1 means no code.
int32_t ZeichenCode(uint32_t cp) {
  if (cp < 0x80) return int32_t(cp);
  if (cp >= 0xA0 && cp <= 0xFF) return int32_t(cp);
  for (int32_t i = 0; i < 32; ++i)
    if (kCp1252Oben[i] != 0 && kCp1252Oben[i] == cp) return 0x80 + i;
  return -1;
}

}  // namespace

std::string Cp1252(const std::string& utf8) {
  std::string aus;
  size_t i = 0;
  const size_t n = utf8.size();
  while (i < n) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    uint32_t cp = 0;
    size_t laenge = 0;
    if (b < 0x80) {
      cp = b;
      laenge = 1;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      laenge = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      laenge = 3;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      laenge = 4;
    } else {
      ++i;  // a stray continuation byte or an invalid lead byte
      continue;
    }
    // Checked before the loop so that a sequence cut off at the end of the text is never read past
    // it.
    bool gut = i + laenge <= n;
    // Each continuation byte adds six bits: C3 84 gives 3 << 6 | 4 = 0xC4.
    for (size_t k = 1; gut && k < laenge; ++k) {
      const auto c = static_cast<unsigned char>(utf8[i + k]);
      if ((c & 0xC0) != 0x80) gut = false;
      else cp = (cp << 6) | (c & 0x3F);
    }
    if (!gut) {
      // Only the lead byte is skipped, so what follows is read afresh: C3 41 loses C3 but keeps
      // the A.
      ++i;
      continue;
    }
    i += laenge;
    // Overlong forms are not characters.
    if ((laenge == 2 && cp < 0x80) || (laenge == 3 && cp < 0x800) || (laenge == 4 && cp < 0x10000)) continue;
    const int32_t code = ZeichenCode(cp);
    if (code >= 0) aus.push_back(static_cast<char>(code));
  }
  return aus;
}

}  // namespace win
