// Any file at a reflection's name (a hand edit, another program's file):
// reading never fails, and once read and saved, the texts come back from the
// saved bytes unchanged, and saving them again writes the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/reflection/month_reflection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file(reinterpret_cast<const char*>(data), size);
    const MonthReflection read = ReflectionOfBytes(file);
    std::string once, unencodable;
    if (!ReflectionFileBytes(read, file, once, unencodable))
        return 0; // refused (a character the file's encoding can't hold): nothing written
    const MonthReflection back = ReflectionOfBytes(once);
    if (back.Texts != read.Texts)
        std::abort();
    std::string twice;
    if (!ReflectionFileBytes(back, once, twice, unencodable) || twice != once)
        std::abort();
    return 0;
}
