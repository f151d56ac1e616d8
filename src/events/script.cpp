/*
 * Interprets the scripts of a level, line by line, inside a text window. RunScript sets up a
 * ScriptRun, draws the window, hands over items still owed at this cell and then lets
 * ExecuteScript call Step once per line. The run carries all the state between steps: script and
 * line, the y position of the text, the stop flag and a count of steps since the last player
 * input. Jumps set the line to a mark, and the loop moves on from there. Output goes to the back
 * buffer and is seen when a step flips it; the effects land in gGame and the flags.
 */
#include "events/script.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "data/database.h"
#include "data/game_state.h"
#include "data/level.h"
#include "data/report.h"
#include "data/map_tiles.h"
#include "events/event.h"
#include "game/travel.h"
#include "game/view.h"
#include "platform/display.h"
#include "platform/widgets.h"
#include "rules/items.h"
#include "rules/progression.h"

// Holds the callbacks for the scenes a script can lead to. Either may be empty, so they are tested
// before a call.
ScriptScenes scriptScenes;

void ResetScriptScenes() { scriptScenes = ScriptScenes{}; }

namespace {

constexpr int kTextX = 50;
constexpr int kTitleY = 50;
constexpr int kRuleY = 70;
constexpr int kFirstRow = 90;
constexpr int kRuleLength = 58;
constexpr int kBlackOutMs = 1500;
constexpr int kAnswerLength = 12;
constexpr int kNameLineInput = 50, kNameLineFit = 59, kNameLineMax = 56;
constexpr int kSilentItem = 246;  // taken without a word
constexpr int kFullFood = 10;
constexpr int kMarkBoxX = 640 - 213;  // the small scroll against the right edge

// Level and character texts are fixed arrays that may be filled to the last byte, so the length is
// bounded by the array instead of trusting a terminator.
std::string Bounded(const char* s, size_t n) { return std::string(s, strnlen(s, n)); }

// Neither index is checked here. RunScript and SwitchScript keep the script number in range, and
// ExecuteScript stops before the line leaves the table.
const Script& Current(const ScriptRun& run) { return gLevel.scripts[run.script]; }
int16_t Opcode(const ScriptRun& run) { return Current(run).opcode[run.line]; }
int Operand(const ScriptRun& run, int k) { return Current(run).operand[run.line][k]; }
std::string LineText(const ScriptRun& run, int line) {
    return Bounded(Current(run).text[line], sizeof(Current(run).text[line]));
}
std::string LineText(const ScriptRun& run) { return LineText(run, run.line); }

// Item numbers come from level data and 0 means none, so callers ask this before they use one with
// the inventory.
bool ScriptItem(int item) { return item >= 1 && item < kItemCount; }

// Moves down before drawing, so the first line after a clear, with the row at 90, appears at 102.
void Print(ScriptRun& run, const std::string& text, int colour) {
    run.row += 12;
    DrawSmallText(kTextX, run.row, text, colour);
}

// A red message with a gap after it: the next printed line stands 32 pixels below instead of 12.
void Report(ScriptRun& run, const std::string& text) {
    Print(run, text, kRed);
    run.row += 20;
}

// The current line becomes the first MRK line carrying `mark`, so the run
// goes on after it; without one the run goes on where it was. A missing
// mark is named with the line that went to it (`fromScript`, `fromLine`).
void FindMark(ScriptRun& run, int mark, int fromScript, int fromLine) {
    // The search starts at the top whatever the current line is, so jumps go backwards as well as
    // forwards, and of two equal marks the first wins.
    const Script& s = Current(run);
    for (int line = 0; line < kScriptLines; ++line) {
        if (s.opcode[line] == Op::Mrk && s.operand[line][0] == mark) {
            run.line = line;
            return;
        }
    }
    const std::string where =
        "script " + std::to_string(fromScript) + " line " + std::to_string(fromLine) + ": mark " + std::to_string(mark);
    ReportProblemToStderr("ERROR: mark not found! " + where);
    // What the script has written is shown first, and the box stands beside
    // it over the side panel rather than on its first lines. The window stays
    // as it was underneath, so what follows is drawn over the same lines.
    const std::vector<uint16_t> window = Back().pixels;
    Flip();
    Back().pixels = window;  // the flip leaves the back buffer behind
    Back().version = NextSurfaceStamp();
    ShowMessage(kMarkBoxX, 0, "ERROR: mark not found!", where);
    Back().pixels = window;
    Back().version = NextSurfaceStamp();
}
// For jumps made by the current line itself. Answer and SwitchScript have already moved the run
// and pass the origin explicitly, so that the error names the right line.
void FindMark(ScriptRun& run, int mark) { FindMark(run, mark, run.script, run.line); }

// "%" becomes the character's name while the line has room for it.
std::string NameLine(const std::string& text) {
    const std::string name = Bounded(gGame.pc.name, sizeof(gGame.pc.name));
    std::string out;
    // At most 50 characters are read, and copying stops once the output has reached 50.
    for (size_t i = 0; i < text.size() && i < static_cast<size_t>(kNameLineInput); ++i) {
        if (out.size() >= static_cast<size_t>(kNameLineInput)) break;
        // A name that does not fit is dropped together with its percent sign. After 48 characters
        // a 10-letter name gives 58 and is added; an 11-letter one gives 59 and is left out.
        if (text[i] != '%')
            out += text[i];
        else if (out.size() + name.size() < static_cast<size_t>(kNameLineFit))
            out += name;
    }
    // An inserted name can carry the line past the limit: the 58 characters of the case above are
    // cut to 56.
    if (out.size() > static_cast<size_t>(kNameLineMax)) out.resize(kNameLineMax);
    return out;
}

// Once every part of the old riddle is found, the blue line names the word.
std::string RiddleWord(const std::string& text) {
    // The text has to match to the last character, and all five flags have to be exactly 1;
    // otherwise the line is printed as written.
    if (text != "word: 'quimbert'.") return text;
    for (int flag : {2799, 141, 3385, 3450, 3456})
        if (GetFlag(flag) != 1) return text;
    return "word: 'Vorna'.";
}

void Choice(ScriptRun& run) {
    int n = 0;
    // Counts the marks on offer. Keys 1 to n stand for the first n operands, so the marks have to
    // come before the zeros: with 4, 9 and then zeros, n is 2 and key 2 goes to mark 9.
    for (int k = 0; k < kScriptOperands; ++k) n += Operand(run, k) > 0;
    if (n == 0) {  // no choice to offer: a menu that cannot be answered ends the run
        run.stopped = true;
        return;
    }
    int marks[kScriptOperands];
    for (int k = 0; k < kScriptOperands; ++k) marks[k] = Operand(run, k);
    // Shows what has been printed so far; without it the player would be asked to choose before
    // seeing the options.
    Flip();
    int chosen = -1;
    while (chosen < 0) {
        PollInput();
        for (int k = 0; k < n && chosen < 0; ++k)
            if (KeyPressed('1' + k)) chosen = k;
    }
    // An answer from the player restarts the step budget, so a menu that leads back to itself can
    // be used any number of times.
    run.sinceWait = 0;
    // The jump comes before the clear, because a missing mark is reported beside the text still in
    // the window.
    FindMark(run, marks[chosen]);
    ClearScriptWindow(run);
}

void Answer(ScriptRun& run) {
    // One line and a half down: the field's bar reaches 5 pixels above its
    // text, and must not cover the line before it.
    run.row += 18;
    DrawSmallText(kTextX, run.row, "Answer: ", kBlack);
    DrawLabelBar(100, run.row - 5, 5, "");
    Flip();
    std::string typed;
    EditText(100, run.row - 5, kAnswerLength, typed, 0, true);
    // Only the typed text is lowered, not the script's, so an accepted answer has to be written in
    // lower case in the level.
    for (char& c : typed)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    run.row += 20;
    run.sinceWait = 0;

    // Accepted answers are consecutive GAN lines; the group ends at the
    // last line of the script.
    const Script& s = Current(run);
    int last = run.line, match = -1;
    for (int line = run.line; line < kScriptLines && s.opcode[line] == Op::Gan; ++line) {
        last = line;
        if (match < 0 && LineText(run, line) == typed) match = line;
    }
    const int mark = match >= 0 ? s.operand[match][0] : 0;
    // Set before the jump, which would otherwise be overwritten. With no match, or no such mark,
    // the run goes on after the group instead of asking again at its next line.
    run.line = last;
    if (match >= 0) FindMark(run, mark, run.script, match);
    ClearScriptWindow(run);
}

// Shows the text and waits for the player before stopping, whereas END stops at once.
void Leave(ScriptRun& run) {
    run.row += 24;
    DrawSmallText(kTextX, run.row, "(L)eave", kBlue);
    Flip();
    WaitForLeave();
    run.stopped = true;
}

// Covers the script window and does not restore it; the window returns when a later step clears
// it.
void BlackOut(const ScriptRun& run) {
    TileBackground(MapTile::Dark);
    DrawBigText(130, 180, LineText(run), kWhite);
    Flip();
    Delay(kBlackOutMs);
}

void SwitchScript(ScriptRun& run) {
    const int to = Operand(run, 0), mark = Operand(run, 1);
    // Kept because the run is about to point into the other script, while an error has to name the
    // line that made the switch.
    const int fromScript = run.script, fromLine = run.line;
    // A number out of range leaves the run in its present script, and the mark is then looked for
    // there.
    if (to >= 0 && to < kScriptCount) {
        run.script = to;
        run.line = 0;
    }
    FindMark(run, mark, fromScript, fromLine);
}

void GiftItem(ScriptRun& run) {
    const int item = Operand(run, 0), power = Operand(run, 1), charges = Operand(run, 2);
    if (!ScriptItem(item)) return;
    // The backpack is tried first. If it is full, the item is noted against this level and cell,
    // and GivePendingItem hands it over when a script is run here again.
    if (GainItem(item, power, charges)) {
        Report(run, "<Gained item: " + ItemName(item) + "!>");
        return;
    }
    for (PendingItem& p : gGame.pc.pendingItems) {
        // Level -1 marks a free slot. When none is free the gift is lost and the last message says
        // so.
        if (p.level != -1) continue;
        p = PendingItem{gGame.pc.level, static_cast<int16_t>(run.x), static_cast<int16_t>(run.y),
                        static_cast<int16_t>(item), static_cast<int16_t>(power), static_cast<int16_t>(charges)};
        Report(run, "<Your backpack is full! I'll give it to you later>");
        return;
    }
    Report(run, "<Your backpack is full! You cannot take it.>");
}

// Only a carried copy is taken, and only a taken one is reported.
void TakeQuestItem(ScriptRun& run) {
    const int item = Operand(run, 0);
    // The order matters: the number is checked before it is looked up, and TakeItem, which changes
    // the inventory, comes last.
    if (!ScriptItem(item) || !IsCarrying(item) || !TakeItem(item)) return;
    if (item != kSilentItem) Report(run, "<Lost item: " + ItemName(item) + "!>");
}

void QuestStep(ScriptRun& run) {
    // SetQuestStage makes the change and its result picks the message. A mere change of stage is
    // silent, though stage 0 still leaves a gap in the text.
    switch (SetQuestStage(Operand(run, 0), Operand(run, 1))) {
        case QuestChange::Added: Report(run, "<New quest added to log!>"); break;
        case QuestChange::Removed: Print(run, "<Quest Removed!>", kRed); break;
        case QuestChange::Completed: Report(run, "<Quest Completed!>"); break;
        case QuestChange::Staged:
            if (Operand(run, 1) == 0) run.row += 20;
            break;
        case QuestChange::NoQuest: break;
    }
}

void Heal(ScriptRun& run) {
    Report(run, "<You have been healed!>");
    Character& pc = gGame.pc;
    pc.hp = pc.maxHp;
    pc.energy = pc.maxEnergy;
    pc.mana = pc.maxMana;
    pc.poison = 0;
    pc.diseased = 0;
    pc.exhausted = 0;
    pc.seriousInjury = 0;
    pc.energyDrain = 0;
}

void RaiseStat(ScriptRun& run) {
    const int stat = Operand(run, 0), amount = Operand(run, 1);
    Character& pc = gGame.pc;
    const bool isStat = stat >= 0 && stat < Stat::Count;
    // A number outside the stats means skill points. Both sides have to be int16_t variables, or
    // the reference would have no single object to bind to.
    int16_t& value = isStat ? pc.stats[stat] : pc.skillPoints;
    // The sum is formed as int and limited before it is narrowed: 32760 plus 20 becomes 32767
    // instead of wrapping to a negative value.
    value = static_cast<int16_t>(std::clamp(value + amount, -32768, 32767));
    if (isStat) RecalcStat(stat);  // the maxima follow, as a fountain's gift does
    Report(run, "< You recieve a +" + std::to_string(amount) + " " + (isStat ? StatName(stat) : "stat point") +
                    " bonus! >");
}

// An unknown stat fails the test, so the script simply goes on to its next line.
bool StatAtLeast(int stat, int value) {
    return stat >= 0 && stat < Stat::Count && gGame.pc.stats[stat] >= value;
}

void Step(ScriptRun& run) {
    Character& pc = gGame.pc;
    // Conditional lines jump when the test holds and otherwise fall through to the next line. The
    // second argument is the operand holding the mark, which differs between opcodes.
    auto jumpIf = [&](bool test, int markOperand) {
        if (test) FindMark(run, Operand(run, markOperand));
    };
    switch (Opcode(run)) {
        case Op::Txt: Print(run, LineText(run), kBlack); break;
        case Op::Btx: Print(run, LineText(run), kBlue); break;
        case Op::End: run.stopped = true; break;
        case Op::Tel:
            run.stopped = true;
            TeleportTo(Operand(run, 0), Operand(run, 1), Operand(run, 2), false);
            break;
        case Op::Iff: jumpIf(FlagTest(Operand(run, 0), Operand(run, 1), Operand(run, 2)), 3); break;
        case Op::Sef: ApplyFlagOp(Operand(run, 0), Operand(run, 1), Operand(run, 2)); break;
        case Op::Use: Choice(run); break;
        case Op::Ggp:
            pc.gold = AddClamped(pc.gold, Operand(run, 0));
            Report(run, "<You recieve " + std::to_string(Operand(run, 0)) + " gold pieces!>");
            break;
        case Op::Gxp:
            pc.experience = AddClamped(pc.experience, Operand(run, 0));
            Report(run, "<You recieve " + std::to_string(Operand(run, 0)) + " experience points!>");
            break;
        case Op::Git: GiftItem(run); break;
        case Op::Tgp:
            // Paying and jumping go together: with 100 gold and a price of 30 the player keeps 70
            // and the run goes to the mark. Without enough gold nothing is taken and the next line
            // follows.
            if (pc.gold >= Operand(run, 0)) {
                pc.gold = AddClamped(pc.gold, -Operand(run, 0));
                run.row += 20;
                DrawSmallText(kTextX, run.row, "<Lost " + std::to_string(Operand(run, 0)) + " gold pieces!>", kRed);
                FindMark(run, Operand(run, 1));
            }
            break;
        case Op::Tit: TakeQuestItem(run); break;
        case Op::Rlv: jumpIf(pc.charLevel >= Operand(run, 0), 1); break;
        case Op::Hea: Heal(run); break;
        case Op::Gan: Answer(run); break;
        // The number is checked first, so an invalid item counts as not carried; the worn and
        // quest tests below work the same way.
        case Op::Ifc: jumpIf(ScriptItem(Operand(run, 0)) && IsCarrying(Operand(run, 0)), 1); break;
        case Op::Ifw: jumpIf(ScriptItem(Operand(run, 0)) && IsWearing(Operand(run, 0)), 1); break;
        case Op::Dep: jumpIf(gGame.debt == 0, 0); break;
        case Op::Seq: QuestStep(run); break;
        case Op::Ifq: jumpIf(IsQuestNumber(Operand(run, 0)) && QuestStage(Operand(run, 0)) == Operand(run, 1), 2); break;
        case Op::Got: FindMark(run, Operand(run, 0)); break;
        case Op::Ifs: jumpIf(StatAtLeast(Operand(run, 0), Operand(run, 1)), 2); break;
        case Op::Gru:
            for (int k = 0; k < kScriptOperands; ++k) LearnRuneEntry(Operand(run, k));
            break;
        case Op::Clr: ClearScriptWindow(run); break;
        case Op::Pen: Leave(run); break;
        case Op::Gif:
            if (pc.food < kFullFood) {
                pc.food = kFullFood;
                Report(run, "You receive some food!");
            } else {
                Report(run, "You already have plenty of food!");
            }
            break;
        case Op::Tfo:
            // Like the gold payment, it jumps only when a unit could be taken; an empty larder
            // falls through to the next line.
            if (pc.food > 0) {
                --pc.food;
                FindMark(run, Operand(run, 1));
            }
            break;
        case Op::Rob:
            pc.gold = 0;
            Print(run, "You have been robbed of all gp!", kRed);
            break;
        case Op::Ins: RaiseStat(run); break;
        case Op::Sem:
            run.stopped = true;
            // Only noted here. RunScript calls the scene once the loop has ended, whereas the end
            // of the game is called from within its step.
            run.selectModule = true;
            break;
        case Op::Win:
            if (scriptScenes.endOfGame) scriptScenes.endOfGame();
            run.stopped = true;
            break;
        case Op::Ifa: jumpIf(pc.alignment == Operand(run, 0), 1); break;
        case Op::Rde:
            ReduceDebt(ScriptDebtAmount(Operand(run, 0)));
            Report(run, "<MODULE COMPLETED: Your debt to Vorezur is reduced!>");
            break;
        case Op::Bla: BlackOut(run); break;
        case Op::Sea:
            if (Operand(run, 0) >= 0 && Operand(run, 0) < kAlignmentCount) {
                pc.alignment = static_cast<int16_t>(Operand(run, 0));
                Report(run, "Your alignment has changed!");
            }
            break;
        case Op::Gim:
            if (Operand(run, 0) >= 0 && Operand(run, 0) < kMedalCount) {
                pc.medal = static_cast<int16_t>(Operand(run, 0));
                Report(run, "You receive a medal!");
            }
            break;
        case Op::Ntx: Print(run, NameLine(LineText(run)), kBlack); break;
        case Op::Csc: SwitchScript(run); break;
        case Op::Kil:
            pc.hp = 0;
            run.stopped = true;
            break;
        // The riddle comes first because it compares the raw line, before names are put in and the
        // length is cut.
        case Op::Ntb: Print(run, NameLine(RiddleWord(LineText(run))), kBlue); break;
        case Op::Dis:
            pc.diseased = 1;
            Report(run, "<You contract a disease!>");
            break;
        default: break;  // MRK, empty lines and unknown opcodes do nothing
    }
}

}  // namespace

