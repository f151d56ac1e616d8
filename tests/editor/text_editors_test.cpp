// The level's text and script editors: line modes, opcode changes,
// scrolling limits, operand ranges from the field table, answers.
#include "editor/text_editors.h"

#include <vector>

#include "editor_fixture.h"

namespace {

using namespace edtest;

// Script editor pieces.
const std::string kOpenScripts = Click(540, 327);
const std::string kOpenTexts = Click(460, 327);
std::string Row(int r) { return Click(105, 105 + 22 * r); }
std::string Mnemonic(int r) { return Click(20, 105 + 22 * r); }
std::string Opcode(int op) { return Click(55 + 200 * (op / 19), 25 + 21 * (op % 19)); }
std::string SetOp(int r, int op) { return Mnemonic(r) + Opcode(op); }
std::string Mode(int y) { return Click(505, y + 5); }  // 85 insert, 107 delete, 151 copy, 173 paste
std::string TypeText(int r, const std::string& s) { return Row(r) + "type " + s + "\npress Enter\n"; }
std::string Operand(int r, int x, int value) { return Number(x, 100 + 22 * r, value); }

// The lines of script s as the decompiler writes them.
std::vector<std::string> ScriptLines(const std::string& text, int s) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line.rfind("script " + std::to_string(s), 0) == 0) inside = true;
        else if (inside && line == "end") break;
        else if (inside) out.push_back(line.substr(2));
    }
    return out;
}
std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += l + "|";
    return s;
}

TEST_F(EditorTest, ScriptLineModes) {
    std::string r = kOpenScripts + SetOp(0, 1) + TypeText(0, "first") + SetOp(1, 1) + TypeText(1, "second") +
                    Mode(85) + Row(0) +             // insert before line 0
                    Mode(151) + Row(1) + Mode(173) + Row(5) +  // copy line 1 to line 5
                    Mode(107) + Row(0) +            // delete line 0
                    Mode(85) + Mode(85) + Row(3) +  // pressed twice: back to normal, the click edits
                    "press Escape\n" + kOpenScripts + Mode(173) + Row(1) +  // paste before any copy
                    "press Escape\n" + SaveAs(21) + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    EXPECT_EQ(Joined(ScriptLines(LevelText(21), 0)), "TXT \"first\"|---|---|---|TXT \"first\"|");
}

TEST_F(EditorTest, ScriptInsertAndDeleteAtTheEnds) {
    // Line 199 is pushed out by an insert and only emptied by a delete.
    ClearEvents();
    NewLevel(1);
    for (int l = 0; l < kScriptLines; ++l) {
        gLevel.scripts[0].opcode[l] = 25;  // MRK l
        gLevel.scripts[0].operand[l][0] = static_cast<int16_t>(l);
    }
    ASSERT_TRUE(SaveLevelFile(LevelFileName(22)));
    std::string r = LoadLevelNo(22) + kOpenScripts + Mode(85) + Row(0);
    for (int k = 0; k < 20; ++k) r += "press PageDown\n";
    r += Mode(107) + Row(11) + "press Escape\n" + SaveAs(23) + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    auto lines = ScriptLines(LevelText(23), 0);
    ASSERT_EQ(lines.size(), 199u);  // the empty last line is not written
    EXPECT_EQ(lines[0], "---");
    EXPECT_EQ(lines[1], "MRK");  // zero operands at the end are not written
    EXPECT_EQ(lines[198], "MRK 197");
    EXPECT_TRUE(Traced("text 75 346 \"199\""));  // the last page shows line 199 in row 11
    EXPECT_FALSE(Traced("\"200\""));
}

TEST_F(EditorTest, OpcodeChanges) {
    // TXT -> BTX keeps the text; TXT -> GIT and TXT -> BLA clear it; SEF
    // starts as a set; choosing the same opcode changes nothing.
    std::string r = kOpenScripts;
    for (int row = 0; row < 4; ++row) r += SetOp(row, 1) + TypeText(row, "keep") ;
    r += SetOp(0, 2) + SetOp(1, 10) + SetOp(2, 35) + SetOp(3, 6) + Operand(4, 135, 0) +
         SetOp(5, 1) + TypeText(5, "same") + SetOp(5, 1) + "press Escape\n" + SaveAs(24) + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    auto lines = ScriptLines(LevelText(24), 0);
    ASSERT_GE(lines.size(), 6u) << Joined(lines);
    EXPECT_EQ(lines[0], "BTX \"keep\"");
    EXPECT_EQ(lines[1], "GIT");
    EXPECT_EQ(lines[2], "BLA");
    EXPECT_EQ(lines[3], "SEF 0 set");
    EXPECT_EQ(lines[5], "TXT \"same\"");
}

