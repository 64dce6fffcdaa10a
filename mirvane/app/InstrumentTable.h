#pragma once
// The instrument makes of the main dialog's list, in list order, with the
// reader (or the dispatcher of a make with several formats) that converts
// their files and the filter of the open-file dialog.

#include "mirvane/readers/Readers.h"

namespace mirvane {

struct Instrument {
  const char* name;    // UTF-8, as the list shows it
  ReaderFunction reader;
  const char* filter;  // "description|pattern|...||"
};

constexpr int kInstrumentCount = 9;

// The make whose files nobody has sent us to test its reader with.
constexpr int kUntestedInstrument = 8;

// The list entry at `index`; nullptr outside the list (no selection).
const Instrument* InstrumentAt(int index);

// The reader of the entry at `index`; nullptr outside the list.
ReaderFunction ReaderForIndex(int index);

// The open-file filter of the entry at `index`; a plain text filter outside.
const char* FilterForIndex(int index);

}  // namespace mirvane
