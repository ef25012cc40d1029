// Any bytes as amount text; every amount the ledger can hold survives a round trip.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/book/amount_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int64_t value = ParseAmount(std::string_view(reinterpret_cast<const char*>(data), size));
    if (ParseAmount(FormatAmount(value)) != value)
        std::abort();
    if (size >= 4) {
        int32_t v;
        std::memcpy(&v, data, 4);
        if (ParseAmount(FormatAmount(v)) != v)
            std::abort();
    }
    return 0;
}
