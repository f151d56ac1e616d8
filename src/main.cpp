#include <string>
#include <vector>

#include "frontend/main_menu.h"
#include "platform/startup.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunMorvaine(args, MainMenu);
}
