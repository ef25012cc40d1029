#include "app/window_module_loader.h"

#include <cstdlib>
#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef PB_WINDOW_MODULE_NAME
#error "PB_WINDOW_MODULE_NAME, PB_MODULE_LIBDIR and PB_BUILD_DIR come from app/CMakeLists.txt"
#endif

namespace {

std::string ExecutableFolder()
{
    char path[PATH_MAX];
    const ssize_t size = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (size <= 0)
        return "";
    const std::string exe(path, static_cast<size_t>(size));
    return exe.substr(0, exe.rfind('/') + 1);
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

std::vector<std::string> WindowModuleCandidates()
{
    if (const char* chosen = std::getenv("POCKETBOOK_WINDOW_MODULE"); chosen && *chosen)
        return {chosen};
    std::vector<std::string> candidates;
    if (const std::string folder = ExecutableFolder(); !folder.empty()) {
        candidates.push_back(folder + PB_WINDOW_MODULE_NAME);
        candidates.push_back(folder + "../" PB_MODULE_LIBDIR "/" PB_WINDOW_MODULE_NAME);
        candidates.push_back(folder + "../lib/pocketbook/" PB_WINDOW_MODULE_NAME);
    }
    candidates.push_back(PB_BUILD_DIR "/" PB_WINDOW_MODULE_NAME);
    return candidates;
}

WindowModule LoadWindowModule()
{
    WindowModule module;
    const std::vector<std::string> candidates = WindowModuleCandidates();
    for (const std::string& path : candidates) {
        if (!Exists(path))
            continue;
        // Lazy, as the program's own calls into Qt were bound when it was one
        // file: only the functions a run calls are looked up.
        void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            module.Problem = "cannot load the window module " + path + " (" + (why ? why : "unknown error") + ")";
            return module;
        }
        module.Main = reinterpret_cast<PocketbookWindowMainFunction>(::dlsym(handle, POCKETBOOK_WINDOW_MAIN_NAME));
        if (!module.Main)
            module.Problem = "the window module " + path + " has no entry " POCKETBOOK_WINDOW_MAIN_NAME;
        return module;
    }
    module.Problem = "the window module " PB_WINDOW_MODULE_NAME " is missing (looked in:";
    for (const std::string& path : candidates)
        module.Problem += " " + path;
    module.Problem += ")";
    return module;
}
