// The computation stages as the calculation commands call them. Each returns
// the stage's result: 1 done; 0 or a negative code when not done.
#pragma once

class PeloxWindow;

// Working copy and Pogi; 1 when Pogi finished. `pogiRan` as for
// runPreliminaryProcessing.
int runPreliminaryStage(PeloxWindow& window, bool* pogiRan = nullptr);
int runPopmStage(PeloxWindow& window);
int runPipmStage(PeloxWindow& window);
int runPonmStage(PeloxWindow& window);
int runPinmStage(PeloxWindow& window);
int runGeosnStage(PeloxWindow& window);
