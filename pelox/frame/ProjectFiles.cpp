// The whole-project file operations of the main window: save and open a
// project, read and release the loaded data file, rewrite the list of data
// files. Each failure shows the message of the file that failed.
#include "pelox/frame/PeloxWindow.h"
#include "pelox/dialogs/FittedMessageBox.h"

#include "pelox/compute/core/InitComputation.h"
#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/NewProjectPlan.h"
#include "pelox/files/DataFile.h"
#include "pelox/files/FileMessages.h"
#include "pelox/files/PointFile.h"
#include "pelox/files/PointFileSalvage.h"
#include "pelox/files/ProjectFile.h"
#include "pelox/frame/DataFileList.h"
#include "pelox/frame/ProjectPaths.h"
#include "pelox/platform/FileReason.h"
#include "pelox/platform/StockTexts.h"

#include <unistd.h>

#include <cstdio>

namespace {

constexpr std::size_t WARNINGS_SHOWN = 20;  // a badly damaged file still gives a box that fits the screen

// The lines of the project file that were skipped or cut, in one box, so the
// user sees what the next save would replace. Each warning is
// "<path>:<line>: <what>" with an ASCII <what>.
void showProjectWarnings(FXWindow* owner, const std::vector<std::string>& warnings)
{
    if (warnings.empty())
        return;
    FXString text = "Грешки в проектния файл (пропуснати или скъсени редове):\n";
    for (std::size_t i = 0; i < warnings.size() && i < WARNINGS_SHOWN; ++i)
        text += pathToWidget(projectWarningBulgarian(warnings[i]));
    if (warnings.size() > WARNINGS_SHOWN)
        text += ("... и още " + std::to_string(warnings.size() - WARNINGS_SHOWN) + "\n").c_str();
    FittedMessageBox::information(owner, MBOX_OK, "PELOX", "%s", text.text());
}

}  // namespace

bool PeloxWindow::showFileResult(const FileResult& result)
{
    FileMessage m = result.message;
    if (m.box != MessageKind::None) {
        // A file that could not be opened or written: the box says why, and
        // a long path gives up its middle so that the name and the reason show.
        if (m.pathAt != std::string::npos) {
            if (result.status == FileStatus::CannotOpen || result.status == FileStatus::CannotWrite)
                m.text += fromWidget(fileReasonLine(m.path, result.status == FileStatus::CannotWrite));
            m.path = pathFromWidget(pathForBox(getApp(), m.path));
        }
        // The text and the path it names are converted each on its own.
        const FXString caption = pathToWidget(m.utf8Caption());
        const FXString text = pathToWidget(m.utf8Text());
        if (m.box == MessageKind::Information)
            FittedMessageBox::information(this, MBOX_OK, caption.text(), "%s", text.text());
        else
            FittedMessageBox::error(this, MBOX_OK, caption.text(), "%s", text.text());
    }
    return result.ok();
}

bool PeloxWindow::saveProject(const std::string& path)
{
    if (refuseReadOnly() || !confirmOverwriteChanged(path))
        return false;  // the work stays in memory
    if (!showFileResult(writeProjectFile(*this, path, dataFileList->writeFileList())))
        return false;
    projectStamp = fileStamp(path);
    if (!showFileResult(writePointFile(*this, pointFilePath(path))))
        return false;
    // Nothing is written when no data file is loaded.
    if (!showFileResult(writeDataFile(*this, dataFileList->loadedPath(), dataFileList->loadedComment())))
        return false;
    dataFileList->refreshLoaded();
    projectPath = path;
    projectModified = 0;
    dataModified = 0;
    return true;
}

