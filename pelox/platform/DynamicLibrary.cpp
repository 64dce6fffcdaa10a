/*
 * Keeps one dlopen handle together with the path it came from or the reason it failed. Opening
 * first releases the earlier library and clears the old error, so the state describes the latest
 * attempt.
 */
#include "pelox/platform/DynamicLibrary.h"

#include "pelox/platform/Process.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

void* load(const std::string& file)
{
    dlerror();  // clear an older message
    // RTLD_NOW makes an unresolved function fail here rather than at its first call; RTLD_LOCAL
    // keeps the library's symbols from serving libraries loaded later.
    return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

std::string lastLoaderError()
{
    const char* text = dlerror();
    return text ? std::string(text) : std::string();
}

}  // namespace

bool DynamicLibrary::open(const std::string& fileName)
{
    close();
    errorCode_ = 0;
    errorText_.clear();
    if (fileName.empty()) {
        errorCode_ = ENOENT;
        errorText_ = "no library name";
        return false;
    }

    // A bare name: beside the program first. A file there that exists but
    // does not load is reported as such rather than replaced silently by
    // another copy.
    if (fileName.find('/') == std::string::npos) {
        const std::string beside = programDirectory() + "/" + fileName;
        if (access(beside.c_str(), F_OK) == 0) {
            handle_ = load(beside);
            if (handle_) {
                path_ = beside;
                return true;
            }
            errorCode_ = -1;
            errorText_ = lastLoaderError();
            return false;
        }
    }

    errno = 0;
    handle_ = load(fileName);
    if (handle_) {
        path_ = fileName;
        return true;
    }
    // Saved at once, because the calls below may change errno.
    const int savedErrno = errno;
    errorText_ = lastLoaderError();
    if (fileName.find('/') != std::string::npos && access(fileName.c_str(), F_OK) != 0)
        errorCode_ = ENOENT;
    else
        errorCode_ = savedErrno != 0 ? savedErrno : -1;
    return false;
}

void DynamicLibrary::close()
{
    if (handle_)
        dlclose(handle_);
    // With the handle cleared, a second close or the destructor does not release it again.
    handle_ = nullptr;
    path_.clear();
}

void* DynamicLibrary::entry(const char* name) const
{
    if (!handle_ || !name)
        return nullptr;
    return dlsym(handle_, name);
}

}  // namespace platform
