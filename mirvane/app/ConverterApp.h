#pragma once
// The converter program: one modal main dialog; the program ends with it.

namespace mirvane {

class CConverterApp {
 public:
  // Opens the display, runs the main dialog and returns the exit code.
  int Run(int argc, char** argv);
};

}  // namespace mirvane
