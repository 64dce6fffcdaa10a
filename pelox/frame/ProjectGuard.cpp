// Two copies of pelox on one project: the lock taken on opening, the
// read-only mode of the second copy, and the question before a project file
// that changed on disk is written over.
#include "pelox/frame/PeloxWindow.h"
#include "pelox/dialogs/FittedMessageBox.h"

#include "pelox/dialogs/DialogText.h"

// openProject calls this before it reads anything. The read-only state is cleared first, so what
// an earlier project left behind cannot reach this one. False means that the user declined the
// read-only offer, and the caller then stops.
bool PeloxWindow::lockProject(const std::string& path)
{
    readOnly = false;
    readOnlyFile.clear();
    readOnlyReason.clear();
    std::string holder;
    if (projectLock.acquire(path, &holder) != LockStatus::HeldByOther)
        return true;  // held, or a folder without locks: opened as before
    FXString text = "Проектът\n" + pathToWidget(path) + "\nе отворен от друго копие на PELOX";
    if (!holder.empty())
        text += FXString(" (") + holder.c_str() + ")";
    text += ".\n\nДа бъде ли отворен само за четене?\n"
            "(\"Не\": проектът не се отваря.)";
    if (FittedMessageBox::question(this, MBOX_YES_NO, "PELOX", "%s", text.text()) != MBOX_CLICKED_YES)
        return false;
    // readOnlyFile stays empty here. readOnlyWhy tells the two causes apart by it: empty for a
    // project held by another copy, set by openPointFile when a damaged point file could not be
    // replaced.
    readOnly = true;
    return true;
}

FXString PeloxWindow::readOnlyWhy() const
{
    if (!readOnlyFile.empty())
        return "Проектът е отворен само за четене, защото файлът\n" + pathForBox(getApp(), readOnlyFile) +
               "\nне може да бъде записан (" + readOnlyReason.c_str() + ").";
    return "Проектът е отворен само за четене, докато друго копие на PELOX го държи отворен:\n" +
           pathForBox(getApp(), projectPath);
}

// True means refused, with the message already shown, so callers just return. saveProject,
// releaseDataFile and updateProjectFileList ask this first, before they write or change anything.
bool PeloxWindow::refuseReadOnly()
{
    if (!readOnly)
        return false;
    const FXString text = readOnlyWhy() + "\nПромените не се записват.";
    FittedMessageBox::information(this, MBOX_OK, "PELOX", "%s", text.text());
    return true;
}

bool PeloxWindow::refuseReadOnlyCalculation()
{
    if (!readOnly)
        return false;
    // The reason follows readOnlyFile as in readOnlyWhy: the listings belong to the other copy, or
    // they cannot be written.
    const FXString where = pathForBox(getApp(), getResultsDir());
    const FXString text = readOnlyWhy() +
                          (readOnlyFile.empty()
                               ? "\nИзчисленията не се извършват: листингите им в\n" + where +
                                     "\nса на другото копие и остават такива, каквито са."
                               : "\nИзчисленията не се извършват: листингите им в\n" + where +
                                     "\nне могат да бъдат записани.");
    FittedMessageBox::information(this, MBOX_OK, "PELOX", "%s", text.text());
    return true;
}

bool PeloxWindow::confirmOverwriteChanged(const std::string& path)
{
    // The question is skipped when saving under another path, when no project file existed as the
    // stamp was taken, or when the stamp still matches. updateProjectFileList keeps the old stamp
    // after a foreign change, so that change is still noticed here.
    if (path != projectPath || !projectStamp.exists || fileStamp(path) == projectStamp)
        return true;
    const FXString text = "Файлът на проекта\n" + pathToWidget(path) +
                          "\nе променен на диска, след като е прочетен (от друга програма или друго копие на PELOX).\n\n"
                          "Да бъде ли записан върху него? Промените във файла ще бъдат загубени.";
    // Closing the box counts as No; saveProject then returns false before it writes the first
    // file.
    return FittedMessageBox::warning(this, MBOX_YES_NO, "PELOX", "%s", text.text()) == MBOX_CLICKED_YES;
}
