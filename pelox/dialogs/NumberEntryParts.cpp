/*
 * Converts between an encoded point number and its serial, type and class by division and
 * remainder. Splitting passes on whatever the digits hold, while composing and the widget helpers
 * force values into range.
 */
#include "pelox/dialogs/NumberEntryParts.h"

#include "pelox/dialogs/NumberText.h"
#include "pelox/store/Limits.h"
#include "pelox/store/PointNumbers.h"

#include <algorithm>

bool splitEntryNumber(std::uint32_t number, char mode, NumberEntryParts& parts)
{
    if (mode == NUMBER_MODE_REGISTER) {
        parts.serial = registerSerial(number);
        parts.type = static_cast<int>(registerType(number));
        parts.cls = static_cast<int>((number % TYPE_FACTOR_R) / CLASS_FACTOR_R);
        return true;
    }
    // Class and type swap places against the other mode: 312000045 is class 3, type 12, serial 45
    // here, while the same parts make 1203000045 as a RegisterNumber.
    if (mode == NUMBER_MODE_POINT) {
        parts.serial = number % CLASS_FACTOR_R;
        parts.cls = static_cast<int>(number / TYPE_FACTOR_R);
        parts.type = static_cast<int>((number % TYPE_FACTOR_R) / CLASS_FACTOR_R);
        return true;
    }
    return false;
}

std::int32_t composeEntryNumber(const NumberEntryParts& parts, char mode)
{
    // A part over its limit would carry into its neighbour. The largest results are 1920999999 in
    // register mode and 2019999999 in point mode.
    const std::int32_t type = std::clamp(parts.type, 0, MAXCODE - 1);
    const std::int32_t cls = std::clamp(parts.cls, 0, ENTRY_CLASS_MAX);
    const std::int32_t serial = static_cast<std::int32_t>(std::min(parts.serial, ENTRY_SERIAL_MAX));
    if (mode == NUMBER_MODE_REGISTER)
        return type * static_cast<std::int32_t>(TYPE_FACTOR_R) + cls * static_cast<std::int32_t>(CLASS_FACTOR_R) +
               serial;
    return makePointNumber(cls, type, serial);
}

std::uint32_t readEntrySerial(std::string_view text)
{
    const long value = readInteger(text);
    // Held in range while still signed; converted first, a negative value would turn into a huge
    // serial.
    return static_cast<std::uint32_t>(std::clamp<long>(value, 0, ENTRY_SERIAL_MAX));
}

bool isEntrySerialText(std::string_view text)
{
    // An empty text passes, so the field can be cleared while typing.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int entryTypeItem(int type, int itemCount)
{
    // The empty combo is handled first because clamp needs an upper bound not below its lower one.
    return itemCount <= 0 ? -1 : std::clamp(type, 0, itemCount - 1);
}

int entryClassValue(int cls)
{
    return std::clamp(cls, 0, ENTRY_CLASS_MAX);
}
