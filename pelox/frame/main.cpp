// pelox: the help and version options are answered before the toolkit opens
// the display; otherwise the main window runs until the user quits.
#include "pelox/frame/CommandLine.h"
#include "pelox/frame/PeloxWindow.h"
#include "pelox/platform/StockTranslator.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    const CommandLine line = parseCommandLine(argc, argv);
    if (line.action == StartAction::Help) {
        printUsage(stderr);
        return 0;
    }
    if (line.action == StartAction::Version) {
        printVersion(stdout);
        return 0;
    }

    FXApp app("PELOX", "DORNIV");
    app.init(argc, argv);
    app.setTranslator(new StockTranslator(&app));  // the application deletes it
    PeloxWindow* window = new PeloxWindow(&app);
    if (!line.projectFile.empty())
        window->setProjectPath(line.projectFile);
    app.create();
    return app.run();
}
