// The backup list, the restore's checks and the restore journal over any
// backup folder an input describes: files of the book's names or others, of
// exact or wrong sizes, folders, links (in the book and out of it), FIFOs.
// What must hold: a backup the check passes is restored exactly and holds
// only regular files of the book's names at their sizes; one it refuses
// changes nothing in the book; a journal is read only when it is whole and
// names only the book's files, and then writes back as the same text.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/backup/backup.h"
#include "core/backup/backup_restore.h"
#include "core/book/year_files.h"
#include "fuzz_folder.h"

namespace fs = std::filesystem;

namespace {

const char* const kNames[] = {"MQ_REC01.DAT", "MQ_TIM01.DAT", "MQ_HLP01.DAT", "MQ_HLT01.DAT",
                              "MQ_REC51.DAT", "MQ_HLT00.DAT", "mqvdef.txt",   "mqvdef.txt.bak",
                              "notes.txt",    "MQ_REC1.DAT",  "photos",       ".tmp-Ab3dE9"};

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool More() const { return at < size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    std::string Bytes(size_t n)
    {
        n = std::min(n, size - at);
        std::string s(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return s;
    }
};

std::string ReadAll(const std::string& path)
{
    std::string bytes;
    ReadFileBytes(path, bytes);
    return bytes;
}

// Top-level entries of `folder`: regular files with their bytes, others by kind.
std::map<std::string, std::string> Entries(const std::string& folder)
{
    std::map<std::string, std::string> entries;
    for (const std::string& name : NamesInFolder(folder)) {
        struct stat st {};
        if (::lstat((folder + name).c_str(), &st) != 0)
            continue;
        entries[name] = S_ISREG(st.st_mode) ? ReadAll(folder + name) : "(" + std::to_string(st.st_mode >> 12) + ")";
    }
    return entries;
}

void MakeEntry(Input& in, const std::string& folder, const std::string& outside)
{
    const uint8_t kind = in.Byte() % 6;
    const uint8_t pick = in.Byte();
    std::string name = kNames[pick % (sizeof kNames / sizeof *kNames)];
    if (pick >= 240) { // a name of the input's own
        name = in.Bytes(in.Byte() % 16);
        for (char& c : name)
            if (c == '/' || c == '\0')
                c = '_';
        if (name.empty() || name == "." || name == "..")
            return;
    }
    const std::string path = folder + name;
    std::error_code ignored;
    fs::remove_all(path, ignored); // a later entry of the same name replaces the earlier one
    switch (kind) {
    case 0:
    case 1: { // a regular file: the year size (or one off), or bytes of the input
        const uint8_t sizing = in.Byte();
        std::string bytes;
        const size_t yearSize = YearFileSizeOfName(name);
        if (sizing < 160 && yearSize)
            bytes.assign(sizing < 120 ? yearSize : yearSize + (sizing % 3) - 1, '\0'); // exact, or one off
        else
            bytes = in.Bytes(sizing);
        if (!bytes.empty())
            bytes[0] = static_cast<char>(in.Byte());
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        break;
    }
    case 2:
        ::mkdir(path.c_str(), 0777);
        break;
    case 3:
        ::symlink((outside + "target").c_str(), path.c_str());
        break;
    case 4:
        ::symlink("/dev/zero", path.c_str());
        break;
    case 5:
        ::mkfifo(path.c_str(), 0666);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in{data, size};
    const std::string root = FuzzFolder() + "case/";
    fs::remove_all(root);
    const std::string book = root + "book/";
    const std::string outside = root + "outside/";
    const std::string backup = book + "backup/20010827-090000/";
    fs::create_directories(backup);
    fs::create_directories(outside);
    {
        std::FILE* f = std::fopen((outside + "target").c_str(), "wb");
        std::fputs("outside", f);
        std::fclose(f);
    }
    // The book as it is: one year and a definition file.
    for (const char* name : {"MQ_REC01.DAT", "MQ_TIM01.DAT", "MQ_HLP01.DAT", "MQ_HLT01.DAT"}) {
        std::FILE* f = std::fopen((book + name).c_str(), "wb");
        const std::string bytes(YearFileSizeOfName(name), '\7');
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    {
        std::FILE* f = std::fopen((book + "mqvdef.txt").c_str(), "wb");
        std::fputs("@tax\r\n8\r\n", f);
        std::fclose(f);
    }

    const size_t entries = in.Byte() % 8;
    for (size_t i = 0; i < entries && in.More(); ++i)
        MakeEntry(in, backup, outside);

    const std::vector<BackupEntry> listed = ListBackups(book);
    const BackupCheck check = CheckBackupFolder(backup);
    if (listed.size() != 1 || listed[0].Check.Fault != check.Fault)
        std::abort();
    const std::map<std::string, std::string> held = Entries(backup);
    if (check) {
        for (const auto& [name, bytes] : held) {
            if (!IsBackedUpFileName(name))
                std::abort();
            if (YearFileSizeOfName(name) && bytes.size() != YearFileSizeOfName(name))
                std::abort();
        }
    }
    const std::map<std::string, std::string> before = Entries(book);
    const RestoreOutcome outcome = RestoreBackup(book, "20010827-090000");
    std::map<std::string, std::string> after = Entries(book);
    after.erase("backup");
    if (check) {
        if (outcome.Result != RestoreResult::Restored || after != held)
            std::abort(); // exactly the backup
    } else {
        if (outcome.Result != RestoreResult::BackupBroken || Entries(book) != before)
            std::abort(); // nothing changed
    }
    if (ReadAll(outside + "target") != "outside")
        std::abort();

    // The journal: the rest of the input as its text.
    const std::string text = in.Bytes(in.size - in.at);
    std::string name, stage;
    std::vector<std::string> put, remove;
    if (ReadRestoreJournal(text, name, stage, put, remove)) {
        for (const auto* list : {&put, &remove})
            for (const std::string& file : *list)
                if (!IsBackedUpPath(file))
                    std::abort();
        if (RestoreJournalText(name, stage, put, remove) != text)
            std::abort();
    }
    fs::remove_all(root);
    return 0;
}
