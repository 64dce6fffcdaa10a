/*
 * Passes each toolkit text to the table and returns the original message where no row matches, so
 * a text without a translation shows in English; the hint is ignored.
 */
#include "pelox/platform/StockTranslator.h"

#include "pelox/platform/StockTexts.h"

const FXchar* StockTranslator::tr(const FXchar* context, const FXchar* message, const FXchar*) const
{
    const char* bulgarian = stockTextBulgarian(context, message);
    return bulgarian ? bulgarian : message;
}
