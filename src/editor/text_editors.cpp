/*
 * Two editors that change the level in memory as the user works, with no cancel: TextEditor for
 * the lines of a text, ScriptEditor for those of a script. Both poll, apply what was clicked and
 * redraw only when asked to. Their line buttons arm a mode, the next click on a line carries it
 * out, and the mode falls back to normal. The fields of a script line depend on its opcode: the
 * world opcode table gives the operands and their limits, the tables here their places and
 * wording.
 */
#include "editor/text_editors.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "data/file_io.h"
#include "data/game_state.h"
#include "data/level.h"
#include "data/world_fields.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"

namespace {

// At most one mode is armed at a time; in kNormal a click on a line edits it.
enum LineMode { kNormal = 0, kInsert = 1, kDelete = 2, kCopy = 3, kPaste = 4 };

const char* ModeNotice(int mode) {
    static const char* const kNotices[5] = {"", "INSERT LINE!", "DELETE LINE!", "COPY LINE!", "PASTE LINE!"};
    return mode >= 0 && mode <= 4 ? kNotices[mode] : "";
}

// A second click on the same button disarms it, and a click on another button replaces the armed
// mode.
void SwitchMode(int& mode, int to) { mode = mode == to ? kNormal : to; }

// ---- texts ----

using TextLine = char[kTextLineSize];

// The rows lie 22 pixels apart from y = 100, and TextEditor tests its clicks against the same
// numbers.
void DrawTextEditor(int t, int mode) {
    BlitAll(Back(), 0, 0, sprites.slateScreen, false);
    DrawPanel(15, 12, 20, 20);
    DrawBigText(160, 48, "Text Editor", kBlack);
    for (int i = 0; i < kTextLines; ++i) {
        DrawSmallText(80, 104 + 22 * i, std::to_string(i), kBlack);
        DrawLabelBar(100, 100 + 22 * i, 9, FixedString(gLevel.texts[t][i]));
    }
    DrawSmallText(80, 420, "Select Txt:", kBlack);
    DrawLabelBar(160, 416, 2, std::to_string(t));
    DrawStoneButton(160, 394, 2, "Prev");
    DrawStoneButton(215, 394, 2, "Next");
    DrawStoneButton(330, 100, 5, "Insert Line");
    DrawStoneButton(330, 122, 5, "Delete Line");
    DrawStoneButton(330, 144, 5, "Copy Line");
    DrawStoneButton(330, 166, 5, "Paste Line");
    DrawStoneButton(300, 416, 3, "Erase");
    DrawStoneButton(370, 416, 3, "OK");
    DrawSmallText(330, 220, ModeNotice(mode), kBlack);
    Flip();
}

// ---- scripts ----

struct ScriptLine {
    int16_t opcode = 0;
    // GetLine and PutLine copy as many bytes as this array has, so it must match a row of
    // Script::text; the same holds for the operands.
    char text[57] = {};
    int16_t operand[kScriptOperands] = {};
};

ScriptLine GetLine(const Script& sc, int l) {
    ScriptLine out;
    out.opcode = sc.opcode[l];
    std::memcpy(out.text, sc.text[l], sizeof out.text);
    std::memcpy(out.operand, sc.operand[l], sizeof out.operand);
    return out;
}

// Replaces the whole line: opcode, text and operands.
void PutLine(Script& sc, int l, const ScriptLine& line) {
    sc.opcode[l] = line.opcode;
    std::memcpy(sc.text[l], line.text, sizeof line.text);
    std::memcpy(sc.operand[l], line.operand, sizeof line.operand);
}

constexpr int kMaxTop = kScriptLines - 12;  // 188: lines 188..199 are the last page

// These opcodes get the wide text bar. GAN has a text too, but a shorter bar and its own editing
// rules, so it is handled apart.
bool IsTextOpcode(int op) { return op == 1 || op == 2 || op == 35 || op == 38 || op == 41; }
// The text opcodes whose text survives a change from one to another; 35 shows a text but is not
// among them.
bool KeepsText(int op) { return op == 1 || op == 2 || op == 38 || op == 41; }
// Positions in the opcode tables: kLongNames[15] is the GAN entry, kLongNames[5] the IFF one.
constexpr int kGan = 15, kIff = 5, kSef = 6, kIfs = 22, kIfa = 33, kSea = 36, kGim = 37;

// Labels on a line at x 100 + 75k, by opcode.
const char* const kLabels[kWorldOpcodeCount][5] = {
    {}, {}, {}, {}, {"Map", "  X", "  Y"}, {"Flag", " Op", " Val", " Goto"}, {"Flag", " Op", " Val"},
    {" Op1", " Op2", " Op3", " Op4", " Op5"}, {" Gp"}, {" Xp"}, {" Num", " Pow", " Char"}, {" Gp", " GOTO"},
    {" Num"}, {"ReqLvl", " GOTO"}, {}, {}, {" Num", " Goto"}, {" Num", " Goto"}, {" Goto"}, {" Num", " Val"},
    {" Num", " Val", " GOTO"}, {"GOTO"}, {" Stat", "  >=", " GOTO"},
    {" Rune", " Rune", " Rune", " Rune", " Rune"}, {}, {"Mark"}, {"Press Enter and end!"}, {"Give up to 10 food"},
    {"Food:", " GOTO"}, {"Take all gp!"}, {"Stat", "Plus"}, {}, {}, {"Allign            go"}, {}, {}, {"Allign="},
    {"Medal="}, {}, {"Script", "Mark"}, {}, {}, {},
};

// Indexed by opcode, and PickOpcode returns the index of the clicked name, so the order here
// decides what is stored in the script.
const char* const kLongNames[kWorldOpcodeCount] = {
    "<<none>>", "TXT - Text", "BTX - Blue Text", "END - End", "TEL - Teleport", "IFF - If Flag",
    "SEF - Set Flag", "USE - User Select", "GGP - Give Gp", "GXP - Give Xp", "GIT - Give Item",
    "TGP - Take Gp", "TIT - Take Item", "RLV - Req Level", "HEA - Heal Wounds", "GAN - Get Answer",
    "IFC - If Carrying", "IFW - If Wearing", "DEB - Debt Paid", "SEQ - Set Quest", "IFQ - If Quest",
    "GOT - Goto", "IFS - If Stat", "GRU - Give Rune", "CLR - Clear Screen", "MRK - Marker",
    "PEN - Press enter", "GIF - Give food", "TFO - Take food", "ROB - Take all gp", "INS - Incease stat",
    "SEM - select module", "WIN - win game", "IFA - If allign", "RDE - Remove Debt", "BLA - black out",
    "SETA - set allign", "GIM - Give Medal", "NTX - Name(%) Text", "CSC - Change script", "KIL - kill PC",
    "NTB - Blue name", "DIS - Get Disease",
};

// The operand stores the index into this table, so 5 shows as " ==".
const char* const kOpShown[8] = {" >", " <", ">=", "<=", "!=", "==", "+=", "-="};

// A level can hold an opcode outside the tables; this test must pass before kLabels or
// WorldOpcodeInfo is used with it.
bool KnownOpcode(int op) { return op >= 0 && op < kWorldOpcodeCount; }

std::string Mnemonic(int op) {
    if (op == 0) return "  ";
    // An opcode out of range still shows as something to click on: 99 becomes "OP99".
    if (!KnownOpcode(op)) return "OP" + std::to_string(op);
    return WorldOpcodeInfo(op).mnemonic;
}

// A named operand that steps through its few values.
bool IsCycle(const WorldOpcode& info, int k) { return info.names[k] && info.hi[k] - info.lo[k] <= 10; }

// Turns an operand's value into its word, by the opcode it belongs to. A value outside the word
// list gives an empty string instead of reading past the table; other opcodes show the plain
// number.
std::string CycleName(int op, int value) {
    if (op == kIff || op == kSef) return value >= 0 && value <= 7 ? kOpShown[value] : "";
    static const char* const kStats[7] = {"CS", "Str", "Sta", "Agi", "Dex", "Per", "Int"};
    if (op == kIfs) return value >= 0 && value <= 6 ? kStats[value] : "";
    if (op == kIfa || op == kSea) return value >= 0 && value < Alignment::Count ? kAlignmentNames[value] : "";
    if (op == kGim) return value >= 0 && value <= 2 ? kMedalNames[value] : "";
    return std::to_string(value);
}

// Where operand k of an opcode sits on the line.
int OperandX(int op, int k) {
    // Drawing and click tests both ask here, so a field is hit where it is seen. In the general
    // case a field sits 35 pixels right of its label: operand 2 is at 285, its label at 250. The
    // exceptions make room for GAN's text bar and for labels of another length.
    if (op == kGan) return 410;
    if (op == kIfa) return k == 0 ? 140 : 260;
    if (op == kSea || op == kGim) return 140;
    return 135 + 75 * k;
}

// Gives EditNumber its field length from an operand's upper limit: 9 needs 1 digit, 10 needs 2,
// 200 needs 3.
int Digits(int hi) {
    int d = 1;
    while (hi >= 10) hi /= 10, ++d;
    return d;
}

void DrawLineFields(const Script& sc, int l, int y) {
    const int op = sc.opcode[l];
    DrawLabelBar(15, y, 2, Mnemonic(op));
    // An unknown opcode shows its code and no fields; EditLineFields likewise lets only the code
    // be changed.
    if (!KnownOpcode(op)) return;
    const WorldOpcode& info = WorldOpcodeInfo(op);
    if (IsTextOpcode(op)) DrawLabelBar(100, y, 18, FixedString(sc.text[l]));
    if (op == kGan) {
        DrawLabelBar(100, y, 10, FixedString(sc.text[l]));
        DrawSmallText(380, y + 5, "Goto", kBlack);
    }
    for (int k = 0; k < 5; ++k)
        if (kLabels[op][k]) DrawSmallText(100 + 75 * k, y + 5, kLabels[op][k], kBlack);
    // Only the operands the opcode table marks as shown appear; the others keep their values
    // unseen.
    for (int k = 0; k < info.shown; ++k) {
        const int16_t v = sc.operand[l][k];
        if (IsCycle(info, k))
            DrawLabelBar(OperandX(op, k), y, op == kIff || op == kSef ? 2 : 3, CycleName(op, v));
        else
            DrawLabelBar(OperandX(op, k), y, 2, std::to_string(v));
    }
}

// Shows 12 lines from `top`, which must not exceed kMaxTop, or the last rows would read past the
// script.
void DrawScriptEditor(int s, int top, int mode) {
    const Script& sc = gLevel.scripts[s];
    DrawPanel(0, 0, 30, 22);
    DrawSmallText(500, 19, "Script Number", kBlack);
    DrawLabelBar(500, 41, 1, std::to_string(s));
    DrawStoneButton(550, 41, 1, "-");
    DrawStoneButton(590, 41, 1, "+");
    DrawSmallText(110, 30, "Title", kBlack);
    DrawLabelBar(100, 43, 18, FixedString(sc.title));
    const struct {
        int y;
        const char* text;
    } buttons[] = {{85, "Insert Line"}, {107, "Delete Line"}, {151, "Copy Line"}, {173, "Paste Line"},
                   {220, "Erase Script"}, {300, "Page Up"}, {322, "Line Up"}, {344, "Line Down"},
                   {366, "Page Down"}};
    // The heights of these buttons come back as numbers in ScriptEditor's click tests.
    for (const auto& b : buttons) DrawStoneButton(500, b.y, 4, b.text);
    DrawStoneButton(300, 440, 3, "Done");
    DrawSmallText(25, 85, "Code          String", kBlack);
    for (int r = 0; r < 12; ++r) {
        const int l = top + r, y = 100 + 22 * r;
        DrawSmallText(75, 104 + 22 * r, std::to_string(l), kBlack);
        DrawLineFields(sc, l, y);
    }
    DrawSmallText(510, 250, ModeNotice(mode), kBlack);
    Flip();
}

void ChangeOpcode(Script& sc, int l) {
    const int old = sc.opcode[l];
    const int op = PickOpcode(old);
    // Cancel in the chooser returns the old opcode, so this also covers it, and the line keeps its
    // text and operands.
    if (op == old) return;
    const bool keepText = KeepsText(old) && KeepsText(op);
    sc.opcode[l] = static_cast<int16_t>(op);
    if (!keepText) std::memset(sc.text[l], 0, sizeof sc.text[l]);
    // Operands mean something else under another opcode, so they go even when the text is kept.
    std::memset(sc.operand[l], 0, sizeof sc.operand[l]);
    // Zero would read as " >" in kOpShown; a new SEF line starts with " ==" instead.
    if (op == kSef) sc.operand[l][1] = 5;
}

// The fields of line l in normal mode. True when something was clicked.
bool EditLineFields(Script& sc, int l, int y) {
    // The code field comes first and works for any opcode, so a line with an unknown one can still
    // be given another.
    if (Clicked(15, y, 4)) {
        ChangeOpcode(sc, l);
        return true;
    }
    const int op = sc.opcode[l];
    if (!KnownOpcode(op)) return false;
    const WorldOpcode& info = WorldOpcodeInfo(op);
    if (IsTextOpcode(op) && Clicked(100, y, 36)) {
        std::string t = FixedString(sc.text[l]);
        EditText(100, y, info.textMax, t, 0, true);
        SetFixedString(sc.text[l], t);
        return true;
    }
    // GAN's bar is 10 wide, not 18, hence the narrower click test.
    if (op == kGan && Clicked(100, y, 20)) {
        // Typed answers are lowered before they are compared: an answer
        // must be lower case and no longer than the player can type.
        std::string t = FixedString(sc.text[l]);
        EditText(100, y, info.textMax, t, 0, true, true);
        SetFixedString(sc.text[l], t);
        return true;
    }
    for (int k = 0; k < info.shown; ++k) {
        const int x = OperandX(op, k);
        if (IsCycle(info, k)) {
            if (!Clicked(x, y, 6)) continue;
            int v = sc.operand[l][k] + 1;
            // Past the upper limit the value wraps to the lower one, and a stored value out of
            // range is brought back the same way. With limits 0..2, 2 becomes 3 and then 0, and -5
            // becomes -4 and then 0.
            if (v > info.hi[k] || v < info.lo[k]) v = info.lo[k];
            sc.operand[l][k] = static_cast<int16_t>(v);
            return true;
        }
        if (Clicked(x, y, 4)) {
            // The upper limit sets the number of digits that can be typed, and both limits go to
            // EditNumber with the present value.
            sc.operand[l][k] = static_cast<int16_t>(EditNumber(x, y, 2, Digits(info.hi[k]), info.lo[k], info.hi[k], sc.operand[l][k]));
            return true;
        }
    }
    return false;
}

// Carries out the armed mode on line l. Lines move whole, and their operands, Goto values
// included, are not renumbered.
void ApplyScriptMode(Script& sc, int mode, int l, ScriptLine& clip) {
    switch (mode) {
        case kInsert:
            // Works from the bottom up, so each line is read before it is overwritten. The last
            // line drops out of the script.
            for (int k = kScriptLines - 1; k > l; --k) PutLine(sc, k, GetLine(sc, k - 1));
            PutLine(sc, l, ScriptLine{});
            break;
        case kDelete:
            // Works from the top down for the same reason, and the freed last line becomes blank.
            for (int k = l; k < kScriptLines - 1; ++k) PutLine(sc, k, GetLine(sc, k + 1));
            PutLine(sc, kScriptLines - 1, ScriptLine{});
            break;
        case kCopy: clip = GetLine(sc, l); break;
        case kPaste: PutLine(sc, l, clip); break;
        default: break;
    }
}

}  // namespace

