/*
 * Finds the program's folder on first request and keeps it in a static string, which callers get
 * by reference. SetApplicationFolder fills the same string and marks it known, so the link is then
 * not consulted.
 */
#include "platform/app_folder.h"

#include <climits>
#include <unistd.h>
#include <vector>

namespace {
std::string folder;
bool known = false;

std::string FolderOfExecutable()
{
    std::vector<char> buffer(PATH_MAX + 1);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return "./";
        // readlink cuts a long path without an error, so a completely filled buffer means trying
        // again with double the size.
        if (static_cast<size_t>(n) < buffer.size()) {
            std::string path(buffer.data(), static_cast<size_t>(n));
            auto slash = path.rfind('/');
            return slash == std::string::npos ? "/" : path.substr(0, slash + 1);
        }
        buffer.resize(buffer.size() * 2);
    }
}
} // namespace

const std::string& ApplicationFolder()
{
    if (!known) {
        folder = FolderOfExecutable();
        known = true;
    }
    return folder;
}

void SetApplicationFolder(const std::string& f)
{
    folder = f;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    known = true;
}
