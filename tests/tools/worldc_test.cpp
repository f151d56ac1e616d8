// The world text format: round trips, error messages, and the starter world.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "data/database.h"
#include "data/file_io.h"
#include "data/level.h"
#include "data/world_fields.h"
#include "data/world_text.h"
#include "events/event.h"

namespace fs = std::filesystem;

namespace {

class WorldText : public ::testing::Test {
protected:
    // The starter world tests point the data root at a temporary folder that TearDown deletes, so
    // the old root must be remembered here and put back.
    void SetUp() override { savedRoot = DataRoot(); }
    void TearDown() override {
        SetDataRoot(savedRoot);
        ClearEvents();
        ResetLevel();
        ResetDatabases();
        // tmp stays empty in a test that never asked for a folder, and then there is nothing to
        // delete.
        if (!tmp.empty()) fs::remove_all(tmp);
    }
    // The first call creates the folder and later calls in the same test return the same path, so
    // files written through one call are found through the next.
    fs::path TempDir() {
        if (tmp.empty()) {
            tmp = fs::temp_directory_path() /
                  ("worldc_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
            // The name can be the same in the next run, so leftovers of a run that was cut short
            // are cleared before the folder is used.
            fs::remove_all(tmp);
            fs::create_directories(tmp);
        }
        return tmp;
    }
    std::string savedRoot;
    fs::path tmp;
};

// The result of CompileWorldText is dropped, so callers have to look at log.errors before they use
// the returned image.
std::string Compile(WorldFile kind, const std::string& text, WorldLog& log) {
    std::string image;
    CompileWorldText(kind, "test.txt", text, image, log);
    return image;
}

std::string Decompile(WorldFile kind, const std::string& image) {
    WorldLog log;
    std::string text;
    EXPECT_TRUE(DecompileWorldImage(kind, "test.dat", image, text, log)) << WorldLogText(log);
    return text;
}

// Text -> binary -> text -> binary: same bytes, and the text is stable.
void ExpectTextRoundTrip(WorldFile kind, const std::string& source) {
    WorldLog log;
    std::string image = Compile(kind, source, log);
    ASSERT_EQ(log.errors, 0) << WorldLogText(log);
    std::string text = Decompile(kind, image);
    WorldLog log2;
    std::string image2 = Compile(kind, text, log2);
    ASSERT_EQ(log2.errors, 0) << WorldLogText(log2) << text;
    // Comparing inside EXPECT_TRUE makes a failure print the readable text instead of two binary
    // strings.
    EXPECT_TRUE(image == image2) << text;
    EXPECT_EQ(Decompile(kind, image2), text);
}

// Binary -> text -> binary.
void ExpectImageRoundTrip(WorldFile kind, const std::string& image) {
    std::string text = Decompile(kind, image);
    WorldLog log;
    std::string again = Compile(kind, text, log);
    ASSERT_EQ(log.errors, 0) << WorldLogText(log) << text;
    // Equal sizes must be settled first, because the loop below indexes both strings with the
    // length of image. A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_EQ(again.size(), image.size());
    for (size_t i = 0; i < image.size(); ++i)
        ASSERT_EQ(again[i], image[i]) << "first difference at byte " << i << "\n" << text;
}

// Builds the 50 rows of a layer grid, with two optional flaws. wrongRow gives one row another
// length, and -1 matches no row; odd replaces the character at (oddX, oddY), and 0 means no
// replacement. Grid('.', 3, 49) has 49 dots in row 3 and 50 in the others. oddX must lie inside
// its row.
std::string Grid(char fill, int wrongRow = -1, int wrongLen = 50, char odd = 0, int oddX = 0, int oddY = 0) {
    std::string g;
    for (int y = 0; y < 50; ++y) {
        std::string row(y == wrongRow ? wrongLen : 50, fill);
        if (odd && y == oddY) row[oddX] = odd;
        g += row + "\n";
    }
    return g;
}

// This text stops after the first three rows of the bottom grid and cannot be compiled alone;
// FixtureLevel adds the rest. In the legend, "==336" is the key '=' followed by its value, and the
// rows starting with '#' must be read as grid cells although '#' opens a comment elsewhere.
const char* const kFixture = R"(# A small level with one of most things.
zoneNames[0]="The Yard" zoneNames[5]="Secret \"Room\""
temperature=veryCold midiTrack=4
exit north exitLevel=2
exit west exitLevel=3 altExitLevel=4 exitFlag=77 exitOp=ge exitValue=2

layer bottom
  # grass and stone; '=' and '#' are keys like any other
  legend .=384 #=143 ==336
  grid
##################################################
#......==........................................#
#......==........................................#
)";

std::string FixtureLevel() {
    std::string s = kFixture;
    // Rows 3 to 48 are 46 rows; with the three in kFixture and the closing wall they make the 50 a
    // grid needs.
    for (int y = 3; y < 49; ++y) s += "#................................................#\n";
    s += "##################################################\nend\n";
    s += "layer top fill=0\n";
    // The legend names just E. The characters '.' and '#' here, and '.' and 'R' in the rest layer,
    // have to be understood without a legend entry.
    s += "layer access\n  legend E=exit\n  grid\n";
    s += "#EE###############################################\n";
    for (int y = 1; y < 49; ++y) s += "#................................................#\n";
    s += "##################################################\nend\n";
    // The single R at (5, 5) is the cell that the field test looks up in restLayer.
    s += "layer rest\n  grid\n" + Grid('.', -1, 50, 'R', 5, 5) + "end\n";
    s += R"(
text 0
  "A sign in the yard."
  ""
  "  indented, with \\ and \x7f"
end
script 2 "The Gatekeeper"
  TXT "Halt! Who goes there?"
  IFF 120 eq 1 2
  USE 1 3
  MRK 1
  SEF 120 set 1
  GIT 16 5 0
  ---
  IFS str 12 3
  GAN "friend" 2
  GAN "ally" 2
  SEA evil
  OP77 "left behind" 1 2 3
  CSC 0 1
  MRK 2
  PEN
  MRK 3
  END
end
script 0
  MRK 1
  BTX "Script zero"
end
event 3 4 DOOR
  reqStrength=14 keyItem=40 defaultStatus=locked statusFlag=101 elseText=0
end
event 5 5 CHEST
  pic=600 defaultStatus=closed itemFlag=110 item[0]=16,5,0 item[5]=144,0,200
end
event 6 6 ANSWER
  answer="OPEN" successFlag=300
end
event 7 7 SCRIPT
  script=2 pic=20 condFlag=5 condOp=ne condValue=3 doneFlag=6 doneOp=add doneValue=1
end
event 8 8 RANDOM_TELEPORT
  dest[0]=2,10,11 dest[3]=3,4,5 blind=1
end
event 9 9 BEAM
  onFlag=1,2,3 onValue[4]=1 correctColour=-1
end
event 10 10 SEARCH
  P0=17 item=16
end
event 11 11 1234
  P24=-5
end
event 12 12 TEXT
  activeText=0 cameFrom=any pushAgainst=1
end
)";
    return s;
}

