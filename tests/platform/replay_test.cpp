/*
 * Tests the replay from script text to trace, and the audio calls that show up in that trace.
 * ParseReplay and KeyFromName are checked on their own. The other replay tests hand RunReplay a
 * script and a body: the body polls, draws or plays tunes as a screen would, and the host's trace,
 * ticks or shot files are compared afterwards. Tests that need sound files make a folder named
 * after the process and enter it, since the paths are relative. They must go back to the old
 * folder before they delete it.
 */
#include "platform/replay_host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/audio.h"
#include "platform/keys.h"
#include "platform/widgets.h"
#include "support/replay_run.h"

namespace fs = std::filesystem;

namespace {

TEST(Replay, ParsesEveryCommandAndChords) {
    std::vector<ReplayCommand> cmds;
    std::string error;
    ASSERT_TRUE(ParseReplay("# a comment\npress Ctrl+F  # save\ndown Shift\nup Shift\nclick 0 479\nrclick 639 0\n"
                            "move 5 6\ntype Hello there #1\nwait 250\nshot town-1\nquit\n\n",
                            cmds, error))
        << error;
    ASSERT_EQ(cmds.size(), 10u);
    EXPECT_EQ(cmds[0].keys, (std::vector<int>{kVkControl, 'F'}));
    EXPECT_EQ(cmds[3].kind, ReplayCommand::kClick);
    EXPECT_EQ(cmds[3].y, 479);
    // The # stays here because type keeps the rest of its line, while the "# save" after the press
    // was dropped.
    EXPECT_EQ(cmds[6].text, "Hello there #1");
    EXPECT_EQ(cmds[7].ms, 250u);
    EXPECT_EQ(cmds[8].text, "town-1");
    EXPECT_EQ(cmds[9].kind, ReplayCommand::kQuit);
}

TEST(Replay, ErrorsNameTheLineAndTheProblem) {
    struct Case { const char* script; const char* error; } cases[] = {
        {"press Enter\njump 3\n", "line 2: unknown replay command 'jump'"},
        {"press Ctrl+Banana\n", "line 1: unknown key 'Ctrl+Banana'"},
        {"down Ctrl+\n", "line 1: unknown key 'Ctrl+'"},
        {"\n\nclick 640 10\n", "line 3: click takes X Y within 0..639 and 0..479"},
        {"wait soon\n", "line 1: wait takes milliseconds"},
        {"shot ../x\n", "line 1: shot names use letters, digits, '-' and '_'"},
        {"shot x 0\n", "line 1: shot frames are 1..1000"},
        {"shot x 2 3\n", "line 1: shot takes a name and perhaps a number of frames"},
        {"press\n", "line 1: press takes one key"},
        {"type caf\xc3\xa9\n", "line 1: no key types '\xc3'"},
    };
    for (const Case& c : cases) {
        std::vector<ReplayCommand> cmds;
        std::string error;
        EXPECT_FALSE(ParseReplay(c.script, cmds, error)) << c.script;
        EXPECT_EQ(error, c.error);
    }
}

TEST(Replay, KeyNames) {
    EXPECT_EQ(KeyFromName("Kp0"), kVkNumpad0);
    EXPECT_EQ(KeyFromName("F12"), kVkF1 + 11);
    EXPECT_EQ(KeyFromName("F13"), 0);
    // The number is read by value, so a leading zero does no harm: F01 is F1, as F12 is F1 plus
    // 11.
    EXPECT_EQ(KeyFromName("F01"), kVkF1);
    EXPECT_EQ(KeyFromName("F" + std::string(40, '8')), 0);  // no overflow on a long number
    EXPECT_EQ(KeyFromName("q"), 'Q');
    EXPECT_EQ(KeyFromName("Equals"), kVkOemPlus);
}

// The body makes one call of each traced kind, and the trace must list them in that order. Paths
// appear as the caller spelled them, not as the files are spelled on disk: click.wav is traced as
// sound/Click.WAV.
TEST(Replay, TraceRecordsTextFramesSoundsAndTunes) {
    ReplayHost host;
    fs::path dir = fs::temp_directory_path() / ("morvaine-trace-" + std::to_string(getpid()));
    fs::create_directories(dir / "sound");
    fs::create_directories(dir / "Music");
    std::ofstream(dir / "sound" / "click.wav") << "x";
    std::ofstream(dir / "Music" / "ostrel-tune5.mid") << "x";
    fs::path old = fs::current_path();
    fs::current_path(dir);
    RunReplay(host, "wait 1\n", [] {
        DrawBigText(10, 20, "Say \"hi\"", kBlue);
        Flip();
        PlaySoundEffect("sound/Click.WAV");
        PlaySoundEffect("sound/Missing.WAV");  // silent, but traced
        PlayTune("Music/Ostrel-tune5");
        StopTune();
    });
    fs::current_path(old);
    fs::remove_all(dir);
    // Quotes inside drawn text are escaped with a backslash, so the text stays one quoted field on
    // its line.
    std::vector<std::string> expected = {"text 10 20 \"Say \\\"hi\\\"\"", "frame 1", "sound sound/Click.WAV",
                                         "sound sound/Missing.WAV", "tune Music/Ostrel-tune5", "tune stop"};
    EXPECT_EQ(host.TraceLines(), expected);
}

// A screen shown between two polls (a combat report) is caught by
// counting the frames presented after the shot command.
TEST(Replay, ALaterShotWaitsForItsFrame) {
    // mkdtemp writes the folder's name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/morvaine-shot-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const fs::path dir = tmpl;
    ReplayHost host;
    host.SetShotsDir(dir.string());
    // Both start as the opposite of what is expected, so a body that never got to its checks would
    // fail the test.
    bool afterFirst = true, afterSecond = false;
    RunReplay(host, "shot report 2\nwait 1\n", [&] {
        // The poll takes up the shot command. The first Flip after it is frame 1 and writes
        // nothing; the second is frame 2, the one asked for.
        PollInput();
        Flip();
        afterFirst = fs::exists(dir / "report.png");
        Flip();
        afterSecond = fs::exists(dir / "report.png");
    });
    fs::remove_all(dir);
    EXPECT_FALSE(afterFirst);
    EXPECT_TRUE(afterSecond);
}

TEST(Replay, TenMinutesOfWaitingTakeFewPolls) {
    // Counted in polls, not in wall-clock time, so a busy machine cannot fail it.
    ReplayHost host;
    uint32_t ticks0 = host.Ticks();
    long polls = 0;
    RunReplay(host, "wait 600000\n", [&polls] {
        // The loop has no exit of its own: RunReplay ends the body when the script has run out.
        for (;;) {
            PollInput();
            ++polls;
            TextItemClicked(0, 0, 3, kVkEscape, 0, kVkLButton, 1);
        }
    });
    // At ten milliseconds a poll the wait takes 60000 polls; the upper limit below allows a
    // hundred more.
    EXPECT_GE(host.Ticks() - ticks0, 600000u);
    // A screen at rest skips ahead ten milliseconds a poll, not one.
    EXPECT_LE(polls, 600000 / 10 + 100);
}

TEST(Replay, PressIsReleasedAtTheNextPollAndTypeUsesShift) {
    ReplayHost host;
    std::vector<std::string> seen;
    RunReplay(host, "press A\ntype B\n", [&] {
        // Six rounds are more than the script can feed. Press and release of A, then of B, take
        // four polls; the next one ends the body before anything is pushed, so four entries
        // remain.
        for (int i = 0; i < 6; ++i) {
            PollInput();
            // The entry is always put together as A, B, Shift, whatever the order of the presses,
            // so a capital B reads "B^".
            seen.push_back(std::string(KeyDown('A') ? "A" : "") + (KeyDown('B') ? "B" : "") +
                           (KeyDown(kVkShift) ? "^" : ""));
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "", "B^", ""}));
}

TEST(Audio, SoundNamesAreFoundWithoutRegardToCase) {
    fs::path dir = fs::temp_directory_path() / ("morvaine-case-" + std::to_string(getpid()));
    fs::create_directories(dir / "sound");
    std::ofstream(dir / "sound" / "CLICK.WAV") << "x";
    std::ofstream(dir / "sound" / "walk.wav") << "x";
    fs::path old = fs::current_path();
    fs::current_path(dir);
    ResetAudio();
    // The answer is the spelling on disk, whatever the case of the request; an empty string means
    // not found.
    EXPECT_EQ(ResolvePathNoCase("sound/Click.WAV"), "sound/CLICK.WAV");
    EXPECT_EQ(ResolvePathNoCase("sound/click.WAV"), "sound/CLICK.WAV");
    EXPECT_EQ(ResolvePathNoCase("SOUND/Walk.WAV"), "sound/walk.wav");
    EXPECT_EQ(ResolvePathNoCase("sound/Nope.WAV"), "");
    EXPECT_EQ(ResolvePathNoCase("sound"), "");             // a folder is no sound
    EXPECT_EQ(ResolvePathNoCase("../sound/walk.wav"), "");  // stays inside the world
    EXPECT_EQ(ResolvePathNoCase("/etc/passwd"), "");
    fs::current_path(old);
    fs::remove_all(dir);
}

TEST(Audio, LevelTuneFollowsTheTrackAndTheMusicSwitch) {
    // Static, so that the lambdas below can read them without a capture and the body can change
    // them between calls.
    static int track = 2;
    static bool music = true;
    levelTuneSource.midiTrack = [] { return track; };
    levelTuneSource.musicOn = [] { return music; };
    ReplayHost host;
    fs::path dir = fs::temp_directory_path() / ("morvaine-tune-" + std::to_string(getpid()));
    fs::create_directories(dir / "Music");
    for (int n : {2, 3}) std::ofstream(dir / "Music" / ("Ostrel-tune" + std::to_string(n) + ".MID")) << "x";
    fs::path old = fs::current_path();
    fs::current_path(dir);
    RunReplay(host, "", [] {
        PlayLevelTune();  // tune 2
        // The trace gets one stop for the negative track and one for the switch. Track 3 starts
        // from silence, so no further stop comes before it.
        track = -1;
        PlayLevelTune();  // stops, stays silent
        track = 3;
        PlayLevelTune();
        music = false;
        PlayLevelTune();  // switched off: stops at once
    });
    fs::current_path(old);
    fs::remove_all(dir);
    // The default source goes back in, so later tests don't read this test's track and switch.
    levelTuneSource = LevelTuneSource{};
    EXPECT_EQ(TraceWith(host, "tune"), (std::vector<std::string>{"tune Music/Ostrel-tune2", "tune stop",
                                                                 "tune Music/Ostrel-tune3", "tune stop"}));
}

TEST(Audio, OneTuneAtATimeAndFailuresAreTold) {
    ReplayHost host;
    fs::path dir = fs::temp_directory_path() / ("morvaine-fail-" + std::to_string(getpid()));
    fs::create_directories(dir / "Music");
    std::ofstream(dir / "Music" / "Ostrel-tune5.MID") << "x";
    std::ofstream(dir / "Music" / "Ostrel-tune6.MID") << "x";
    fs::path old = fs::current_path();
    fs::current_path(dir);
    testing::internal::CaptureStderr();
    // Three of these calls fail, and each puts one line on stderr: the first stop, the second tune
    // while tune 5 is open, and the missing tune 99. None of them leaves a line in the trace,
    // unlike a missing sound effect, which is traced all the same.
    RunReplay(host, "", [] {
        StopTune();                       // nothing open
        PlayTune("music/ostrel-tune5");   // the credits' spelling finds it
        PlayTune("Music/Ostrel-tune6");   // a second one cannot open
        StopTune();
        PlayTune("Music/Ostrel-tune99");  // no such file
        PlayTune("Music/Ostrel-tune6");   // the first was closed, so this one opens
    });
    std::string err = testing::internal::GetCapturedStderr();
    fs::current_path(old);
    fs::remove_all(dir);
    EXPECT_EQ(err, "morvaine: Failed: Stop Midi Failure!\nmorvaine: Failed: Open Midi Failure!\n"
                   "morvaine: Failed: Open Midi Failure!\n");
    EXPECT_EQ(TraceWith(host, "tune"), (std::vector<std::string>{"tune music/ostrel-tune5", "tune stop",
                                                                 "tune Music/Ostrel-tune6"}));
    // Nothing stopped tune 6, and the end of the replay leaves it open.
    EXPECT_TRUE(audio.tuneOpen);
}

}  // namespace
