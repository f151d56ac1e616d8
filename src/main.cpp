#include <string>
#include <vector>

#include "platform/startup.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunMorvaine(args);
}
