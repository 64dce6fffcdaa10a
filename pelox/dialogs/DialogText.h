// The dialogs' side of the text boundary: the store and the files hold cp1251,
// the widgets take UTF-8. File-system paths pass through as the bytes they are.
#pragma once

#include "pelox/platform/Cp1251.h"

#include <fx.h>

#include <string>
#include <string_view>

// cp1251 text of the store -> a widget string.
inline FX::FXString toWidget(std::string_view cp)
{
    const std::string utf8 = cp1251::toUtf8(cp);
    return FX::FXString(utf8.c_str(), static_cast<FX::FXint>(utf8.size()));
}

// A widget string -> cp1251 for the store.
inline std::string fromWidget(const FX::FXString& utf8)
{
    return cp1251::fromUtf8(std::string_view(utf8.text(), static_cast<std::size_t>(utf8.length())));
}

// A path (bytes as the system gives them) <-> a widget string.
inline FX::FXString pathToWidget(const std::string& path)
{
    return FX::FXString(path.c_str(), static_cast<FX::FXint>(path.size()));
}

inline std::string pathFromWidget(const FX::FXString& text)
{
    return std::string(text.text(), static_cast<std::size_t>(text.length()));
}