TEST_F(WorldText, LevelTextRoundTrip) { ExpectTextRoundTrip(WorldFile::Level, FixtureLevel()); }

TEST_F(WorldText, FixtureCompilesToTheFieldsAsWritten) {
    WorldLog log;
    std::string image = Compile(WorldFile::Level, FixtureLevel(), log);
    ASSERT_EQ(log.errors, 0) << WorldLogText(log);
    ASSERT_TRUE(LoadLevelFromMemory(image.data(), image.size(), "fixture"));
    // An image is one level record followed by one record for each event, and the fixture places
    // nine, from (3, 4) to (12, 12).
    EXPECT_EQ(image.size(), size_t(kLevelSize + 9 * kEventSize));
    EXPECT_EQ(LevelTextLine(0, 2), "  indented, with \\ and \x7f");
    EXPECT_EQ(FixedString(gLevel.zoneNames[5]), "Secret \"Room\"");
    EXPECT_EQ(gLevel.temperature, 0);
    EXPECT_EQ(gLevel.exitLevel[Edge::West], 3);
    EXPECT_EQ(gLevel.exitOp[Edge::West], 2);
    // Layers are indexed [x][y], while a grid is written row by row. The access grid starts with
    // "#EE#", so x 1 and 2 of row 0 are exits.
    EXPECT_EQ(gLevel.accessLayer[1][0], Access::Exit);
    EXPECT_EQ(gLevel.bottomLayer[7][1], 336);  // x 7, y 1
    EXPECT_EQ(gLevel.restLayer[5][5], 1);
    // Script lines are stored in text order from 0, marks and separators included: 0 is TXT, 1 is
    // IFF, 6 is the "---", 7 is IFS and 11 is OP77. Inserting a line in the fixture shifts the
    // indexes below.
    const Script& sc = gLevel.scripts[2];
    EXPECT_EQ(FixedString(sc.title), "The Gatekeeper");
    EXPECT_EQ(sc.opcode[1], 5);
    EXPECT_EQ(sc.operand[1][1], 5);  // eq
    EXPECT_EQ(sc.opcode[6], 0);
    EXPECT_EQ(sc.operand[7][0], 1);  // str
    EXPECT_EQ(sc.opcode[11], 77);
    EXPECT_EQ(FixedString(sc.text[11]), "left behind");
    const Event* chest = EventAt(5, 5);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->chest.item[5].item, 144);
    EXPECT_EQ(chest->chest.item[5].charges, 200);
    EXPECT_EQ(chest->chest.item[1].item, 0);  // untouched entries keep a new event's values
    const Event* answer = EventAt(6, 6);
    // Four letters fill entries 0 to 3 of the answer, so entry 4 must hold the closing zero.
    EXPECT_EQ(answer->answer.answer[0], 'O');
    EXPECT_EQ(answer->answer.answer[4], 0);
    EXPECT_EQ(answer->answer.successOp, 5);  // a new ANSWER event's operator
    EXPECT_EQ(EventAt(10, 10)->p[0], 17);
    EXPECT_EQ(EventAt(11, 11)->type, 1234);
    EXPECT_EQ(EventAt(7, 7)->doneOp, 6);
    EXPECT_EQ(EventAt(8, 8)->randomTeleport.dest[3].y, 5);
}

