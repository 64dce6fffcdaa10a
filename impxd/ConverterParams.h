// The converter writes one constant parameter line (two in the keyword
// flavour) whatever the instrument file says: those values are no a-priori
// errors that the file states, and the import must not offer them as such.
#pragma once

#include "impxd/ImportText.h"

#include <vector>

namespace impxd {

// True when `lines` (decoded to cp1251) are a converter's DPI file, told by
// its object line ("Обект: <make> измервания в метри..."), and every
// parameter line in it is one of the constants the converter writes, of
// this or of an earlier release.
bool paramsAreConverterConstants(const std::vector<TextLine>& lines);

}  // namespace impxd
