// The project lifecycle as seen from the main window: New, Open, Save, Close,
// the question before unsaved work is left, and the project paths.
#include "pelox/frame/PeloxWindow.h"
#include "pelox/dialogs/FittedMessageBox.h"

#include "pelox/compute/core/InitComputation.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/KeyboardOrder.h"
#include "pelox/dialogs/PeloxFileDialog.h"
#include "pelox/dialogs/NewProjectPlan.h"
#include "pelox/dialogs/newPro.h"
#include "pelox/files/PointFile.h"
#include "pelox/files/ProjectFile.h"
#include "pelox/files/SafeFile.h"
#include "pelox/frame/DataFileList.h"
#include "pelox/frame/ProjectPaths.h"

#include <unistd.h>

#include <climits>

namespace {

std::string currentDirectory()
{
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

}  // namespace

bool PeloxWindow::askSaveProject()
{
    if (!projectModified && !dataModified)
        return true;
    if (readOnly)
        return FittedMessageBox::question(this, MBOX_YES_NO, "PELOX", "%s",
                                      "Проектът е отворен само за четене и промените в него не могат да бъдат "
                                      "записани.\nДа бъдат ли изоставени?") == MBOX_CLICKED_YES;
    const FXuint answer = FittedMessageBox::question(this, MBOX_YES_NO_CANCEL, "PELOX", "%s",
                                                 "Желаете ли да запишете текущия проект?");
    if (answer != MBOX_CLICKED_YES && answer != MBOX_CLICKED_NO)
        return false;
    // A save that failed has shown its message; the work stays in memory
    // and the caller stops, so nothing unsaved is lost.
    return answer == MBOX_CLICKED_NO || saveProject(projectPath);
}

void PeloxWindow::resetProject()
{
    ProjectStore::resetProject();
    projectLock.release();
    readOnly = false;
    readOnlyFile.clear();
    readOnlyReason.clear();
    projectStamp = FileStamp();
    if (dataFileList)
        dataFileList->clear();
    getApp()->setAnimSpeed(0);
    onCmdCloseAll(this, FXSEL(SEL_COMMAND, ID_CLOSE_ALL), nullptr);
    getApp()->setAnimSpeed(10);
    initComputation(*this);
    // Whatever the run state's reset corrected belongs to no project.
    projectModified = 0;
    dataModified = 0;
}

void PeloxWindow::setProjectPath(const std::string& path)
{
    projectPath = path;
    projectOpen = 1;
}

std::string PeloxWindow::getDataDir() const
{
    return projectFolder(projectPath) + "/Data/";
}

std::string PeloxWindow::getResultsDir() const
{
    // The stages' own lookup: a copied project may have "results".
    return resultsFolder(*this) + "/";
}

long PeloxWindow::onCmdNewProject(FXObject*, FXSelector, void*)
{
    if (!askSaveProject())
        return 1;
    newPro dialog(this, icon(FrameIcon::NewProject));
    dialog.setProjectData(commDat, firstFreeFileName(currentDirectory(), "Project", ".plx"), false);
    dialog.setCoordinateSystem(koorDat);
    // The dialog refuses bad names and an existing project, and creates the
    // project's folders before it accepts.
    if (!dialog.execute(PLACEMENT_OWNER))
        return 1;
    const CommDat header = dialog.getProjectData();
    const KoorDat system = dialog.getCoordinateSystem();
    const std::string path = dialog.getNewProjectPath();

    resetProject();
    commDat = header;
    koorDat = system;
    projectPath = path;
    projectLock.acquire(path);  // a new project: no one else has it
    const std::string title = pathTitle(path);
    const std::string dataFile = getDataDir() + title + ".pxd";
    // A data file left there before is taken over, not emptied by the next save.
    const bool oldData = fileExists(dataFile);
    if (!oldData)
        replaceFileContents(dataFile, std::string_view());  // a failure shows in the tree as a missing file

    DataFileListEntries list;
    list.names.push_back(title + ".pxd");
    list.current = 1;
    dataFileList->readFileList(title, list);
    if (oldData && dataFileList->isLoaded() && !readDataFile())
        dataFileList->forgetLoaded();

    if (!showFileResult(writeProjectFile(*this, projectPath, dataFileList->writeFileList())) ||
        !showFileResult(writePointFile(*this, pointFilePath(projectPath)))) {
        resetProject();
        return 1;
    }
    projectStamp = fileStamp(projectPath);
    projectOpen = 1;
    projectModified = 0;
    dataModified = 0;
    return 1;
}

long PeloxWindow::onCmdOpenProject(FXObject*, FXSelector, void*)
{
    if (!askSaveProject())
        return 1;
    PeloxFileDialog dialog(this, "Отваряне на проект:");
    dialog.setIcon(icon(FrameIcon::OpenProject));
    dialog.setSelectMode(SELECTFILE_EXISTING);
    dialog.setPatternList("Pelox проект (*.plx)\nВсички файлове(*)");
    dialog.setFilename(pathToWidget(projectPath));
    if (!dialog.execute(PLACEMENT_OWNER))
        return 1;
    const std::string path = pathFromWidget(dialog.getFilename());
    resetProject();
    if (!openProject(path))
        resetProject();
    return 1;
}

long PeloxWindow::onCmdSaveProject(FXObject*, FXSelector, void*)
{
    saveProject(projectPath);  // failures have shown their messages
    return 1;
}

long PeloxWindow::onCmdCloseProject(FXObject*, FXSelector, void*)
{
    if (askSaveProject())
        resetProject();
    return 1;
}

long PeloxWindow::onKeyPress(FXObject* sender, FXSelector sel, void* ptr)
{
    const FXEvent* event = static_cast<const FXEvent*>(ptr);
    const bool tab = event->code == KEY_Tab || event->code == KEY_ISO_Left_Tab;
    if (tab && !(event->state & (CONTROLMASK | ALTMASK | METAMASK)) && projectPanel && projectPanel->shown()) {
        FXWindow* focused = focusedWidget(this);
        bool inPanel = focused == this;
        for (FXWindow* w = focused; w && !inPanel; w = w->getParent())
            inPanel = w == projectPanel;
        const bool backward = event->code == KEY_ISO_Left_Tab || (event->state & SHIFTMASK);
        if (inPanel && moveFocusAlong({dataFileList->treeList(), dataFileList->buttons()}, backward))
            return 1;
    }
    return FXMainWindow::onKeyPress(sender, sel, ptr);
}
