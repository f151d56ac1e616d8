// Every front-end screen once with the art the build made, written as PNG
// shots to <build>/front-shots for a person to look at. Checks only that
// each shot was written; skipped when the art has not been built.
#include <sstream>

#include "front_fixture.h"
#include "frontend/front_pages.h"
#include "frontend/main_menu.h"

namespace {

// Plays a script against one front-end function and then looks for the files of the shots it asked
// for. WantsRealArt asks the base fixture for the built art, and realArt tells whether it was
// there.
class ScreensTest : public fronttest::FrontTest {
protected:
    bool WantsRealArt() const override { return true; }
    std::string dir = std::string(MORVAINE_BINARY_DIR) + "/front-shots";

    void Shots(const std::string& script, const std::function<void()>& body) {
        // GTEST_SKIP returns from this helper only; the test that called it runs on, and its next
        // call to Shots skips in the same way.
        if (!realArt) GTEST_SKIP() << "no built art in " << MORVAINE_WORLD_DIR;
        std::filesystem::create_directories(dir);
        // A new host for each call, so one test can play several scripts, each from its own
        // beginning.
        host = std::make_unique<ReplayHost>();
        host->SetShotsDir(dir);
        RunReplay(*host, script, body);
        std::istringstream in(script);
        // The script doubles as the list of expected files. The rfind at position 0 is a prefix
        // test, and substr(5) cuts off "shot ", so "shot menu" looks for menu.png.
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("shot ", 0) == 0) {
                EXPECT_TRUE(std::filesystem::exists(dir + "/" + line.substr(5) + ".png")) << line;
            }
        }
    }
};

TEST_F(ScreensTest, MenuAndEverythingBehindIt) {
    // One long walk in which each part starts where the last one ended: a page left with one key
    // too few or too many puts every later shot on the wrong screen. The short waits let a new
    // page appear before its shot. In character creation eleven presses come before
    // create3_one_left and the twelfth brings up create3_keep.
    Shots("shot card\nwait 300\nshot title\npress Enter\nwait 5\nshot menu\n"
          "press L\nwait 5\nshot library\npress A\nwait 5\nshot book1_contents\npress 1\nwait 5\nshot book1_page1\n"
          "press N\nwait 5\nshot book1_page2\npress D\npress D\n"
          "press N\npress 1\nwait 5\nshot book2_page1\npress N\nwait 5\nshot book2_page2\npress D\nwait 5\n"
          "shot book2_contents\npress D\n"
          "press R\nwait 5\nshot book4_page1\npress N\nwait 5\nshot book4_page2\npress N\nwait 5\nshot book4_page3\n"
          "press D\npress G\nwait 5\nshot book5_page1\npress N\nwait 5\nshot book5_page2\npress D\npress D\n"
          "press W\nwait 5\nshot map_boundaries\npress G\nwait 5\nshot map_geography\npress F\nwait 5\n"
          "shot map_forests\npress C\nwait 5\nshot map_cities\npress D\n"
          "press O\nwait 5\nshot objective1\npress Enter\nwait 5\nshot objective2\npress Enter\n"
          "press N\nwait 5\nshot create1\npress 1\nwait 5\nshot create2\npress 3\nwait 5\nshot create3\n"
          "press 1\npress 1\npress 2\npress 2\npress 3\npress 3\npress 4\npress 4\npress 5\npress 5\npress 6\n"
          "wait 5\nshot create3_one_left\npress 6\nwait 5\nshot create3_keep\npress K\nwait 5\n"
          "type Merel\nwait 5\nshot create4\npress Enter\nwait 50\nshot game\n"
          "press O\nwait 5\nshot options\npress H\nwait 5\nshot options_hardness\npress D\n"
          "press A\nwait 5\nshot options_audio\npress D\npress C\nwait 5\nshot options_combat\npress D\n"
          "press S\nwait 5\nshot save_screen\npress Q\nwait 5\n"
          "press O\npress Q\nwait 5\nshot options_quit\npress Y\nwait 5\n"
          "press G\nwait 5\nshot game_speed\nclick 285 225\ntype 7\nwait 5\nshot game_speed_typing\npress Enter\n"
          "press Escape\n"
          "press C\nwait 5\nshot credits\npress Escape\n"
          "press Escape\nwait 5\nshot quit\npress Y\nwait 5\nshot farewell\npress Escape\n",
          [] { MainMenu(); });
}

TEST_F(ScreensTest, Refusals) {
    // With no slot left, asking for a new character must end in a refusal.
    FillAllSlots();
    Shots("press Enter\npress N\nwait 5\nshot no_free_slots\npress Enter\n", [] { MainMenu(); });
    // The path is relative to the working directory. It goes only after the first script, since
    // the menu run needs the filled slots.
    std::filesystem::remove_all("GameData");
    Shots("wait 5\nshot missing_directories\npress Enter\n", [] { CheckGameDirectories(); });
}

}  // namespace
