/*
 * Puts errno values into words for the user and probes a path to find why it cannot be read or
 * written. An empty reason means that the probe met no obstacle; reasonLine then falls back on a
 * general wording.
 */
#include "pelox/platform/FileReason.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

std::string systemReasonText(int error)
{
    switch (error) {
    case 0: return std::string();
    case EACCES:
    case EPERM: return "няма право на достъп";
    case EROFS: return "дискът или папката са само за четене";
    case ENOSPC:
    case EDQUOT: return "няма свободно място на диска";
    case ENAMETOOLONG: return "пътят е твърде дълъг";
    case ENOENT: return "файлът или папката не съществуват";
    case ENOTDIR: return "част от пътя не е папка";
    case EISDIR: return "това е папка, а не файл";
    case EMFILE:
    case ENFILE: return "отворени са твърде много файлове";
    case EIO: return "грешка при четене или запис на диска";
    default: return std::strerror(error);
    }
}

std::string whyCannotRead(const std::string& path)
{
    // PATH_MAX includes the terminator, so a path of exactly that length is already too long.
    if (path.size() >= PATH_MAX)
        return systemReasonText(ENAMETOOLONG);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return systemReasonText(errno);
    ::close(fd);
    return std::string();
}

std::string whyCannotWrite(const std::string& path)
{
    if (path.size() >= PATH_MAX)
        return systemReasonText(ENAMETOOLONG);
    // A file that does not exist yet is no obstacle; only an existing one must be writable.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        return systemReasonText(errno);
    // The new copy is made beside the file and renamed over it.
    const std::size_t slash = path.rfind('/');
    // "a.txt" gives ".", "/a.txt" gives "/" and "/d/a.txt" gives "/d".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    // Creating and renaming entries takes both write and search permission on the folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return systemReasonText(errno);
    struct statvfs disk;
    // f_bavail leaves out blocks reserved for the superuser; a failed query is not taken as a
    // reason.
    if (::statvfs(folder.c_str(), &disk) == 0 && disk.f_bavail == 0)
        return systemReasonText(ENOSPC);
    return std::string();
}

std::string reasonLine(const std::string& path, bool writing)
{
    std::string why = writing ? whyCannotWrite(path) : whyCannotRead(path);
    if (why.empty())
        why = writing ? "записът не завърши (пълен диск или грешка на диска)" : "грешка при четене на диска";
    return "\nПричина: " + why + ".";
}
