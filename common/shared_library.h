#pragma once
// A shared library bound at run time by its absolute file name (dlopen/dlsym).
// Only absolute paths are accepted so that the search path can never pick another file.

#include <string>

namespace tavrel {

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;

    // Loads the file; on failure returns false and error() says why.
    bool open(const std::string& absolutePath);
    void close();
    bool isOpen() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    // Address of an exported entry, or nullptr (error() then names it).
    void* rawSymbol(const char* name);

    template <typename Fn>
    Fn* symbol(const char* name) { return reinterpret_cast<Fn*>(rawSymbol(name)); }

private:
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace tavrel
