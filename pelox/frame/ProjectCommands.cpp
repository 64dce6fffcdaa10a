// The project lifecycle as seen from the main window: New, Open, Save, Close,
// the question before unsaved work is left, and the project paths.
#include "pelox/frame/PeloxWindow.h"

#include "pelox/frame/ProjectPaths.h"
#include "pelox/dialogs/DialogText.h"

bool PeloxWindow::askSaveProject()
{
    if (!projectModified && !dataModified)
        return true;
    const FXuint answer = FXMessageBox::question(this, MBOX_YES_NO_CANCEL, "PELOX", "%s",
                                                 "Желаете ли да запишете текущия проект?");
    if (answer == MBOX_CLICKED_CANCEL || answer == 0)
        return false;
    if (answer == MBOX_CLICKED_YES)
        saveProject(projectPath);  // a failed save has shown its message
    return true;
}

bool PeloxWindow::saveProject(const std::string& path)
{
    // Writing the project file, the point file (getDataDir() + title +
    // ".kor") and the loaded data file comes with the project files; on
    // success projectPath = path and both modified flags are cleared.
    (void)path;
    return true;
}

bool PeloxWindow::openProject(const std::string& path)
{
    // Reading the project file, the point file and the current data file
    // comes with the project files. Until then no project can be opened;
    // the caller resets the store.
    (void)path;
    return false;
}

void PeloxWindow::resetProject()
{
    ProjectStore::resetProject();
    // The data-file tree is emptied here once it sits in dataFilePane.
    getApp()->setAnimSpeed(0);
    onCmdCloseAll(this, FXSEL(SEL_COMMAND, ID_CLOSE_ALL), nullptr);
    getApp()->setAnimSpeed(10);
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
    return projectFolder(projectPath) + "/Results/";
}

long PeloxWindow::onCmdNewProject(FXObject*, FXSelector, void*)
{
    if (!askSaveProject())
        return 1;
    // The project dialog (preset with commDat, koorDat and a unique
    // <current folder>/Project.plx) runs here; when accepted: resetProject,
    // take over its header, coordinate system and path, create the empty
    // data file and point file, write the project file, projectOpen = 1.
    return 1;
}

long PeloxWindow::onCmdOpenProject(FXObject*, FXSelector, void*)
{
    if (!askSaveProject())
        return 1;
    FXFileDialog dialog(this, "Отваряне на проект:", 0, 0, 0, 500, 300);
    dialog.setIcon(icon(FrameIcon::OpenProject));
    dialog.setSelectMode(SELECTFILE_EXISTING);
    dialog.setPatternList("Pelox проект (*.plx)\nВсички файлове(*)");
    dialog.setFilename(pathToWidget(projectPath));
    if (!dialog.execute(PLACEMENT_OWNER))
        return 1;
    const FXString chosen = dialog.getFilename();
    const std::string path(chosen.text(), static_cast<std::size_t>(chosen.length()));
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
