/*
 * Resets the program-wide state, installs the world editor, then hands RunMorvaine the arguments,
 * the menu and the data-folder setter.
 */
#include <string>
#include <vector>

#include "data/file_io.h"
#include "editor/editor_shell.h"
#include "frontend/main_menu.h"
#include "main_reset.h"
#include "platform/startup.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ResetProgramState();
    SetWorldEditorEntry(WorldEditor);
    return RunMorvaine(args, MainMenu, [](const std::string& dir) { SetUserDataRoot(dir); });
}
