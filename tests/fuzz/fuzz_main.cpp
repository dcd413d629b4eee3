#include "fuzz_readers.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The libFuzzer entry of one target; the reader is chosen when the target is built.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const FuzzReader reader = [] {
        const FuzzReader found = fuzzReader(BACKOFFICE_FUZZ_READER);
        if (!found) {
            std::fprintf(stderr, "no fuzz reader named %s\n", BACKOFFICE_FUZZ_READER);
            std::abort();
        }
        return found;
    }();
    reader(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