TEST_F(WorldText, LayersLeftOutAreThoseTheFormatDocumentSays) {
    // bottom 0, top 0, access open, rest 0, zone 0 (the editor's own empty level differs: bottom 1)
    WorldLog log;
    const std::string image = Compile(WorldFile::Level, "temperature=normal\n", log);
    ASSERT_EQ(log.errors, 0) << WorldLogText(log);
    ASSERT_TRUE(LoadLevelFromMemory(image.data(), image.size(), "empty"));
    // Two opposite corners and one inner cell stand in for the whole layer.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{49, 49}, std::pair{20, 31}}) {
        EXPECT_EQ(gLevel.bottomLayer[x][y], 0);
        EXPECT_EQ(gLevel.topLayer[x][y], 0);
        EXPECT_EQ(gLevel.accessLayer[x][y], Access::Open);
        EXPECT_EQ(gLevel.restLayer[x][y], 0);
        EXPECT_EQ(gLevel.zoneLayer[x][y], 0);
    }
}

TEST_F(WorldText, OperationsLeftOutKeepTheZeroOfTextsWrittenBefore) {
    // New events of these types start their operation at set; a text that
    // leaves it out still means 0, and a new event is written with set.
    const struct {
        const char* type;
        int16_t code;
        const char* op;
    } cases[] = {{"NPC", EventType::Npc, "killOp"},
                 {"SEARCH", EventType::Search, "successOp"},
                 {"BEAM", EventType::Beam, "successOp"},
                 {"ALIEN_CODE", EventType::AlienCode, "successOp"},
                 {"IF_SLEEP_HERE", EventType::IfSleepHere, "sleepOp"}};
    for (const auto& c : cases) {
        WorldLog log;
        const std::string image = Compile(WorldFile::Level, std::string("event 3 3 ") + c.type + "\nend\n", log);
        ASSERT_EQ(log.errors, 0) << WorldLogText(log);
        ASSERT_TRUE(LoadLevelFromMemory(image.data(), image.size(), "old"));
        EXPECT_EQ(*OpOnceZero(*EventAt(3, 3)), 0) << c.type;
        ClearEvents();
        NewLevel(0);
        SetEventAt(4, 4, NewEvent(c.code));
        EXPECT_EQ(*OpOnceZero(*EventAt(4, 4)), FlagOp::Set) << c.type;
        const std::string text = Decompile(WorldFile::Level, LevelImage());
        EXPECT_NE(text.find(std::string(c.op) + "=set"), std::string::npos) << text.substr(text.find("event 4 4"));
    }
}

