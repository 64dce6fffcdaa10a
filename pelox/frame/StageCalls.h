// The computation stages as the calculation commands call them. Each returns
// the stage's result: 1 done; 0 or a negative code when not done.
#pragma once

class PeloxWindow;

int runPreliminaryStage(PeloxWindow& window);  // working copy and Pogi; 1 when Pogi finished
int runPopmStage(PeloxWindow& window);
int runPipmStage(PeloxWindow& window);
int runPonmStage(PeloxWindow& window);
int runPinmStage(PeloxWindow& window);
int runGeosnStage(PeloxWindow& window);
