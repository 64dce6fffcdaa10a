// Loading a shared library at run time and looking up its C entries
// (dlopen/dlsym/dlclose). The library is looked for beside the running
// program first, then by the loader's own search (LD_LIBRARY_PATH, the
// system folders), so a plug-in built with the program wins over an
// installed one.
#pragma once

#include <string>

namespace platform {

class DynamicLibrary {
public:
    DynamicLibrary() = default;
    ~DynamicLibrary() { close(); }
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Loads `fileName` (a bare name such as "libimpxd.so", or a path). A
    // library already loaded by this object is released first. False when
    // it cannot be loaded; errorCode() and errorText() say why.
    bool open(const std::string& fileName);
    // Releases the library; its entries must not be called afterwards.
    void close();
    bool isOpen() const { return handle_ != nullptr; }

    // Address of the entry, null when the library has no such entry (or
    // none is loaded).
    void* entry(const char* name) const;
    template <typename Fn>
    Fn function(const char* name) const
    {
        return reinterpret_cast<Fn>(entry(name));
    }

    // The file that was loaded (the path beside the program, or the bare
    // name the loader resolved).
    const std::string& loadedFrom() const { return path_; }
    // Why the last open failed: errno of the failing step when it gave one
    // (ENOENT when no file of that name was found), else -1; the loader's
    // own text.
    long errorCode() const { return errorCode_; }
    const std::string& errorText() const { return errorText_; }

private:
    void* handle_ = nullptr;
    std::string path_;
    long errorCode_ = 0;
    std::string errorText_;
};

}  // namespace platform
