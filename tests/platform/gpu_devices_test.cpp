/*
 * Builds a small device folder of empty files for each case and asks MayHaveGpu whether it shows a
 * graphics node.
 */
#include "platform/gpu_devices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(GpuDevices, OnlyAGraphicsNodeCounts) {
    struct Case {
        std::vector<std::string> nodes;  // under the device folder
        bool gpu;
    };
    const Case cases[] = {
        {{}, false},
        {{"null", "tty0", "shm/x", "kvm", "fb0"}, false},
        {{"dri/by-path/pci-0000:00:02.0-card"}, false},  // a link folder without its nodes
        {{"dri/card0"}, true},
        {{"dri/renderD128"}, true},
        {{"nvidiactl", "nvidia0"}, true},
        {{"dxg"}, true},
        {{"mali0"}, true},
        {{"kgsl-3d0"}, true},
    };
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("morvaine_gpu_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root);
        std::string listed;
        for (const std::string& node : c.nodes) {
            // A node such as dri/card0 needs its folder first; for kvm the parent is root, which
            // already exists.
            fs::create_directories((root / node).parent_path());
            // Opening the stream and dropping it at once leaves an empty ordinary file.
            std::ofstream{root / node};
            listed += node + " ";
        }
        EXPECT_EQ(MayHaveGpu(root.string()), c.gpu) << listed;
    }
    fs::remove_all(root);
    EXPECT_FALSE(MayHaveGpu(root.string()));  // no device folder at all
}
