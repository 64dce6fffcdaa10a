#include "mirvane/app/ConverterApp.h"

#include <fx.h>

#include "mirvane/app/ConverterDlg.h"

namespace mirvane {

int CConverterApp::Run(int argc, char** argv) {
  FX::FXApp app("Mirvane", "DORNIV");
  app.init(argc, argv);
  app.create();
  CConverterDlg dialog(&app);
  dialog.DoModal();
  return 0;
}

}  // namespace mirvane