// Redraws the empty window with the current script's title and puts the text position back to the
// top. It does not flip, so the cleared window appears with the next output shown.
void ClearScriptWindow(ScriptRun& run) {
    ComposeGameScreen({.bigScroll = true});
    const Script& s = Current(run);
    DrawBigText(kTextX, kTitleY, Bounded(s.title, sizeof(s.title)), kBlack);
    DrawSmallText(kTextX, kRuleY, std::string(kRuleLength, '-'), kBlack);
    run.row = kFirstRow;
}

// True means one record was used up and another may be waiting; false ends the caller's loop.
bool GivePendingItem(ScriptRun& run) {
    PendingItem* found = nullptr;
    // The search does not stop at a match, so the last fitting slot is served first. Testing for
    // -1 separately keeps free slots out whatever the current level is.
    for (PendingItem& p : gGame.pc.pendingItems)
        if (p.level == gGame.pc.level && p.level != -1 && p.x == run.x && p.y == run.y) found = &p;
    if (!found) return false;
    // Copied because the slot is emptied before the message needs the item number.
    const PendingItem p = *found;
    if (!ScriptItem(p.item)) {  // nothing that could ever be handed over
        *found = PendingItem{-1, -1, -1, -1, -1, -1};
        return true;
    }
    if (!GainItem(p.item, p.power, p.charges)) {
        DrawSmallText(kTextX, run.row, "<Your backpack is still too full!> ", kRed);
        run.row += 20;
        // The record stays for a later visit. Returning true here would make RunScript try the
        // same full backpack without end.
        return false;
    }
    *found = PendingItem{-1, -1, -1, -1, -1, -1};
    DrawSmallText(kTextX, run.row, "<Gained item: " + ItemName(p.item) + "!>", kRed);
    run.row += 20;
    return true;
}

void ExecuteScript(ScriptRun& run) {
    while (!run.stopped && run.line >= 0 && run.line < kScriptLines) {
        // Counts steps since the last menu or typed answer, so a script whose marks lead in a
        // circle without asking the player is ended instead of hanging the game.
        if (++run.sinceWait > kScriptLoopBudget) {
            ShowMessage(0, 0, "ERROR: the script runs in circles", "and has been stopped.");
            run.stopped = true;
            break;
        }
        Step(run);
        if (!run.stopped) ++run.line;
    }
}

void RunScript(int script, int x, int y) {
    if (script < 0 || script >= kScriptCount) return;
    ScriptRun run;
    run.script = script;
    run.x = x;
    run.y = y;
    // Has to come before the pending items, whose messages are placed by the row it sets.
    ClearScriptWindow(run);
    while (GivePendingItem(run)) {
    }
    ExecuteScript(run);
    // Runs after the script is finished, so the next scene does not start in the middle of a step.
    if (run.selectModule && scriptScenes.selectModule) scriptScenes.selectModule();
}