// Random values inside every field's range, for every event type and table.
int RandomIn(std::mt19937& rng, int lo, int hi) {
    // Both ends belong to the range, so the limits themselves can come up. The callers seed the
    // generator with fixed numbers, which lets a failure be repeated with the same library.
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// Fills a raw record through its field table, so bytes that no field describes keep their values.
// A field may repeat count times, and a number field may also consist of group values, where
// position k has limits of its own in lo[k] and hi[k].
void Randomize(std::mt19937& rng, const WorldFields& fields, uint8_t* rec) {
    for (const WorldField& f : fields) {
        for (int i = 0; i < f.count; ++i) {
            if (f.kind == WorldFieldKind::String) {
                std::string s;
                int len = RandomIn(rng, 0, f.maxLen);
                // Zero is left out because it would end the string early, and the text format
                // refuses it in a text.
                for (int k = 0; k < len; ++k) s += static_cast<char>(RandomIn(rng, 1, 255));
                SetFixedString(reinterpret_cast<char*>(rec + f.offset + i * f.size), f.size, s);
                continue;
            }
            for (int k = 0; k < f.group; ++k) {
                int v = RandomIn(rng, f.lo[k], f.hi[k]);
                // Clearing the lowest bit rounds down to an even number, 7 to 6 for example, since
                // odd values in such a field do not compile.
                if (f.even) v &= ~1;
                // Groups lie one after another. With 16-bit values in groups of 3, value 1 of
                // entry 2 is number 2 * 3 + 1 = 7, so it starts 14 bytes after the field's offset.
                int off = f.offset + (i * f.group + k) * (f.kind == WorldFieldKind::Int32 ? 4 : 2);
                if (f.kind == WorldFieldKind::Int32) {
                    int32_t w = v;
                    memcpy(rec + off, &w, 4);
                } else {
                    int16_t w = static_cast<int16_t>(v);
                    memcpy(rec + off, &w, 2);
                }
            }
        }
    }
}

TEST_F(WorldText, LevelImageRoundTripWithEveryEventType) {
    std::mt19937 rng(7);
    ClearEvents();
    NewLevel(5);
    int n = 0;
    for (const WorldEventType& t : WorldEventTypes()) {
        Event ev = NewEvent(t.code);
        Randomize(rng, t.fields, reinterpret_cast<uint8_t*>(&ev));
        ev.type = t.code;
        // Fifty events fit in a row and the next row is seven lower: event 53 lands on (3, 7).
        // Rows are multiples of 7, so none of these can meet the extra event placed in row 40.
        SetEventAt(n % 50, n / 50 * 7, ev);
        ++n;
    }
    // A negative type code has to survive as well, together with a raw parameter, much like the
    // event 1234 with P24 in the fixture.
    Event odd = NewEvent(EventType::Food);
    odd.type = -3;
    odd.p[24] = 99;
    SetEventAt(3, 40, odd);
    for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 50; ++y) {
            // Up to 1080 different values share this layer, more than single printable characters
            // can stand for.
            gLevel.bottomLayer[x][y] = static_cast<int16_t>(RandomIn(rng, 0, 1079));  // two-character keys
            // This layer holds just two values: 404 where x * y divides by 3, as at (2, 3), and 0
            // elsewhere, as at (1, 1).
            gLevel.topLayer[x][y] = static_cast<int16_t>((x * y) % 3 ? 0 : 404);
            gLevel.accessLayer[x][y] = static_cast<int16_t>(RandomIn(rng, 814, 819));
            gLevel.zoneLayer[x][y] = static_cast<int16_t>(RandomIn(rng, 0, 5));
        }
    Script& sc = gLevel.scripts[6];
    SetFixedString(sc.title, "Every opcode");
    for (int l = 0; l < 200; ++l) {
        sc.opcode[l] = static_cast<int16_t>(l % 45);  // 43 and 44 are unknown opcodes
        // Operands an opcode shows stay inside their limits, since the compiler checks them. The
        // others, and those of unknown opcodes, take any 16-bit value and must still come back
        // unchanged.
        const WorldOpcode* info = l % 45 < kWorldOpcodeCount ? &WorldOpcodeInfo(l % 45) : nullptr;
        for (int k = 0; k < 5; ++k)
            sc.operand[l][k] = static_cast<int16_t>(info && k < info->shown ? RandomIn(rng, info->lo[k], info->hi[k])
                                                                            : RandomIn(rng, -32768, 32767));
        if (l % 3 == 0) SetFixedString(sc.text[l], "line \"" + std::to_string(l) + "\"");
    }
    SetFixedString(gLevel.texts[49][11], "last line of last text");
    // The images are compared byte for byte, so even this field has to appear in the text or its
    // value would be lost.
    gLevel.unused = 1234;
    ExpectImageRoundTrip(WorldFile::Level, LevelImage());
}

TEST_F(WorldText, DatabaseImageRoundTrips) {
    std::mt19937 rng(11);
    struct Case {
        WorldFile kind;
        void* table;
        int count;
        size_t size;
        const WorldFields* fields;
    };
    // All five tables are filled first because the loop below randomizes every other record and
    // leaves the rest as they are here.
    FillDefaultItems();
    FillDefaultMonsters();
    FillDefaultModules();
    FillDefaultQuestTexts();
    FillDefaultGameIntro();
    // Quest lines and intro pages are written as quoted lines, not as name=value fields, so their
    // string fields are described by hand for Randomize.
    WorldFields quest(1), intro = WorldIntroFields();
    quest[0].name = "line", quest[0].kind = WorldFieldKind::String, quest[0].count = 5, quest[0].size = 57,
    quest[0].maxLen = 56;
    // A line has 40 bytes of room, but the compiler accepts at most 34 characters. Random texts
    // must keep to 34 or the way back would fail.
    WorldField text;
    text.name = "text", text.kind = WorldFieldKind::String, text.offset = offsetof(GameIntro, text), text.count = 48,
    text.size = 40, text.maxLen = 34;
    intro.push_back(text);
    const Case cases[] = {
        {WorldFile::Items, gItems, kItemCount, sizeof(ItemDef), &WorldItemFields()},
        {WorldFile::Monsters, gMonsters, kMonsterCount, sizeof(MonsterDef), &WorldMonsterFields()},
        {WorldFile::Modules, gModules, kModuleCount, sizeof(ModuleDef), &WorldModuleFields()},
        {WorldFile::Quests, gQuests, kQuestCount, sizeof(QuestText), &quest},
        {WorldFile::Intro, &gIntro, 1, sizeof(GameIntro), &intro},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WorldSourceName(c.kind));
        uint8_t* base = static_cast<uint8_t*>(c.table);
        // Every other record random, the rest as a fresh table has them.
        for (int n = 0; n < c.count; n += 2) Randomize(rng, *c.fields, base + n * c.size);
        // The image is the table's own memory, records back to back, so a difference in any byte
        // of a record shows up.
        std::string image(reinterpret_cast<const char*>(base), c.count * c.size);
        ExpectImageRoundTrip(c.kind, image);
    }
}

