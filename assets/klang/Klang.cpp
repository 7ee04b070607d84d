// Temporary: writes short silent WAVs until the sound lands.
#include <cstdint>
#include <fstream>
#include <string>
int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const char* n[] = {"back_l.wav","back_r.wav","start.wav","hilfe.wav","high.wav","ende.wav","Pflaster.wav","einsteig.wav","Planet.wav","sterben.wav"};
  for (auto* f : n) {
    std::ofstream o(std::string(argv[1]) + "/" + f, std::ios::binary);
    const uint32_t data = 22050 * 4 / 10;
    auto w32 = [&](uint32_t v) { o.put(char(v)); o.put(char(v >> 8)); o.put(char(v >> 16)); o.put(char(v >> 24)); };
    auto w16 = [&](uint16_t v) { o.put(char(v)); o.put(char(v >> 8)); };
    o.write("RIFF", 4); w32(36 + data); o.write("WAVEfmt ", 8); w32(16); w16(1); w16(2); w32(22050); w32(88200); w16(4); w16(16);
    o.write("data", 4); w32(data); for (uint32_t i = 0; i < data; ++i) o.put(0);
  }
}