TEST_F(EditorTest, OperandRangesFollowTheFieldTable) {
    // IFF's flag stops at the last flag; its comparison cycles 0..5; the
    // IFS statistic wraps after Int; IFA alignment 0..4; GIM medal 0..2;
    // plain operands stop at 30000. GAN answers: 12 characters, lowered.
    std::string r = kOpenScripts + SetOp(0, 5) + Operand(0, 135, 9999) + Operand(0, 285, 9999) + Operand(0, 360, 3);
    for (int k = 0; k < 7; ++k) r += Click(215, 105);  // 0 -> 1 .. 5 -> 0 -> 1
    r += SetOp(1, 22);
    for (int k = 0; k < 8; ++k) r += Click(140, 127);  // 0 .. 6 -> 0 -> 1
    r += SetOp(2, 33);
    for (int k = 0; k < 6; ++k) r += Click(145, 149);  // 0 .. 4 -> 0 -> 1
    r += SetOp(3, 37) + Click(145, 171) + Click(145, 171) + Click(145, 171);  // 0 1 2 0
    r += SetOp(4, 8) + Operand(4, 135, 99999);
    r += SetOp(5, 15) + Row(5) + "type ABCDEFGHIJKLMNOP\npress Enter\n" + Operand(5, 410, 7);
    r += SetOp(6, 6) + Operand(6, 135, 5000) + Click(215, 237) + Click(215, 237) + Click(215, 237);  // 5 6 7 5
    r += "press Escape\n" + SaveAs(25) + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    auto lines = ScriptLines(LevelText(25), 0);
    ASSERT_GE(lines.size(), 7u) << Joined(lines);
    EXPECT_EQ(lines[0], "IFF 4999 lt 9999 3");
    EXPECT_EQ(lines[1], "IFS str");
    EXPECT_EQ(lines[2], "IFA good");
    EXPECT_EQ(lines[3], "GIM");
    EXPECT_EQ(lines[4], "GGP 30000");
    EXPECT_EQ(lines[5], "GAN \"abcdefghijkl\" 7");
    EXPECT_EQ(lines[6], "SEF 4999 set");
}

TEST_F(EditorTest, ScriptNumberAndScrolling) {
    // "+" on script 6 and "-" on script 0 keep the list where it is; a real
    // change of script goes back to line 0; Page Up and Line Up stop at 0.
    std::string r = kOpenScripts + "press PageUp\npress Up\n" + "shot top0\n";
    for (int k = 0; k < 6; ++k) r += Click(595, 46);
    for (int k = 0; k < 3; ++k) r += "press PageDown\n";
    r += Click(595, 46) + "press Escape\n" + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    // After the last "+", the list still starts at line 30 (row 0 at y 104).
    int last = -1;
    for (int i = 0; i < static_cast<int>(host->TraceLines().size()); ++i)
        if (host->TraceLines()[static_cast<size_t>(i)].rfind("text 75 104 ", 0) == 0) last = i;
    ASSERT_GE(last, 0);
    EXPECT_EQ(host->TraceLines()[static_cast<size_t>(last)], "text 75 104 \"30\"");
    EXPECT_FALSE(Traced("text 75 104 \"-"));
}

TEST_F(EditorTest, MinusAndPlusKeysChooseTheScript) {
    // "=" is the "+" key unshifted; "+" typed with Shift works the same.
    std::string r = kOpenScripts + "press Equals\n" + "type +\n" + "press Minus\n";
    r += "press Escape\n" + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    int first = Find("text 504 47 \"2\"");
    ASSERT_GE(first, 0);
    EXPECT_GE(Find("text 504 47 \"1\"", first), 0);
}

TEST_F(EditorTest, UnknownOpcodeShowsItsNumberAndCanBeChanged) {
    ClearEvents();
    NewLevel(1);
    gLevel.scripts[2].opcode[0] = 57;
    gLevel.scripts[2].operand[0][0] = 31000;
    ASSERT_TRUE(SaveLevelFile(LevelFileName(26)));
    ASSERT_TRUE(RunEditor(LoadLevelNo(26) + kOpenScripts + Click(595, 46) + Click(595, 46) + SetOp(0, 21) +
                          Operand(0, 135, 4) + "press Escape\n" + SaveAs(27) + kQuitYes));
    EXPECT_TRUE(Traced("\"OP57\""));
    EXPECT_EQ(Joined(ScriptLines(LevelText(27), 2)), "GOT 4|");
}

TEST_F(EditorTest, TextEditorLineModes) {
    // A full text: insert at line 0 pushes line 11 out; deleting line 11
    // only empties it; Prev stops at 0, Next at 49.
    ClearEvents();
    NewLevel(1);
    for (int i = 0; i < kTextLines; ++i) SetFixedString(gLevel.texts[4][i], "line " + std::to_string(i));
    SetFixedString(gLevel.texts[49][0], "last");
    ASSERT_TRUE(SaveLevelFile(LevelFileName(28)));
    std::string r = LoadLevelNo(28) + kOpenTexts + "press N\npress N\npress N\npress N\n" +
                    Click(335, 105) + Click(105, 105) +   // insert at line 0
                    Click(335, 127) + Click(105, 347) +   // delete line 11
                    Click(335, 149) + Click(105, 127) + Click(335, 171) + Click(105, 325) +  // copy 1 to 10
                    "press 2\npress Delete\ntype abcdefghijklmnopqrstuvwxyz\npress Enter\n" +  // 25 characters at most
                    "press P\npress P\npress P\npress P\npress P\npress P\n" +     // stops at text 0
                    Number(160, 416, 49) + "press N\n" + Click(305, 421) +          // erase text 49
                    "press Escape\n" + SaveAs(29) + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    const std::string t = LevelText(29);
    const size_t at = t.find("text 4\n");
    ASSERT_NE(at, std::string::npos) << t;
    const std::string block = t.substr(at, t.find("\nend", at) - at);
    EXPECT_EQ(block,
              "text 4\n  \"\"\n  \"line 0\"\n  \"abcdefghijklmnopqrstuvwxy\"\n  \"line 2\"\n  \"line 3\"\n"
              "  \"line 4\"\n  \"line 5\"\n  \"line 6\"\n  \"line 7\"\n  \"line 8\"\n  \"line 0\"");
    EXPECT_EQ(t.find("\"last\""), std::string::npos);
    EXPECT_TRUE(Traced("text 170 422 \"0\""));
}

}  // namespace