TEST_F(WorldText, DatabaseTextRoundTrips) {
    // Item 299 has the highest number allowed. The records in between are not mentioned and must
    // come out the same from both compiles.
    ExpectTextRoundTrip(WorldFile::Items, "item 9 name=\"Frost Ring\" pic=10 type=ring mod=2\nitem 299 req=99\n");
    ExpectTextRoundTrip(WorldFile::Monsters,
                        "monster 0 name=\"Rat\" pic=246 type=animal hitPoints=4 attackType=poison opensDoors=0\n");
    ExpectTextRoundTrip(WorldFile::Modules,
                        "module 3\n  name=\"Test\" startMap=2\n  \"first\"\n  \"<<<>>>\"\n  \"third\"\nend\n");
    ExpectTextRoundTrip(WorldFile::Quests, "quest 49\n  \"Title\"\n  \"\"\n  \"line 3\"\nend\n");
    ExpectTextRoundTrip(WorldFile::Intro, "intro startMap=1\n  page 2\n    \"right page\"\n  page 4\n    \"end\"\nend\n");
}

TEST_F(WorldText, DecompileWarnsWhenItsTextWouldNotCompileBack) {
    FillDefaultItems();
    gItems[7].pic = 300;  // beyond what the editor allows
    std::string image(reinterpret_cast<const char*>(gItems), sizeof gItems), text;
    WorldLog log;
    ASSERT_TRUE(DecompileWorldImage(WorldFile::Items, "Item.dat", image, text, log));
    EXPECT_NE(text.find("item 7 pic=300"), std::string::npos);
    EXPECT_NE(WorldLogText(log).find("Item.dat: warning: its text will not compile back: line 2: value 300"),
              std::string::npos)
        << WorldLogText(log);
}

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// One faulty source and the first error it must give. line counts from 1, and message need only be
// part of the reported text.
struct ErrorCase {
    const char* what;
    WorldFile kind;
    // A std::string can carry a zero byte. The case that needs one passes its length, 8 + 13 + 4 =
    // 25 for its three lines, because a plain literal would be cut at the zero.
    std::string source;
    int line;
    const char* message;
};

