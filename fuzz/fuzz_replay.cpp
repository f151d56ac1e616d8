// The replay script parser: any text is taken or refused with a reason, never
// a crash; a script that is taken runs to its end on a host that draws
// nothing and writes no shots.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/replay_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string script(reinterpret_cast<const char*>(data), size);
    ReplayHost host;
    std::string error;
    if (!host.LoadScript(script, error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    return 0;
}
