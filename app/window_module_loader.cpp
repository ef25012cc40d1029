/*
 * Turns a module's name into a callable entry point. ModuleCandidates lists the paths in order of
 * preference, and LoadModule settles on the first one that exists, whether or not it then loads.
 * The library handle is not closed, because the returned function pointer is valid only while the
 * module stays loaded.
 */
#include "app/window_module_loader.h"

#include <cstdlib>
#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef PB_MODULE_LIBDIR
#error "PB_MODULE_LIBDIR and PB_BUILD_DIR come from app/CMakeLists.txt"
#endif

const ModuleName kWindowModule{"pocketbook-window.so", "POCKETBOOK_WINDOW_MODULE", "window",
                               POCKETBOOK_WINDOW_MAIN_NAME};
const ModuleName kPrintModule{"pocketbook-print.so", "POCKETBOOK_PRINT_MODULE", "print", POCKETBOOK_PRINT_MAIN_NAME};

namespace {

std::string ExecutableFolder()
{
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t size = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (size <= 0)
        return "";
    const std::string exe(path, static_cast<size_t>(size));
    // The slash is kept, so file names can be appended directly: /opt/pb/pocketbook gives
    // /opt/pb/.
    return exe.substr(0, exe.rfind('/') + 1);
}

// stat follows links, so a dangling link counts as absent, while a folder counts as present and is
// left for dlopen to refuse.
bool Exists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

std::vector<std::string> ModuleCandidates(const ModuleName& module)
{
    // An empty variable counts as unset. A set one has no fallback, so a mistyped path is reported
    // as missing.
    if (const char* chosen = std::getenv(module.Variable); chosen && *chosen)
        return {chosen};
    const std::string file = module.File;
    std::vector<std::string> candidates;
    if (const std::string folder = ExecutableFolder(); !folder.empty()) {
        candidates.push_back(folder + file);
        candidates.push_back(folder + "../" PB_MODULE_LIBDIR "/" + file);
        candidates.push_back(folder + "../lib/pocketbook/" + file);
    }
    candidates.push_back(PB_BUILD_DIR "/" + file);
    return candidates;
}

LoadedModule LoadModule(const ModuleName& module)
{
    LoadedModule loaded;
    const std::string role = std::string("the ") + module.Role + " module ";
    const std::vector<std::string> candidates = ModuleCandidates(module);
    for (const std::string& path : candidates) {
        if (!Exists(path))
            continue;
        // Lazy, as the program's own calls into Qt were bound when it was one
        // file: only the functions a run calls are looked up.
        void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!handle) {
            // Read before any other dl call can replace the message; it may be null, which must
            // not be added to a string.
            const char* why = ::dlerror();
            loaded.Problem = "cannot load " + role + path + " (" + (why ? why : "unknown error") + ")";
            // Later candidates are not tried, so a broken module is reported and not hidden by
            // another copy.
            return loaded;
        }
        loaded.Main = reinterpret_cast<PocketbookWindowMainFunction>(::dlsym(handle, module.Entry));
        if (!loaded.Main)
            loaded.Problem = role + path + " has no entry " + module.Entry;
        return loaded;
    }
    loaded.Problem = role + module.File + " is missing (looked in:";
    for (const std::string& path : candidates)
        loaded.Problem += " " + path;
    loaded.Problem += ")";
    return loaded;
}
