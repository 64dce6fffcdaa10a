// The views' widget tests run on the dialogs' test application (one FXApp,
// HOME in a temporary folder, skipped without a display).
#include "dialogs/DialogTestApp.cpp"
