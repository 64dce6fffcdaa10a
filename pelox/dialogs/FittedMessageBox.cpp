/*
 * Expands a printf-style message, breaks its lines to fit the screen and shows the toolkit's box
 * of the requested kind. The public box functions differ only in the Kind they hand to show(),
 * which returns the user's answer.
 */
#include "pelox/dialogs/FittedMessageBox.h"

#include "pelox/platform/FileReason.h"

#include <cstdarg>
#include <string>

namespace {

enum class Kind { Error, Warning, Question, Information };

FXuint show(Kind kind, FXWindow* owner, FXuint opts, const char* caption, const char* message, va_list args)
{
    FXString text;
    text.vformat(message, args);
    // Fitting comes after the expansion, since only then is the length of an inserted path known.
    const FXString fitted = fitToScreen(owner->getApp(), text);
    switch (kind) {
    // The finished text goes through "%s": a path containing '%' would otherwise be read as a
    // format.
    case Kind::Error: return FXMessageBox::error(owner, opts, caption, "%s", fitted.text());
    case Kind::Warning: return FXMessageBox::warning(owner, opts, caption, "%s", fitted.text());
    case Kind::Question: return FXMessageBox::question(owner, opts, caption, "%s", fitted.text());
    case Kind::Information: break;
    }
    return FXMessageBox::information(owner, opts, caption, "%s", fitted.text());
}

}  // namespace

FXString fileReasonLine(const std::string& path, bool writing)
{
    const std::string line = reasonLine(path, writing);
    return FXString(line.c_str(), static_cast<FXint>(line.size()));
}

// A variadic function cannot hand its "..." on directly, so each one starts its own va_list for
// show(). The answer is kept in a variable so that va_end runs before the return.
#define PELOX_FITTED_BOX(name, kind)                                                                  \
    FXuint FittedMessageBox::name(FXWindow* owner, FXuint opts, const char* caption, const char* message, ...) \
    {                                                                                                 \
        va_list args;                                                                                 \
        va_start(args, message);                                                                      \
        const FXuint answer = show(kind, owner, opts, caption, message, args);                        \
        va_end(args);                                                                                 \
        return answer;                                                                                \
    }

PELOX_FITTED_BOX(error, Kind::Error)
PELOX_FITTED_BOX(warning, Kind::Warning)
PELOX_FITTED_BOX(question, Kind::Question)
PELOX_FITTED_BOX(information, Kind::Information)
