// The converter writes one constant parameter line (two in the keyword
// flavour) whatever the instrument file says: its a-priori errors are none
// that the file states, and the import must not offer them as such. Its
// classes are the file's: they go with the classes of the points the
// converter writes.
#pragma once

#include "impxd/ImportText.h"
#include "pelox/store/Records.h"

#include <vector>

namespace impxd {

// True when `lines` (decoded to cp1251) are a converter's DPI file, told by
// its object line ("Обект: <make> измервания в метри..."), and every
// parameter line in it is one of the constants the converter writes, of
// this or of an earlier release.
bool paramsAreConverterConstants(const std::vector<TextLine>& lines);

// The a-priori errors and accuracies of `params` set back to `current`'s
// (Mr, a, b, c, tci, tcs, Mz, tvi, tvs, mdh); the classes and the rest stay.
void keepCurrentErrors(NetworkParams& params, const NetworkParams& current);

}  // namespace impxd