TEST_F(WorldText, ErrorsNameLineAndProblem) {
    const std::string layerHead = "layer bottom\n  legend .=5 #=101\n  grid\n";
    const ErrorCase cases[] = {
        {"unknown field", WorldFile::Level, "event 3 3 DOOR\n  reqStrenght=3\nend\n", 2,
         "unknown field \"reqStrenght\" for a DOOR event"},
        {"unknown opcode", WorldFile::Level, "script 0\n  TXT \"hi\"\n  FOO 1\nend\n", 3, "unknown opcode \"FOO\""},
        {"event value out of range", WorldFile::Level, "event 4 4 DOOR\n  reqDex=60\nend\n", 2,
         "value 60 for \"reqDex\" is out of range 0..49"},
        {"operand out of range", WorldFile::Level, "script 1\n  IFS 9 3 1\nend\n", 2,
         "operand 1 of IFS is 9; out of range 0..6"},
        {"level value out of range", WorldFile::Level, "temperature=5\n", 1,
         "value 5 for \"temperature\" is out of range 0..2"},
        {"item value out of range", WorldFile::Items, "item 10 pic=300\n", 1,
         "value 300 for \"pic\" is out of range 0..213"},
        {"odd monster picture", WorldFile::Monsters, "monster 1 pic=3\n", 1, "value 3 for \"pic\" must be even"},
        {"row of wrong length", WorldFile::Level, layerHead + Grid('.', 3, 49) + "end\n", 7,
         "grid row 3 is 49 characters long; it must be 50"},
        {"character not in legend", WorldFile::Level, layerHead + Grid('.', -1, 50, 'Q', 20, 6) + "end\n", 10,
         "character \"Q\" at x 20 of grid row 6 is not in the legend"},
        {"too few rows", WorldFile::Level, layerHead + ".\nend\n", 4, "grid row 0 is 1 characters long"},
        {"two events in one cell", WorldFile::Level, "event 3 3 TEXT\nend\nevent 3 3 FOOD\nend\n", 3,
         "two events in cell (3, 3); the first is on line 1"},
        {"event outside the map", WorldFile::Level, "event 60 3 TEXT\nend\n", 1, "is outside the map"},
        {"text line too long", WorldFile::Level, "text 3\n  \"this line is far too long for a text\"\nend\n", 2,
         "is 36 characters long; at most 25 fit"},
        {"too many text lines", WorldFile::Level, "text 3\n" + Repeat("  \"x\"\n", 13) + "end\n", 14,
         "too many lines: at most 12 fit here"},
        {"item name too long", WorldFile::Items, "item 9 name=\"An extremely long ring name that will not fit\"\n", 1,
         "is 45 characters long; at most 30 fit"},
        {"script text too long", WorldFile::Level,
         "script 0\n  TXT \"" + std::string(57, 'a') + "\"\nend\n", 2, "at most 56 fit"},
        {"GAN answer longer than the player can type", WorldFile::Level,
         "script 0\n  GAN \"thirteen char\" 1\n  MRK 1\nend\n", 2,
         "the text of GAN is 13 characters long; at most 12 fit"},
        {"missing end", WorldFile::Level, "text 1\n  \"a\"\n", 1, "text 1 has no \"end\""},
        {"unknown statement", WorldFile::Level, "lever 1 2\n", 1, "unknown statement \"lever\""},
        {"unknown value name", WorldFile::Items, "item 11 type=bogus\n", 1, "\"bogus\" is not a valid value for \"type\""},
        {"record number out of range", WorldFile::Items, "item 400 pic=1\n", 1, "item number \"400\"; it must be 0..299"},
        {"unclosed quote", WorldFile::Quests, "quest 1\n  \"no end\nend\n", 2, "a quoted text is not closed"},
        {"bad escape", WorldFile::Quests, "quest 1\n  \"tab\\t\"\nend\n", 2, "unknown escape \\t"},
        {"zero byte in a text", WorldFile::Quests, std::string("quest 1\n  \"cut\0here\"\nend\n", 25), 2,
         "a text holds a zero byte"},
        {"escaped zero byte in a text", WorldFile::Quests, "quest 1\n  \"cut\\x00here\"\nend\n", 2,
         "a text holds a zero byte"},
        {"intro line too long", WorldFile::Intro, "intro\n  page 1\n    \"" + std::string(35, 'b') + "\"\nend\n", 3,
         "at most 34 fit"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        WorldLog log;
        std::string image;
        EXPECT_FALSE(CompileWorldText(c.kind, "w.txt", c.source, image, log));
        // A failed compile must hand back no partial image that a caller could write to disk.
        EXPECT_TRUE(image.empty());
        ASSERT_GE(log.errors, 1);
        // The log mixes warnings with errors, and one mistake may cause further errors. The first
        // real error is the one that has to match.
        const WorldProblem* found = nullptr;
        for (const WorldProblem& p : log.problems)
            if (!p.warning && !found) found = &p;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->line, c.line) << WorldLogText(log);
        EXPECT_NE(found->text.find(c.message), std::string::npos) << WorldLogText(log);
        EXPECT_NE(WorldLogText(log).find("w.txt:" + std::to_string(c.line) + ": error: "), std::string::npos);
    }
}

TEST_F(WorldText, WarningsDoNotStopTheCompile) {
    WorldLog log;
    // These lines parse but cannot work as written: GOT jumps to a mark that no MRK sets, USE
    // lists no marks, and the answer has a capital letter. They are reported while errors stays 0.
    Compile(WorldFile::Level, "script 0\n  GOT 4\n  USE\n  GAN \"Yes\" 4\nend\n", log);
    EXPECT_EQ(log.errors, 0);
    std::string all = WorldLogText(log);
    EXPECT_NE(all.find("GOT goes to mark 4, which script 0 does not have"), std::string::npos) << all;
    EXPECT_NE(all.find("USE offers no choice"), std::string::npos) << all;
    EXPECT_NE(all.find("capital letters never matches"), std::string::npos) << all;
}

// The parent folders are made first, as levels/ does not exist yet. Writing to an existing path
// replaces its content, which is how a test corrects a source, and binary mode keeps line ends as
// given.
void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