void TextEditor(int t) {
    // A text number out of range opens text 0.
    if (t < 0 || t >= kTextCount) t = 0;
    int mode = kNormal;
    // Lasts for one visit and is shared by all texts, so a line can be copied from one text to
    // another. Pasting before anything was copied writes a blank line.
    char clip[kTextLineSize] = {};
    DrawTextEditor(t, mode);
    for (;;) {
        PollInput();
        bool redraw = false;
        for (int i = 0; i < kTextLines; ++i) {
            if (!Clicked(100, 100 + 22 * i, 20, i <= 9 ? '0' + i : 0)) continue;
            auto& lines = gLevel.texts[t];
            switch (mode) {
                case kNormal: {
                    std::string s = FixedString(lines[i]);
                    EditText(100, 100 + 22 * i, kTextLineSize - 1, s, 0, true);
                    SetFixedString(lines[i], s);
                    break;
                }
                case kInsert:
                    // The ranges overlap, which memmove allows. The last line is lost, and on the
                    // last line itself the count is 0, so it is only blanked.
                    std::memmove(lines[i + 1], lines[i], sizeof(TextLine) * static_cast<size_t>(kTextLines - 1 - i));
                    std::memset(lines[i], 0, sizeof(TextLine));
                    break;
                case kDelete:
                    // The lines below close the gap, then the last one is blanked so that it does
                    // not appear twice.
                    std::memmove(lines[i], lines[i + 1], sizeof(TextLine) * static_cast<size_t>(kTextLines - 1 - i));
                    std::memset(lines[kTextLines - 1], 0, sizeof(TextLine));
                    break;
                case kCopy: std::memcpy(clip, lines[i], sizeof clip); break;
                case kPaste: std::memcpy(lines[i], clip, sizeof clip); break;
                default: break;
            }
            // One click uses the mode up; for another line the button must be pressed again.
            mode = kNormal;
            redraw = true;
        }
        if (Clicked(160, 416, 4)) {
            t = EditNumber(160, 416, 2, 2, 0, kTextCount - 1, t);
            redraw = true;
        }
        if (Clicked(300, 416, 6)) {
            // Clears all lines of the text at once, without a question.
            std::memset(gLevel.texts[t], 0, sizeof gLevel.texts[t]);
            redraw = true;
        }
        // Changing the text leaves an armed mode armed, so a paste can be aimed at another text.
        if (Clicked(160, 394, 4, 'P')) {
            if (t > 0) --t;
            redraw = true;
        }
        if (Clicked(215, 394, 4, 'N')) {
            if (t < kTextCount - 1) ++t;
            redraw = true;
        }
        // In the order of the drawn buttons, which lie 22 pixels apart like the lines.
        const int modes[4] = {kInsert, kDelete, kCopy, kPaste};
        for (int k = 0; k < 4; ++k)
            if (Clicked(330, 100 + 22 * k, 10)) SwitchMode(mode, modes[k]), redraw = true;
        if (Clicked(370, 416, 6, 'Q', kVkEscape)) return;
        if (redraw) DrawTextEditor(t, mode);
    }
}

