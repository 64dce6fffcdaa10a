#include "pelox/files/FileMessages.h"

#include "pelox/platform/Cp1251.h"

FileResult cannotOpenFile(FileStatus status, const std::string& path) {
    return fileError(status, cp1251::lit("Грешка при отваряне на файл!"),
                     cp1251::format("Неможе да бъде отворен файла: %s", path.c_str()));
}

FileResult refusedOnLoad(FileStatus status, const std::string& what) {
    return fileError(status, "Pelox", what + cp1251::lit("\nПроекта не може да бъре зареден"));
}

FileResult badNumbers(const std::string& path) {
    return refusedOnLoad(FileStatus::BadNumbers, cp1251::format("Невалидни числа във файла %s", path.c_str()));
}
