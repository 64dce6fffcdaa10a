/*
 * Builds the program's icon from a picture compiled into the code, so no image file has to be
 * found at run time; both sizes come from the same pixels.
 */
#include "mirvane/app/ConverterIcon.h"

namespace mirvane {
namespace {

// A total station on its tripod: yellow body, grey tribrach, blue display;
// 32 by 32 pixels.
const char* kIcon[] = {
    "32 32 5 1",
    " \tc None",
    "k\tc #000000",
    "y\tc #F0C000",
    "g\tc #808080",
    "b\tc #2060C0",
    "                                ",
    "                                ",
    "                                ",
    "           kkkkkkkkkk           ",
    "           kyyyyyyyykkkk        ",
    "           kyyyyyyyykggk        ",
    "           kyyyyyyyykkkk        ",
    "           kkkkkkkkkk           ",
    "         kkkkkkkkkkkkkk         ",
    "         kyyyyyyyyyyyyk         ",
    "         kykkkkkkyyyyyk         ",
    "         kykbbbbkykykyk         ",
    "         kykbbbbkyyyyyk         ",
    "         kykbbbbkykykyk         ",
    "         kykkkkkkyyyyyk         ",
    "         kyyyyyyyyyyyyk         ",
    "         kyyyyyyyyyyyyk         ",
    "         kkkkkkkkkkkkkk         ",
    "        kkkkkkkkkkkkkkkk        ",
    "        kggggggggggggggk        ",
    "        kkkkkkkkkkkkkkkk        ",
    "          kkkkkkkkkkkk          ",
    "          kkkkkkkkkkkk          ",
    "           kk  kk  kk           ",
    "          kk   kk   kk          ",
    "         kk    kk    kk         ",
    "        kk     kk     kk        ",
    "       kk      kk      kk       ",
    "      kk       kk       kk      ",
    "     kk        kk        kk     ",
    "    kk         kk         kk    ",
    "   kk          kk          kk   ",
};

}  // namespace

// Each call decodes the picture anew, so two callers never share an icon. It is returned before
// create() has been called on it; a top window does that for the icons set on it.
FX::FXIcon* MakeConverterIcon(FX::FXApp* app, IconSize size) {
  // The pixels are in memory once the constructor returns. Scaling has to happen now, because
  // create() by default releases them after making the display's copy.
  auto* icon = new FX::FXXPMIcon(app, kIcon);
  // Every other pixel: the picture keeps its colours and its clear background.
  if (size == IconSize::Small) icon->scale(16, 16, 0);
  return icon;
}

}  // namespace mirvane
