/*
 * Owns one dlopen handle as a move-only object that closes the library on destruction, move
 * assignment and reopening, and keeps the last failure as text.
 */
#include "shared_library.h"

#include <dlfcn.h>

#include <utility>

namespace tavrel {

SharedLibrary::~SharedLibrary() { close(); }

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

bool SharedLibrary::open(const std::string& absolutePath) {
    close();
    // A path not starting with '/' is refused before dlopen, so the loader's search path is never
    // consulted.
    if (absolutePath.empty() || absolutePath.front() != '/') {
        error_ = "not an absolute path: " + absolutePath;
        return false;
    }
    // RTLD_NOW resolves all symbols at load, so an unresolved dependency fails here; RTLD_LOCAL
    // keeps the library's symbols out of later libraries' lookup.
    handle_ = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : "cannot load " + absolutePath;
        return false;
    }
    error_.clear();
    return true;
}

void SharedLibrary::close() {
    if (handle_) {
        dlclose(handle_);
        handle_ = nullptr;
    }
}

void* SharedLibrary::rawSymbol(const char* name) {
    if (!handle_) {
        error_ = "library not loaded";
        return nullptr;
    }
    // Clears any earlier dlerror state before the lookup.
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address) {
        error_ = std::string("missing entry ") + name;
    }
    return address;
}

}  // namespace tavrel
