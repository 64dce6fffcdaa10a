// A point number taken apart into what the entry widgets show (serial, type
// prefix, class) and put together again, in either of the system's encodings.
#pragma once

#include <cstdint>
#include <string_view>

// Encoding modes of the entry widgets.
constexpr char NUMBER_MODE_REGISTER = 1;  // RegisterNumber: type*10^8 + class*10^6 + serial
constexpr char NUMBER_MODE_POINT = 2;     // PointNumber: class*10^8 + type*10^6 + serial

constexpr int ENTRY_CLASS_MAX = 20;           // classes the widgets offer: 0..20
constexpr std::uint32_t ENTRY_SERIAL_MAX = 999999;

struct NumberEntryParts {
    std::uint32_t serial = 0;
    int type = 0;  // index into the prefix table
    int cls = 0;
};

// The parts of `number` in the given mode, in unsigned arithmetic. Any other
// mode gives false and leaves `parts` as they were.
bool splitEntryNumber(std::uint32_t number, char mode, NumberEntryParts& parts);

// Mode 1 composes a RegisterNumber, every other mode a PointNumber. Type,
// class and serial are held within the widgets' ranges first (type 0..19,
// class 0..20, serial 0..999999), so the sum always fits 31 bits.
std::int32_t composeEntryNumber(const NumberEntryParts& parts, char mode);

// The serial typed in the number field: a decimal number, 0 for an empty or
// non-numeric text, held within 0..999999.
std::uint32_t readEntrySerial(std::string_view text);

// The number field takes digits only: a sign would step into the next class
// or type of the composed number.
bool isEntrySerialText(std::string_view text);

// The combo item that shows a type: the type held within the items
// 0..itemCount-1 (a type past the last prefix shows the last one); -1 when the
// combo has no items.
int entryTypeItem(int type, int itemCount);

// A class as the spinner shows it: within 0..20.
int entryClassValue(int cls);
