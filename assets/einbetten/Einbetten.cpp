// einbetten: writes a C++ source that embeds files in the program, one string
// literal per file, and the table the display layer looks the bitmaps up in
// (name, first byte, one past the last; a null name ends it). Plain C++, so
// it compiles for every target, the browser's included.
//
//   einbetten OUT.cpp [--vorsilbe=P] FILE...
//
// --vorsilbe=P puts P before the names of the files after it (en/ for the
// English twins of the pictures, which have the German ones' names).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The bytes as the body of a string literal: printable ASCII as it is,
// everything else (and the quote, the backslash, the question mark) as a
// three-digit octal escape, which never swallows the character after it.
// Lines of about 100 characters keep the compiler's diagnostics readable.
std::string Literal(const std::string& bytes) {
  std::string s;
  s.reserve(bytes.size() * 3);
  size_t zeile = 0;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7f && b != '"' && b != '\\' && b != '?') {
      s += c;
      ++zeile;
    } else {
      char esc[5];
      std::snprintf(esc, sizeof esc, "\\%03o", b);
      s += esc;
      zeile += 4;
    }
    if (zeile >= 100) {
      s += "\"\n\"";
      zeile = 0;
    }
  }
  return s;
}

std::string Name(const std::string& pfad) {
  const size_t p = pfad.find_last_of("/\\");
  return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: einbetten OUT.cpp FILE...\n";
    return 2;
  }
  std::ostringstream o;
  o << "// Written by einbetten: the embedded files of the program.\n"
       "#include <cstdint>\n\n"
       "extern \"C\" {\nstruct QuorvaneRessource {\n  const char* name;\n  const uint8_t* begin;\n"
       "  const uint8_t* end;\n};\n}\n\nnamespace {\n";
  std::vector<std::pair<std::string, size_t>> eintraege;
  std::string vorsilbe;
  for (int i = 2; i < argc; ++i) {
    if (const std::string a = argv[i]; a.starts_with("--vorsilbe=")) {
      vorsilbe = a.substr(11);
      continue;
    }
    std::ifstream f(argv[i], std::ios::binary);
    if (!f) {
      std::cerr << "einbetten: cannot read " << argv[i] << "\n";
      return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    o << "alignas(16) const char datei" << eintraege.size() << "[] =\n\"" << Literal(bytes) << "\";\n";
    eintraege.emplace_back(vorsilbe + Name(argv[i]), bytes.size());
  }
  o << "}  // namespace\n\nextern \"C\" const QuorvaneRessource quorvane_ressourcen[] = {\n";
  for (size_t i = 0; i < eintraege.size(); ++i)
    o << "    {\"" << eintraege[i].first << "\", reinterpret_cast<const uint8_t*>(datei" << i
      << "), reinterpret_cast<const uint8_t*>(datei" << i << ") + " << eintraege[i].second << "},\n";
  o << "    {nullptr, nullptr, nullptr}};\n";
  // Written only when it changed, so an unchanged picture compiles nothing.
  const std::string text = o.str();
  {
    std::ifstream alt(argv[1], std::ios::binary);
    if (alt && std::string((std::istreambuf_iterator<char>(alt)), std::istreambuf_iterator<char>()) == text) return 0;
  }
  std::ofstream aus(argv[1], std::ios::binary | std::ios::trunc);
  aus << text;
  aus.close();
  if (!aus) {
    std::cerr << "einbetten: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
