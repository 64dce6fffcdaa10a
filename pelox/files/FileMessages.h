// Messages shared by the point-file and data-file readers and writers.
#pragma once

#include "pelox/files/FileResult.h"

#include <string>

// "Грешка при отваряне на файл!" / "Неможе да бъде отворен файла: %s".
FileResult cannotOpenFile(FileStatus status, const std::string& path);

// A file that could be created but not written whole (a full disk, an
// input/output error): "Грешка при запис на файл!" / "Не може да бъде записан
// файла: %s!"; the old file stays as it was.
FileResult cannotWriteFile(const std::string& path);

// A file refused on loading: caption "Pelox", the text (cp1251) followed by
// "\nПроекта не може да бъре зареден".
FileResult refusedOnLoad(FileStatus status, const std::string& what);
// The same, naming the file: `utf8Format` holds one "%s" for the path; a
// `detail` (cp1251) follows on a line of its own after a colon.
FileResult refusedOnLoad(FileStatus status, const char* utf8Format, const std::string& path,
                         const std::string& detail = std::string());

// "Невалидни числа във файла %s" (a NaN or an infinity in a data value).
FileResult badNumbers(const std::string& path);

// A data file refused while its project opens: the project opens without it,
// so the box names the file and says it stays not loaded, in place of the
// line that the project cannot be loaded.
FileResult dataFileNotLoaded(const FileResult& refused, const std::string& path);
