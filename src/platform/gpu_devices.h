#pragma once
// Whether the machine may have a graphics processor for GL to draw on.
#include <string>

// True when devFolder (normally /dev) holds a device node through which GL
// could reach a graphics processor: a DRM card or render node (every Mesa
// hardware driver, under X, Wayland and the console alike), NVIDIA's own
// driver, WSL's GPU, or one of the vendor drivers of ARM boards. Without
// one, Mesa can only draw on the processor.
bool MayHaveGpu(const std::string& devFolder);
