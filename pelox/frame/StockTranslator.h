// The toolkit's own texts through the program's table (StockTexts).
#pragma once

#include <fx.h>
#include <FXTranslator.h>

class StockTranslator : public FX::FXTranslator {
public:
    explicit StockTranslator(FX::FXApp* app) : FX::FXTranslator(app) {}
    const FX::FXchar* tr(const FX::FXchar* context, const FX::FXchar* message,
                         const FX::FXchar* hint = nullptr) const override;
};
