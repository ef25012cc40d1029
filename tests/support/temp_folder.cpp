/*
 * Makes a uniquely named folder under the system's temporary directory and tries to remove it with
 * its contents when the object goes. Write, Read and Exists join a name straight onto `path_`,
 * which works because the constructor ends it in '/'.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "pocketbook-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated buffer.
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = std::string(name.data()) + "/";
}

TempFolder::~TempFolder()
{
    // The error_code overloads report failures here instead of throwing out of the destructor.
    std::error_code ec;
    // Make read-only leftovers of a test removable again.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(path_ + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolder::Read(const std::string& name) const
{
    std::ifstream in(path_ + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempFolder::Exists(const std::string& name) const
{
    return std::filesystem::exists(path_ + name);
}
