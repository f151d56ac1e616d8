/*
 * Judges by file names alone whether a graphics device node exists; no node is opened, so a match
 * means only that one may be usable.
 */
#include "platform/gpu_devices.h"

#include <filesystem>
#include <string_view>

namespace {

bool AnyEntryStartsWith(const std::filesystem::path& folder, std::initializer_list<std::string_view> prefixes) {
    std::error_code ec;
    // With the error code passed in, a missing or unreadable folder ends the loop instead of
    // throwing, and counts as no match.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (std::string_view prefix : prefixes)
            if (name.starts_with(prefix)) return true;
    }
    return false;
}

}  // namespace

bool MayHaveGpu(const std::string& devFolder) {
    const std::filesystem::path dev(devFolder);
    // /dev/dri/by-path only links to the nodes, so it alone says nothing.
    return AnyEntryStartsWith(dev / "dri", {"card", "renderD"}) ||
           AnyEntryStartsWith(dev, {"nvidia", "dxg", "mali", "kgsl", "galcore", "pvr"});
}