void ScriptEditor(int s) {
    // As in TextEditor, a number out of range opens the first script.
    if (s < 0 || s >= kScriptCount) s = 0;
    int top = 0, mode = kNormal;
    ScriptLine clip;
    DrawScriptEditor(s, top, mode);
    for (;;) {
        PollInput();
        // Taken anew in each pass, because the number box and the step buttons below may change s.
        // After them this still refers to the earlier script.
        Script& sc = gLevel.scripts[s];
        bool redraw = false;
        // With a mode armed the title cannot be edited.
        if (mode == kNormal && Clicked(100, 43, 36)) {
            std::string t = FixedString(sc.title);
            EditText(100, 43, 56, t, 0, true);
            SetFixedString(sc.title, t);
            redraw = true;
        }
        // Stops at the first row that took a click, and does not start if the title did. After an
        // insert or delete the later rows hold other lines, so they must not be tested in the same
        // pass.
        for (int r = 0; r < 12 && !redraw; ++r) {
            const int l = top + r, y = 100 + 22 * r;
            if (mode == kNormal) {
                redraw = EditLineFields(sc, l, y);
            } else if (Clicked(100, y, 36)) {
                // An armed mode is carried out only by a click in the string column, not on the
                // code.
                ApplyScriptMode(sc, mode, l, clip);
                mode = kNormal;
                redraw = true;
            }
        }
        const struct {
            int y, key, step;
        } scroll[4] = {{300, kVkPrior, -10}, {322, kVkUp, -1}, {344, kVkDown, 1}, {366, kVkNext, 10}};
        for (const auto& sb : scroll) {
            if (!Clicked(500, sb.y, 8, sb.key, 0, 0)) continue;
            top = std::clamp(top + sb.step, 0, kMaxTop);
            mode = kNormal;
            redraw = true;
        }
        const int modeY[4] = {85, 107, 151, 173};
        const int modes[4] = {kInsert, kDelete, kCopy, kPaste};
        for (int k = 0; k < 4; ++k)
            if (Clicked(500, modeY[k], 8)) SwitchMode(mode, modes[k]), redraw = true;
        if (Clicked(500, 41, 4)) {
            mode = kNormal;
            top = 0;
            s = EditNumber(500, 41, 1, 1, 0, kScriptCount - 1, s);
            redraw = true;
        }
        // The "-" and "=" ("+") keys step the script like the buttons.
        if (Clicked(550, 41, 2, kVkOemMinus)) {
            // The view returns to the top only when the script really changes; at the first script
            // it stays where it is.
            if (s > 0) --s, top = 0;
            redraw = true;
        }
        if (Clicked(590, 41, 2, kVkOemPlus)) {
            if (s < kScriptCount - 1) ++s, top = 0;
            redraw = true;
        }
        if (Clicked(500, 220, 8)) {
            CopyShownToBack();  // not over the opcode chooser's last frame
            if (AskYesNo(200, 170, "Really Erase Script?")) {
                // Zeroes the whole script, its title with its lines. It goes through s rather than
                // sc, since s may have changed in this pass.
                std::memset(&gLevel.scripts[s], 0, sizeof(Script));
                top = 0;
            }
            redraw = true;
        }
        if (Clicked(300, 440, 6, 'D', kVkEscape)) return;
        if (redraw) DrawScriptEditor(s, top, mode);
    }
}

// Fills the panel with one button per opcode and waits for a choice. The caller has to redraw its
// own screen afterwards.
int PickOpcode(int current) {
    DrawPanel(0, 0, 30, 22);
    auto place = [](int op, int& x, int& y) {
        // 19 names to a column: opcode 40 is column 2, row 2, at x = 450, y = 62. The last row
        // starts at y = 398, just above Cancel. Drawing and clicking share this placement.
        const int col = op / 19, row = op % 19;
        x = 50 + 200 * col;
        y = 20 + 21 * row;
    };
    for (int op = 0; op < kWorldOpcodeCount; ++op) {
        int x, y;
        place(op, x, y);
        DrawStoneButton(x, y, 8, kLongNames[op]);
    }
    DrawStoneButton(250, 420, 3, "Cancel");
    Flip();
    for (;;) {
        PollInput();
        for (int op = 0; op < kWorldOpcodeCount; ++op) {
            int x, y;
            place(op, x, y);
            if (Clicked(x, y, 16)) return op;
        }
        if (Clicked(250, 420, 6, 'C', kVkEscape)) return current;
    }
}
