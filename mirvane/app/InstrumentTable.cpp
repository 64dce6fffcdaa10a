/*
 * Ties each make in the list to its reader and file filter through one table, so the three cannot
 * drift apart. The lookups share the range check in InstrumentAt, and the list position is the key
 * throughout.
 */
#include "mirvane/app/InstrumentTable.h"

namespace mirvane {
namespace {

// The order is part of the interface: kUntestedInstrument is position 8, the last row, so a row
// put in before it shifts that number. kInstrumentCount has to match the rows; too many do not
// compile, while too few leave an entry with null pointers.
constexpr Instrument kInstruments[kInstrumentCount] = {
    {"Kolida SDR2x, SRD3x", ConvertKolida,
     "Kolida Files (*.txt)|*.txt|Text File (*.txt)|*.txt|All Files (*.*)|*.*||"},
    {"Sokkia SRD2x, SRD3x, SDL", ConvertSokkia,
     "Sokkia Files (*.sdr)|*.sdr|RAW format (*.raw)|*.raw|CSV format (*.cvs)|*.cvs|"
     "Text File (*.txt)|*.txt|All Files (*.*)|*.*||"},
    {"Leica (Wild) GSI-8,16", ConvertLeicaGsi,
     "Leica Files (*.txt)|*.txt|Wild File (*.gsi)|*.gsi|Text File (*.txt)|*.txt|"
     "All Files (*.*)|*.*||"},
    {"Topcon GST-6, GTS-7, DL", ConvertTopcon,
     "Topcon Files GTS-6(*.top)|*.top|Topcon Files GTS-7(*.gts)|*.gts|Text File (*.txt)|*.txt|"
     "All Files (*.*)|*.*||"},
    {"Nikon RAW data format", ConvertNikonRaw,
     "Nikon Files (*.raw)|*.raw|Text File (*.dat)|*.dat|All Files (*.*)|*.*||"},
    {"Zeiss Rec500, M5, R5, R4", ConvertZeiss,
     "Zeiss Files (*.zss)|*.zss|Text File (*.dat)|*.dat|All Files (*.*)|*.*||"},
    {"Geodimeter", ConvertGeodimeter,
     "Geodimeter Files (*.job)|*.job|Text File (*.txt)|*.txt|All Files (*.*)|*.*||"},
    {"Pentax", ConvertPentax,
     "Pentax Files (*.dc1)|*.dc1|Text File (*.txt)|*.txt|All Files (*.*)|*.*||"},
    {"УОМЗ 3Ta5", Convert3Ta5, "УОМЗ - 3Ta5 Files (*.txt)|*.txt|All Files (*.*)|*.*||"},
};

constexpr const char* kPlainFilter = "Text File (*.txt)|*.txt|All Files (*.*)|*.*||";

}  // namespace

const Instrument* InstrumentAt(int index) {
  if (index < 0 || index >= kInstrumentCount) return nullptr;
  return &kInstruments[index];
}

ReaderFunction ReaderForIndex(int index) {
  const Instrument* instrument = InstrumentAt(index);
  return instrument != nullptr ? instrument->reader : nullptr;
}

// A combo box without a selection gives -1, which gets the plain filter here and a null reader
// from ReaderForIndex.
const char* FilterForIndex(int index) {
  const Instrument* instrument = InstrumentAt(index);
  return instrument != nullptr ? instrument->filter : kPlainFilter;
}

}  // namespace mirvane
