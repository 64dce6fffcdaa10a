#include "mirvane/app/ConverterApp.h"

#include <fx.h>

#include "mirvane/app/ConverterDlg.h"
#include "pelox/platform/StockTranslator.h"

namespace mirvane {

int CConverterApp::Run(int argc, char** argv) {
  FX::FXApp app("Mirvane", "DORNIV");
  app.init(argc, argv);
  // The toolkit's own texts (file dialogs, message box buttons) in Bulgarian,
  // as in pelox; the application deletes the translator.
  app.setTranslator(new StockTranslator(&app));
  app.create();
  CConverterDlg dialog(&app);
  dialog.DoModal();
  return 0;
}

}  // namespace mirvane
