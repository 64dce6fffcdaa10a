// Mirvane: converts total-station and level data files into DPI and
// coordinate files, and downloads raw data over a serial port.

#include "mirvane/app/ConverterApp.h"

int main(int argc, char** argv) {
  mirvane::CConverterApp application;
  return application.Run(argc, argv);
}