TEST_F(WorldText, AWorldWithAnErrorWritesNothing) {
    fs::path src = TempDir() / "src", out = TempDir() / "out";
    WriteFile(src / "items.txt", "item 1 name=\"Ruby\" pic=0\n");
    WriteFile(src / "levels/level1.txt", "layer top fill=0\n");
    WriteFile(src / "levels/level2.txt", "event 1 1 DOOR\n  colour=3\nend\n");
    WorldLog log;
    EXPECT_FALSE(CompileWorld(src.string(), out.string(), log));
    EXPECT_EQ(log.errors, 1);
    EXPECT_NE(WorldLogText(log).find("level2.txt:2: error: unknown field \"colour\""), std::string::npos);
    // Two of the three sources are good, yet not even the output folder may exist, so the sources
    // must be checked before anything is written.
    EXPECT_FALSE(fs::exists(out));

    // Fixed, it writes everything, and decompiles back to a world that compiles the same.
    WriteFile(src / "levels/level2.txt", "event 1 1 DOOR\n  reqDex=3\nend\n");
    // The first log keeps its error, so the corrected world needs a new one.
    WorldLog ok;
    ASSERT_TRUE(CompileWorld(src.string(), out.string(), ok)) << WorldLogText(ok);
    EXPECT_TRUE(fs::exists(out / "GameData/Item.dat"));
    EXPECT_EQ(fs::file_size(out / "LevelData/Level2.dat"), size_t(kLevelSize + kEventSize));
    fs::path back = TempDir() / "back", again = TempDir() / "again";
    ASSERT_TRUE(DecompileWorld(out.string(), back.string(), ok)) << WorldLogText(ok);
    ASSERT_TRUE(CompileWorld(back.string(), again.string(), ok)) << WorldLogText(ok);
    for (const char* f : {"GameData/Item.dat", "LevelData/Level1.dat", "LevelData/Level2.dat"}) {
        std::string a, b;
        ASSERT_EQ(ReadWholeFile((out / f).string(), a, 1 << 20), ReadStatus::Ok);
        ASSERT_EQ(ReadWholeFile((again / f).string(), b, 1 << 20), ReadStatus::Ok);
        EXPECT_TRUE(a == b) << f;
    }
}

// ------------------------------------------------------------ starter world

bool Walkable(int x, int y) { return InMap(x, y) && gLevel.accessLayer[x][y] < Access::Blocked && !EventAt(x, y); }

TEST_F(WorldText, StarterWorldLoadsAndEveryLevelIsReachable) {
    fs::path out = TempDir() / "world";
    WorldLog log;
    ASSERT_TRUE(CompileWorld(std::string(MORVAINE_SOURCE_DIR) + "/world", out.string(), log)) << WorldLogText(log);
    EXPECT_EQ(log.warnings, 0) << WorldLogText(log);
    // LoadGameIntro, LoadModules and LoadLevel read below the data root, so it has to point at the
    // new world before they are called.
    SetDataRoot(out.string());
    ASSERT_TRUE(LoadGameIntro());
    ASSERT_TRUE(LoadModules());
    std::set<int> levels;
    for (const auto& e : fs::directory_iterator(out / "LevelData")) {
        std::string n = e.path().filename().string();
        // The first five characters, "Level", are cut off and stoi stops at the dot, so
        // "Level12.dat" gives 12.
        levels.insert(std::stoi(n.substr(5)));
    }
    ASSERT_GE(levels.size(), 3u);
    ASSERT_TRUE(levels.count(gIntro.startMap));
    ASSERT_TRUE(LoadLevel(gIntro.startMap, true));
    // Walkable looks at the level in memory, so the start level has to be loaded first.
    EXPECT_TRUE(Walkable(gIntro.startX, gIntro.startY));
    EXPECT_EQ(gModules[0].startMap, gIntro.startMap);

    // Walk the links: edge exits (arriving on the far edge), portals and climbs.
    std::set<int> seen{gIntro.startMap};
    std::vector<int> todo{gIntro.startMap};
    while (!todo.empty()) {
        int n = todo.back();
        todo.pop_back();
        SCOPED_TRACE("level " + std::to_string(n));
        ASSERT_TRUE(LoadLevel(n, true));
        EXPECT_GE(gLevel.midiTrack, 1);
        struct Link { int level, x, y; };
        // Links are collected before one is followed, because checking an arrival loads another
        // level over gLevel and its events.
        std::vector<Link> links;
        for (int e = 0; e < 4; ++e) {
            if (gLevel.exitLevel[e] <= 0) continue;
            bool found = false;
            for (int i = 0; i < 50; ++i) {
                // For east and west x is fixed at the border and i runs down the side; for north
                // and south y is fixed and i runs across.
                int x = e == Edge::East ? 49 : e == Edge::West ? 0 : i;
                int y = e == Edge::South ? 49 : e == Edge::North ? 0 : i;
                if (gLevel.accessLayer[x][y] != Access::Exit) continue;
                found = true;
                // The coordinate across the border is mirrored and the other kept: an east exit at
                // (49, 12) arrives at (0, 12), a north exit at (7, 0) at (7, 49). The comparisons
                // rely on North and South being numbered below East and West.
                int ax = e >= Edge::East ? 49 - x : x, ay = e <= Edge::South ? 49 - y : y;
                links.push_back({gLevel.exitLevel[e], ax, ay});
            }
            EXPECT_TRUE(found) << "exit " << e << " has no exit cell on its edge";
        }
        int restCells = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x) {
                // Adds 1 for a rest cell that can be stood on; a rest mark on a blocked cell does
                // not count.
                restCells += gLevel.restLayer[x][y] == 1 && gLevel.accessLayer[x][y] < Access::Blocked;
                const Event* ev = EventAt(x, y);
                if (ev && ev->type == EventType::Portal)
                    links.push_back({ev->portal.destMap, ev->portal.destX, ev->portal.destY});
                if (ev && ev->type == EventType::Climb)
                    links.push_back({ev->climb.destMap, ev->climb.destX, ev->climb.destY});
            }
        EXPECT_GT(restCells, 0) << "no safe place to rest";
        for (const Link& l : links) {
            ASSERT_TRUE(levels.count(l.level)) << "link to missing level " << l.level;
            ASSERT_TRUE(LoadLevel(l.level, true));
            // The arrival cell must also be free of events, so a portal may not land on another
            // portal.
            EXPECT_TRUE(Walkable(l.x, l.y)) << "arrival (" << l.x << ", " << l.y << ") on level " << l.level;
            if (seen.insert(l.level).second) todo.push_back(l.level);
        }
    }
    // Links to missing levels have already failed above, so a difference here means a level file
    // that cannot be reached from the start.
    EXPECT_EQ(seen, levels);
}

