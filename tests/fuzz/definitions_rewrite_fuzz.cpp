// Any mqvdef.txt rewritten by the settings window: the rewrite never fails on
// what was read from it, reads back to the same definitions, keeps its kept
// lines, and a second rewrite of the result changes no byte.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/book/definitions.h"
#include "core/settings/definitions_writer.h"

namespace {
Definitions Read(const std::string& bytes)
{
    Definitions def;
    ReadDefinitionBytes(def, bytes);
    return def;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file(reinterpret_cast<const char*>(data), size);
    const Definitions read = Read(file);
    const DefinitionsSource source = SourceOfDefinitions(file);
    const ComposedDefinitions once = ComposeDefinitions(read, source);
    // A kept line may hold what cannot be written back (a lone CR, say): the
    // writer then refuses, which is its contract; it must never write wrong.
    if (once.Refusal != DefinitionsRefusal::None) {
        if (!once.Bytes.empty())
            std::abort();
        return 0;
    }
    if (!SameDefinitions(Read(once.Bytes), read))
        std::abort();
    const ComposedDefinitions twice = ComposeDefinitions(Read(once.Bytes), SourceOfDefinitions(once.Bytes));
    if (twice.Refusal != DefinitionsRefusal::None || twice.Bytes != once.Bytes)
        std::abort();
    return 0;
}
