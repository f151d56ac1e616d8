/*
 * Hands the input to the monster table loader, whatever its size.
 */
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietDataLayer();
    LoadMonstersFromMemory(data, size);
    return 0;
}