TEST_F(WorldText, StarterTablesGiveFixedNumbersFittingItems) {
    fs::path out = TempDir() / "world";
    WorldLog log;
    ASSERT_TRUE(CompileWorld(std::string(MORVAINE_SOURCE_DIR) + "/world", out.string(), log)) << WorldLogText(log);
    SetDataRoot(out.string());
    ASSERT_TRUE(LoadItems());
    ASSERT_TRUE(LoadMonsters());
    ASSERT_TRUE(LoadQuestTexts());
    // Both ends are included, so {41, 41} is a single item. Numbers between the ranges, such as 49
    // and 51, are not checked.
    struct Range { int first, last; int16_t type; };
    const Range fixed[] = {{1, 8, ItemType::Gem},      {9, 15, ItemType::Ring},    {16, 24, ItemType::Potion},
                           {25, 32, ItemType::Amulet}, {41, 41, ItemType::Rope},   {42, 44, ItemType::Scroll},
                           {47, 47, ItemType::Scroll}, {132, 132, ItemType::Scroll}, {46, 46, ItemType::Wand},
                           {50, 50, ItemType::Wand},   {52, 57, ItemType::Wand},   {48, 48, ItemType::Tool},
                           {219, 219, ItemType::Tool}, {226, 226, ItemType::Tool}, {144, 144, ItemType::Gold},
                           {123, 123, ItemType::Armour}, {282, 282, ItemType::Keyring}};
    for (const Range& r : fixed)
        for (int n = r.first; n <= r.last; ++n) {
            EXPECT_EQ(gItems[n].type, r.type) << "item " << n;
            // The right type is not enough: an entry still called "unnamed" fails too.
            EXPECT_STRNE(gItems[n].name, "unnamed") << "item " << n;
        }
    for (int n : {67, 77, 89, 90, 97, 112, 152, 153, 154, 155, 156, 157, 158, 160, 257, 265})
        EXPECT_TRUE(gItems[n].type == ItemType::Weapon1H || gItems[n].type == ItemType::Weapon2H) << "item " << n;
    int monsters = 0;
    std::set<int> shapes, types;
    for (int n = 0; n < kMonsterCount; ++n) {
        // An empty name marks an unused slot, which counts neither as a monster nor towards the
        // shapes and types.
        if (!gMonsters[n].name[0]) continue;
        ++monsters;
        int pic = gMonsters[n].pic;
        // The picture number decides the shape group: 246 is below 384 and gives 0, 500 lies
        // between 468 and 540 and gives 2. The check for four shapes below needs a monster from
        // each group.
        shapes.insert(pic < 384 ? 0 : pic < 468 ? 1 : pic < 540 ? 2 : 3);
        types.insert(gMonsters[n].type);
    }
    EXPECT_GE(monsters, 40);
    EXPECT_EQ(shapes.size(), 4u);
    EXPECT_GE(types.size(), 10u);
    EXPECT_TRUE(gMonsters[kTinyMonster].name[0]);
    for (int q = 0; q < 3; ++q) EXPECT_TRUE(gQuests[q].line[0][0]) << "quest " << q;
}

}  // namespace
