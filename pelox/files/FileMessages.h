// Messages shared by the point-file and data-file readers and writers.
#pragma once

#include "pelox/files/FileResult.h"

#include <string>

// "Грешка при отваряне на файл!" / "Неможе да бъде отворен файла: %s".
FileResult cannotOpenFile(FileStatus status, const std::string& path);

// A file refused on loading: caption "Pelox", the text (cp1251) followed by
// "\nПроекта не може да бъре зареден".
FileResult refusedOnLoad(FileStatus status, const std::string& what);

// "Невалидни числа във файла %s" (a NaN or an infinity in a data value).
FileResult badNumbers(const std::string& path);
