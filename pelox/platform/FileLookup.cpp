/*
 * Looks for a file under its exact name first and reads through the folder only when that fails.
 * File system errors are taken as error codes and lead to an empty result.
 */
#include "pelox/platform/FileLookup.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

bool equalNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    // The casts matter: tolower is undefined for negative char values.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string findFileNoCase(const std::string& folder, const std::string& name)
{
    namespace fs = std::filesystem;
    if (name.empty())
        return std::string();
    std::error_code ec;
    const fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
    const fs::path exact = dir / name;
    if (fs::is_regular_file(exact, ec))
        return exact.string();
    fs::directory_iterator it(dir, ec);
    if (ec)
        return std::string();
    // Folder order is unspecified, so among names differing only in case either may be returned.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        const std::string entry = it->path().filename().string();
        // A folder with a matching name is passed over.
        if (equalNoCase(entry, name) && it->is_regular_file(ec))
            return it->path().string();
    }
    return std::string();
}

}  // namespace platform
