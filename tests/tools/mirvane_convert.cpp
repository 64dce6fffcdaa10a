// mirvane_convert: runs one converter reader without the dialog.
//
//   mirvane_convert [--codes] [--keyword] READER DATA DPI KOR
//
// Warnings the reader would show in a box are printed to standard output as
// "caption | text" (UTF-8), one per line. The exit code is 0 when the reader
// returned true, 1 when it returned false and 2 on a usage error.

#include <cstdio>
#include <cstring>
#include <string>

#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/Readers.h"

namespace {

struct NamedReader {
  const char* name;
  mirvane::ReaderFunction reader;
};

constexpr NamedReader kReaders[] = {
    {"ConvertKolida", mirvane::ConvertKolida},
    {"ConvertSokkia", mirvane::ConvertSokkia},
    {"ConvertKolidaSdr3x", mirvane::ConvertKolidaSdr3x},
    {"ConvertKolidaSdr2x", mirvane::ConvertKolidaSdr2x},
    {"ConvertSokkiaSdr3x", mirvane::ConvertSokkiaSdr3x},
    {"ConvertSokkiaSdr2x", mirvane::ConvertSokkiaSdr2x},
    {"ConvertSokkiaSdl", mirvane::ConvertSokkiaSdl},
    {"ConvertSokkiaScrRaw", mirvane::ConvertSokkiaScrRaw},
    {"ConvertTopcon", mirvane::ConvertTopcon},
    {"ConvertTopconGts7", mirvane::ConvertTopconGts7},
    {"ConvertTopconGts6", mirvane::ConvertTopconGts6},
    {"ConvertTopconDl", mirvane::ConvertTopconDl},
    {"ConvertLeicaGsi", mirvane::ConvertLeicaGsi},
    {"ConvertNikonRaw", mirvane::ConvertNikonRaw},
    {"ConvertPentax", mirvane::ConvertPentax},
    {"ConvertZeiss", mirvane::ConvertZeiss},
    {"ConvertGeodimeter", mirvane::ConvertGeodimeter},
    {"Convert3Ta5", mirvane::Convert3Ta5},
};

class PrintedNotice final : public mirvane::ReaderNotice {
 public:
  void warning(const std::string& caption, const std::string& text) override {
    std::string shown = mirvane::Cp1251ToUtf8(text);
    for (char& c : shown) {
      if (c == '\n') c = ' ';
    }
    std::printf("%s | %s\n", mirvane::Cp1251ToUtf8(caption).c_str(), shown.c_str());
  }
};

int Usage() {
  std::fprintf(stderr, "Usage: mirvane_convert [--codes] [--keyword] READER DATA DPI KOR\nReaders:");
  for (const NamedReader& entry : kReaders) std::fprintf(stderr, " %s", entry.name);
  std::fprintf(stderr, "\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool writeCodes = false;
  bool numericFlavour = true;
  int first = 1;
  for (; first < argc && std::strncmp(argv[first], "--", 2) == 0; ++first) {
    if (std::strcmp(argv[first], "--codes") == 0) {
      writeCodes = true;
    } else if (std::strcmp(argv[first], "--keyword") == 0) {
      numericFlavour = false;
    } else {
      return Usage();
    }
  }
  if (argc - first != 4) return Usage();
  for (const NamedReader& entry : kReaders) {
    if (std::strcmp(entry.name, argv[first]) != 0) continue;
    PrintedNotice notice;
    mirvane::ScopedReaderNotice scoped(notice);
    const bool done =
        entry.reader(argv[first + 1], argv[first + 3], argv[first + 2], writeCodes, numericFlavour);
    return done ? 0 : 1;
  }
  return Usage();
}
