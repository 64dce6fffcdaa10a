// The toolkit's own texts through the table of StockTexts, in Bulgarian;
// pelox and Mirvane install it on their application.
#pragma once

#include <fx.h>
#include <FXTranslator.h>

class StockTranslator : public FX::FXTranslator {
public:
    explicit StockTranslator(FX::FXApp* app) : FX::FXTranslator(app) {}
    const FX::FXchar* tr(const FX::FXchar* context, const FX::FXchar* message,
                         const FX::FXchar* hint = nullptr) const override;
};