bool PeloxWindow::openProject(const std::string& path)
{
    if (!lockProject(path))
        return false;
    projectPath = path;
    // The lines the reader skipped are shown in a box once the project is
    // open (showProjectWarnings), in the user's language.
    DataFileListEntries list;
    std::vector<std::string> warnings;
    if (!showFileResult(readProjectFile(*this, path, list, warnings)))
        return false;
    // A new project is proposed in the folder of the last one. The stages
    // name their files by the project's full path, so a folder that cannot
    // be entered changes nothing else and is not reported.
    const std::string folder = pathFolder(path);
    [[maybe_unused]] const bool entered = folder.empty() || chdir(folder.c_str()) == 0;
    projectStamp = fileStamp(path);
    dataFileList->readFileList(pathTitle(path), list);
    // A missing point file is shown and the project opens with no points.
    if (!openPointFile(pointFilePath(path)))
        return false;
    // A damaged data file does not keep the project closed: it stays in the
    // tree, not loaded, so it can be deleted or replaced.
    const FileResult data = ::readDataFile(*this, dataFileList->loadedPath());
    if (!data.ok()) {
        showFileResult(dataFileNotLoaded(data, dataFileList->loadedPath()));
        dataFileList->forgetLoaded();
    }
    showProjectWarnings(this, warnings);
    projectOpen = 1;
    projectModified = 0;
    dataModified = 0;
    return true;
}

bool PeloxWindow::openPointFile(const std::string& path)
{
    std::vector<DroppedPointRow> dropped;
    if (!showFileResult(readPointFileSalvaging(*this, path, dropped)))
        return false;
    if (dropped.empty())
        return true;
    if (!readOnly) {
        // The damaged file is kept under another name and the sound records
        // take its place, so the project on the disk opens as it is shown.
        const std::string kept = keepDamagedFile(path);
        std::string why;
        if (kept.empty()) {
            why = whyCannotWrite(path);
        } else {
            const FileResult written = writePointFile(*this, path);
            if (written.ok()) {
                showFileResult(droppedPointsMessage(dropped, kept));
                return true;
            }
            why = whyCannotWrite(path);
            std::rename(kept.c_str(), path.c_str());
        }
        // Nothing could be written: the project opens read-only, as one that
        // another copy holds, and the box says why.
        readOnly = true;
        readOnlyFile = path;
        readOnlyReason = why.empty() ? std::string("записът не завърши") : why;
    }
    FileResult shown = droppedPointsMessage(dropped, std::string());
    if (!readOnlyFile.empty()) {
        shown.message.text += cp1251::lit("\nНищо не е записано, защото файлът не може да бъде заменен:\n");
        shown.message.pathAt = shown.message.text.size();
        shown.message.path = path;
        shown.message.text += cp1251::fromUtf8("\nПричина: " + readOnlyReason + ".");
    }
    showFileResult(shown);
    return true;
}

bool PeloxWindow::readDataFile()
{
    return showFileResult(::readDataFile(*this, dataFileList->loadedPath()));
}

bool PeloxWindow::releaseDataFile()
{
    if (refuseReadOnly())
        return false;  // switching the loaded file rewrites the project file
    if (dataModified) {
        const FXString text = "Желаете ли да запишете промените\n в данните? (" +
                              pathToWidget(dataFileList->loadedPath()) + ")";
        const FXuint answer = FittedMessageBox::question(this, MBOX_YES_NO_CANCEL, "PELOX", "%s", text.text());
        if (answer != MBOX_CLICKED_YES && answer != MBOX_CLICKED_NO)
            return false;
        if (answer == MBOX_CLICKED_YES &&
            !showFileResult(writeDataFile(*this, dataFileList->loadedPath(), dataFileList->loadedComment())))
            return false;
    }
    dataModified = 0;
    stationCount = 1;
    stations[1].first = 1;
    projectModified = 1;  // the project file's record of the loaded file changes
    initComputation(*this);
    return true;
}

bool PeloxWindow::updateProjectFileList()
{
    if (refuseReadOnly())
        return false;
    // Only the list is rewritten, the rest kept; a file changed by someone
    // else keeps its old stamp, so the next whole save still asks.
    const bool unchanged = fileStamp(projectPath) == projectStamp;
    // Lines the reader skips were shown when the project was opened.
    std::vector<std::string> warnings;
    const FileResult result = ::updateProjectFileList(projectPath, dataFileList->writeFileList(), warnings);
    if (result.ok() && unchanged)
        projectStamp = fileStamp(projectPath);
    return showFileResult(result);
}
