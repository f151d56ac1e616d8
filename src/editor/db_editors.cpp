/*
 * Full-screen forms that edit the resident item, monster, quest, module and intro tables and the
 * zone names of the level in memory. Each editor draws its form with a local lambda, then loops:
 * poll, let the field helpers write clicked values straight into the record, redraw if something
 * was touched. The four table editors compare the record with a copy taken at the start of the
 * pass to learn whether it really changed, and that mark decides whether Done has to ask about
 * saving. The intro is written whenever its form closes, while zone names are only changed in
 * memory.
 */
#include "editor/db_editors.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "data/database.h"
#include "data/file_io.h"
#include "data/level.h"
#include "editor/editor_view.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"

namespace {

// Number of decimal digits needed to type values up to hi, used as the input length of a number
// bar. For 213 the loop goes 213, 21, 2 and gives 3; anything below 10 gives 1.
int Digits(int hi) {
    int d = 1;
    while (hi >= 10) hi /= 10, ++d;
    return d;
}

// A number bar: drawn, and typed into on a click. True when clicked.
bool NumberField(int x, int y, int cells, int lo, int hi, int16_t& v) {
    if (!Clicked(x, y, 2 * cells)) return false;
    v = static_cast<int16_t>(EditNumber(x, y, cells, Digits(hi), lo, hi, v));
    return true;
}

// The next of count named values, back to the first after the last (and
// from a value out of range).
int16_t NextNamed(int16_t v, int count) { return static_cast<int16_t>(v >= 0 && v + 1 < count ? v + 1 : 0); }

// A text bar: edited in place on a click. True when clicked.
template <size_t N>
bool TextField(int x, int y, int chars, int maxLen, int minLen, char (&buf)[N]) {
    if (!Clicked(x, y, chars)) return false;
    // The fixed array is edited as a string and copied back, so maxLen has to suit the array's
    // size N; the two are given separately by the caller.
    std::string s = FixedString(buf);
    EditText(x, y, maxLen, s, minLen, true);
    SetFixedString(buf, s);
    return true;
}

// Covers the whole back surface, so each draw starts from a clean form and nothing of the previous
// entry remains.
void FormBackground(const char* title, int tx, int ty) {
    BlitAll(Back(), 0, 0, sprites.slateScreen, false);
    DrawPanel(15, 12, 20, 20);
    DrawBigText(tx, ty, title, kBlack);
}

// The end of a table editor: the saved message only when the file was
// written; a failed write has been told by the writer, and the mark stays.
void SaveTable(bool (*save)(), const char* saved, bool& changed) {
    // Returning here leaves the changed mark set, so a later Done still asks about the edits that
    // did not reach the file.
    if (!save()) return;
    CopyShownToBack();
    ShowMessage(200, 200, saved, "");
    changed = false;
}

// Leaving with unsaved edits: Yes saves, No reloads the table from its file
// (when the file has vanished the table is kept, not rebuilt from defaults).
// False when the editor must stay open (a save failed).
bool LeaveTable(bool changed, bool (*save)(), bool (*load)(), const char* file) {
    // Without edits nothing is asked, written or reloaded.
    if (!changed) return true;
    CopyShownToBack();  // the question stands over the form it is about
    // The result of the save is the answer to "may the editor close": a failure gives false and
    // SaveOrLeave keeps the form open with the edits still in the table.
    if (AskYesNo(200, 200, "    Save Changes?")) return save();  // a failure was told: stay
    if (!FileExists(DataPath(file))) {
        CopyShownToBack();
        ShowMessage(200, 200, "File missing; edits kept:", file);
        return true;
    }
    load();
    return true;
}

// The buttons that step through a table's entries, on one row.
struct NavButton {
    // The step is added to the entry number, and a key of 0 means that the button has no keyboard
    // shortcut.
    int x, step, key;
    const char* text;
};
// The item and monster editors step by ten too; quests and modules are few.
constexpr NavButton kTenStepNav[] = {{50, -10, 0, "-10"}, {100, -1, 'P', "Prev"}, {150, 1, 'N', "Next"}, {200, 10, 0, "+10"}};
constexpr NavButton kPrevNextNav[] = {{50, -1, 'P', "Prev"}, {95, 1, 'N', "Next"}};

// Drawing and Navigate take the same button table and row, so a button is moved or added in one
// place; only y has to be passed alike to both.
template <size_t N>
void DrawNavigation(const NavButton (&buttons)[N], int y) {
    for (const NavButton& b : buttons) DrawStoneButton(b.x, y, 2, b.text);
}

// True when a button moved the entry number (kept within 0..count-1).
template <size_t N>
bool Navigate(const NavButton (&buttons)[N], int y, int& number, int count) {
    for (const NavButton& b : buttons)
        if (Clicked(b.x, y, 4, b.key)) {
            // The number is pulled back to the nearest end after the step: entry 5 with -10
            // becomes 0. The result is true even when the number stays where it was, which only
            // costs a redraw.
            number += b.step;
            if (number < 0) number = 0;
            if (number > count - 1) number = count - 1;
            return true;
        }
    return false;
}

// The entry number's bar: a click asks for the number to go to.
bool GoToNumber(int x, int y, int digits, int key, int& number, int count) {
    // Clickable over 4 characters, the width of the 2-cell bar that the forms draw there. The
    // limits given to EditNumber keep the entry a valid index of the table.
    if (!Clicked(x, y, 4, key)) return false;
    number = EditNumber(x, y, 2, digits, 0, count - 1, number);
    return true;
}

// A table editor's file and its Save and Done buttons.
struct TableFile {
    // What tells one table editor's closing steps from another's: the functions and file for
    // SaveTable and LeaveTable, the button positions shared by drawing and clicking, and up to two
    // keys for Done, where 0 stands for none.
    bool (*save)();
    bool (*load)();
    const char* file;
    const char* savedMessage;
    int saveX, doneX, y;
    int doneKey1, doneKey2;
};

void DrawSaveDone(const TableFile& t) {
    DrawStoneButton(t.saveX, t.y, 3, "Save");
    DrawStoneButton(t.doneX, t.y, 3, "Done");
}

// Save and Done: true when the editor closes; either button redraws.
bool SaveOrLeave(const TableFile& t, bool& changed, bool& redraw) {
    // Saving clears the changed mark when it succeeds, so a following Done closes without a
    // question. It runs even when nothing was edited, and the redraw removes its message from the
    // form.
    if (Clicked(t.saveX, t.y, 6)) SaveTable(t.save, t.savedMessage, changed), redraw = true;
    if (Clicked(t.doneX, t.y, 6, t.doneKey1, t.doneKey2)) {
        if (LeaveTable(changed, t.save, t.load, t.file)) return true;
        redraw = true;
    }
    return false;
}

// A click that leaves the record as it was (a cancelled chooser, Enter on
// the value shown) is no edit: only a real change sets the changed mark.
template <class T>
bool Differs(const T& before, const T& now) {
    // Compares raw bytes, which suits plain records without pointers. Bytes behind a string's
    // terminator and any padding count too, so the copy to compare with must be taken from the
    // record itself, as the editors do.
    return std::memcmp(&before, &now, sizeof now) != 0;
}

// Caption of the item's requirement and modifier by its type group.
int ItemGroup(int type) {
    // The result is the index into the kReq and kMod captions of ItemEditor: 1 for worn
    // protection, 2 for wands and energisers, 3 for weapons, and 0 for types without a caption. A
    // new group needs an entry in both lists.
    if (type == ItemType::Boots || type == ItemType::Gloves || type == ItemType::Helm ||
        type == ItemType::Armour || type == ItemType::Shield)
        return 1;
    if (type == ItemType::Wand || type == ItemType::Energiser) return 2;
    if (type == ItemType::Weapon1H || type == ItemType::Weapon2H) return 3;
    return 0;
}

// A count, so the valid picture numbers in the item form are 0 to 213.
constexpr int kEquipPics = 214;

}  // namespace

// Starts at item 0 with the lock on. While locked, items 0 to 160 can be looked at but not
// changed, and those above can be edited freely.
void ItemEditor() {
    static const TableFile kTable{SaveItems, LoadItems, kItemFile, "Item File Saved!", 300, 370, 400, 'D', kVkEscape};
    int n = 0;
    bool locked = true, changed = false;
    // These ranges are only shown as help; the Pic field accepts 0 to 213 whatever the item's
    // type.
    static const char* const kHints[13] = {
        "PIC NUMs - NOT ITEM NUMs!!!", "Gems    :  0-8",    "Rings   :  9-15",     "Potions :  16-24",
        "Amulets :  25-32",            "Boots   :  33-36",  "Gloves  :  37-40",    "Wands   :  130-134",
        "Helm    :  135-138",          "Weapons :  139-187", "Armour   :  188-204", "Shield  :  208-212",
        "Quest   :  64-124"};
    // The lambda holds n by reference and looks the entry up afresh, so after n has moved a plain
    // draw() shows the new entry.
    auto draw = [&]() {
        const ItemDef& it = gItems[n];
        FormBackground("Item Editor", 160, 48);
        DrawSmallText(50, 90, "Item Number:", kBlack);
        DrawLabelBar(150, 86, 2, std::to_string(n));
        DrawSmallText(50, 122, "Name:", kBlack);
        DrawLabelBar(100, 118, 10, FixedString(it.name));  // as wide as its edit field
        DrawSmallText(50, 144, "Type:", kBlack);
        DrawLabelBar(100, 140, 5, ItemTypeName(it.type));
        static const char* const kReq[4] = {"", "Strength", "Intellegence", "Combat + Strength"};
        static const char* const kMod[4] = {"", "Armour Class", "Spell damage", "Damage"};
        DrawSmallText(50, 166, "Req Stat :", kBlack);
        DrawLabelBar(130, 162, 2, std::to_string(it.req));
        DrawSmallText(200, 166, kReq[ItemGroup(it.type)], kBlack);
        DrawSmallText(50, 188, "Mod:", kBlack);
        DrawLabelBar(130, 186, 2, std::to_string(it.mod));
        DrawSmallText(200, 188, kMod[ItemGroup(it.type)], kBlack);
        DrawSmallText(300, 90, "Pic:", kBlack);
        DrawLabelBar(340, 86, 2, std::to_string(it.pic));
        DrawStoneButton(340, 60, 2, "-1");
        DrawStoneButton(390, 60, 2, "+1");
        DrawPic(Back(), 385, 90, sprites.equipPics, it.pic);
        // Far enough left that the longest line ends inside the screen.
        for (int k = 0; k < 13; ++k) DrawSmallText(466, 80 + 20 * k, kHints[k], kBlack);
        DrawSmallText(50, 350, "Lock :", kBlack);
        DrawLabelBar(90, 346, 1, locked ? "X" : "");
        if (n > 160) DrawSmallText(50, 250, "QUEST ITEM - FREE TO EDIT", kBlack);
        DrawNavigation(kTenStepNav, 400);
        DrawSaveDone(kTable);
        Flip();
    };
    draw();
    for (;;) {
        PollInput();
        ItemDef& it = gItems[n];
        // The copy is taken before any field is handled, as the field helpers write directly into
        // the table and leave no other trace of the old value.
        const ItemDef before = it;
        bool redraw = false;
        if (GoToNumber(150, 86, 3, 0, n, kItemCount)) redraw = true;
        // The lock keeps the game's own items (0..160) from a slip of the mouse.
        const bool editable = !locked || n > 160;
        // Two marks with different meanings: edited says that a field was clicked and the form
        // needs drawing again, changed says that the record now differs and has to be saved.
        bool edited = false;
        if (editable) {
            // The |= evaluates its right side every time, so each field gets its turn to test for
            // a click; with || an earlier click would stop the later ones from being asked.
            edited |= TextField(100, 118, 20, 30, 0, it.name);
            if (Clicked(100, 140, 10)) it.type = NextNamed(it.type, ItemType::Count), edited = true;
            edited |= NumberField(130, 162, 2, 0, 99, it.req);
            edited |= NumberField(130, 186, 2, 0, 99, it.mod);
            edited |= NumberField(340, 86, 2, 0, kEquipPics - 1, it.pic);
            // The small buttons stop at the ends instead of going round: -1 at picture 0 stays at
            // 0, and +1 at 213 stays at 213.
            if (Clicked(340, 60, 4)) it.pic = static_cast<int16_t>(it.pic > 0 ? it.pic - 1 : 0), edited = true;
            if (Clicked(390, 60, 4)) it.pic = static_cast<int16_t>(it.pic < kEquipPics - 1 ? it.pic + 1 : kEquipPics - 1), edited = true;
        }
        if (edited) redraw = true;
        if (Differs(before, it)) changed = true;
        if (Clicked(90, 346, 2)) locked = !locked, redraw = true;
        if (Navigate(kTenStepNav, 400, n, kItemCount)) redraw = true;
        if (SaveOrLeave(kTable, changed, redraw)) return;
        if (redraw) draw();
    }
}

// Shows the monster pictures in five pages, grouped by cell size, and returns the number of the
// one clicked. Done and Escape return current untouched, even an odd number with evenOnly set.
int MonsterPicPicker(int current, bool evenOnly) {
    struct Page {
        // The first picture number, how many follow, the cells in a row, and the cell size in
        // pixels. Drawing, framing and hit testing all compute positions from these.
        int first, count, perRow, w, h;
    };
    static const Page kPages[5] = {
        {0, 200, 20, 32, 32}, {200, 176, 20, 32, 32}, {384, 84, 10, 64, 32}, {468, 72, 20, 32, 64}, {540, 48, 10, 64, 64}};
    int page = 0;
    // The picture under the mouse on this page, or -1; hit boxes are a
    // little smaller than the pitch.
    auto hovered = [&]() {
        const Page& p = kPages[page];
        const int cx = display.cursorX, cy = display.cursorY;
        // Negative positions must go first: integer division rounds towards zero, so x = -5 would
        // otherwise land in column 0.
        if (cx < 0 || cy < 0) return -1;
        // On the third page (first 384, 10 per row, cells of 64 by 32) the cursor at 130, 40 is in
        // column 2, row 1, so k is 12 and the picture is 396.
        const int col = cx / p.w, row = cy / p.h, k = row * p.perRow + col;
        // The column test keeps a cursor right of the grid from being taken for the next row's
        // pictures, and the count test covers the empty end of the last row and everything below
        // it, the buttons included.
        if (col >= p.perRow || k >= p.count || cx % p.w > p.w - 3 || cy % p.h > p.h - 3) return -1;
        return p.first + k;
    };
    // What the last draw showed as hovered. The loop compares against it, so moving the mouse
    // inside one cell causes no redraw.
    int shownHover = -1;
    auto draw = [&]() {
        Surface& b = Back();
        BlitAll(b, 0, 0, sprites.slateScreen, false);
        const Page& p = kPages[page];
        for (int k = 0; k < p.count; ++k)
            DrawPic(b, p.w * (k % p.perRow), p.h * (k / p.perRow), sprites.monsterPics, p.first + k);
        // The current picture is framed when it is on this page.
        const int at = current - p.first;
        // With the current picture on another page, at is negative or past the count and no frame
        // is drawn.
        if (at >= 0 && at < p.count) {
            const int x = p.w * (at % p.perRow), y = p.h * (at / p.perRow);
            const int32_t yellow = RGB(255, 220, 0);
            for (const Rect& r : {Rect{x, y, p.w - 2, 2}, Rect{x, y + p.h - 4, p.w - 2, 2}, Rect{x, y, 2, p.h - 2},
                                  Rect{x + p.w - 4, y, 2, p.h - 2}})
                BlendRect(b, r, yellow, 100);
        }
        for (int k = 0; k < 5; ++k) DrawStoneButton(50 * (k + 1), 420, 2, "Pg" + std::to_string(k + 1));
        DrawStoneButton(370, 420, 3, "Done");
        shownHover = hovered();
        if (shownHover >= 0) DrawSmallText(450, 418, "Pic    : " + std::to_string(shownHover), kBlack);
        DrawSmallText(450, 432, "Chosen : " + std::to_string(current), kBlack);
        DrawSmallText(50, 450, "Done or Escape keeps the picture as it was.", kBlack);
        Flip();
    };
    draw();
    for (;;) {
        PollInput();
        for (int k = 0; k < 5; ++k)
            if (Clicked(50 * (k + 1), 420, 4, '1' + k)) page = k, draw();
        if (Clicked(370, 420, 6, kVkEscape)) return current;
        const int at = hovered();
        // The choice is made on the press, and the loop then waits for the release so that the
        // held button does not act on the form underneath. Moving away before letting go does not
        // change the choice.
        if (KeyDown(kVkLButton) && at >= 0) {
            while (KeyDown(kVkLButton)) PollInput();
            PlayClick();
            // Clearing the lowest bit rounds an odd number down to the even one before it: 397
            // becomes 396, and 396 stays.
            return evenOnly ? at & ~1 : at;
        }
        if (at != shownHover) draw();
    }
}

void MonsterEditor() {
    static const TableFile kTable{SaveMonsters, LoadMonsters, kMonsterFile, "Monster File Saved!", 300, 370, 400, kVkEscape, 0};
    int n = 0;
    bool changed = false;
    // One numeric field: caption position, bar position, allowed range and the member it edits.
    // Drawing and clicking both walk kNums, so a new row there is all that a further int16_t field
    // needs.
    struct Num {
        const char* caption;
        int cx, cy, bx, by, lo, hi;
        int16_t MonsterDef::*field;
    };
    static const Num kNums[] = {
        {"Armour:", 50, 166, 130, 162, 0, 99, &MonsterDef::armour},
        {"Combat:", 50, 188, 130, 186, 0, 50, &MonsterDef::combat},
        {"Hit Points:", 50, 210, 130, 206, 2, 250, &MonsterDef::hitPoints},
        {"+ to hit:", 50, 232, 130, 228, 0, 9, &MonsterDef::toHit},
        {"Acid", 250, 162, 320, 158, 0, 100, &MonsterDef::resistAcid},
        {"Cold:", 250, 186, 320, 182, 0, 100, &MonsterDef::resistCold},
        {"Elect:", 250, 206, 320, 202, 0, 100, &MonsterDef::resistElect},
        {"Fire:", 250, 228, 320, 224, 0, 100, &MonsterDef::resistFire},
        {"Damage:", 270, 260, 340, 256, 0, 99, &MonsterDef::damage},
        {"Awareness:", 250, 285, 350, 280, 0, 99, &MonsterDef::awareness},
    };
    // One yes/no field. The bar sits 5 pixels above the caption's y, in the drawing and in the
    // click test alike.
    struct Flag {
        const char* caption;
        int y;
        int32_t MonsterDef::*field;
    };
    static const Flag kFlags[] = {
        {"Open Doors?", 285, &MonsterDef::opensDoors},       {"Water Monst?", 305, &MonsterDef::waterMonster},
        {"Walk Thr Walls?", 325, &MonsterDef::walksThroughWalls}, {"Immune spell?", 345, &MonsterDef::immuneSpell},
        {"Immune Physical?", 365, &MonsterDef::immunePhysical},
    };
    auto draw = [&]() {
        const MonsterDef& m = gMonsters[n];
        FormBackground("Monster Editor", 160, 48);
        DrawSmallText(50, 90, "Monster Number:", kBlack);
        DrawLabelBar(150, 86, 2, std::to_string(n));
        DrawSmallText(300, 90, "Pic:", kBlack);
        DrawLabelBar(340, 86, 2, std::to_string(m.pic));
        DrawPic(Back(), 385, 90, sprites.monsterPics, m.pic);
        DrawSmallText(50, 122, "Name:", kBlack);
        DrawLabelBar(100, 118, 6, FixedString(m.name));
        DrawSmallText(50, 144, "Type:", kBlack);
        DrawLabelBar(100, 140, 5, MonsterTypeName(m.type));
        for (const Num& f : kNums) {
            DrawSmallText(f.cx, f.cy, f.caption, kBlack);
            DrawLabelBar(f.bx, f.by, 2, std::to_string(m.*f.field));
        }
        DrawSmallText(50, 260, "Attack Type:", kBlack);
        DrawLabelBar(150, 256, 5, AttackTypeName(m.attackType));
        for (const Flag& f : kFlags) {
            DrawSmallText(50, f.y, f.caption, kBlack);
            DrawLabelBar(150, f.y - 5, 2, m.*f.field ? "YES" : "NO");
        }
        DrawLabelBar(300, 322, 3, std::to_string(m.reserved1));
        if (n == kTinyMonster) DrawSmallText(250, 326, "TINY MONSTER!", kBlack);
        DrawNavigation(kTenStepNav, 400);
        DrawSaveDone(kTable);
        Flip();
    };
    draw();
    for (;;) {
        PollInput();
        MonsterDef& m = gMonsters[n];
        // The copy and the reference m both belong to the entry that was on screen when the pass
        // began, even if GoToNumber moves n right after; the later comparison is therefore between
        // two states of one monster.
        const MonsterDef before = m;
        bool redraw = false, edited = false;
        if (GoToNumber(150, 86, 3, 0, n, kMonsterCount)) redraw = true;
        // The chooser covered the form: it is drawn again whatever was chosen.
        if (Clicked(340, 86, 4)) m.pic = static_cast<int16_t>(MonsterPicPicker(m.pic, true)), edited = true;
        edited |= TextField(100, 118, 12, 15, 0, m.name);
        if (Clicked(100, 140, 10)) m.type = NextNamed(m.type, MonsterType::Count), edited = true;
        for (const Num& f : kNums) edited |= NumberField(f.bx, f.by, 2, f.lo, f.hi, m.*f.field);
        if (Clicked(150, 256, 10)) m.attackType = NextNamed(m.attackType, AttackType::Count), edited = true;
        // Any value other than 0 counts as YES and is turned into 0; from 0 it becomes 1.
        for (const Flag& f : kFlags)
            if (Clicked(150, f.y - 5, 4)) m.*f.field = m.*f.field ? 0 : 1, edited = true;
        edited |= NumberField(300, 322, 3, 0, 9999, m.reserved1);
        if (edited) redraw = true;
        if (Differs(before, m)) changed = true;
        if (Navigate(kTenStepNav, 400, n, kMonsterCount)) redraw = true;
        if (SaveOrLeave(kTable, changed, redraw)) return;
        if (redraw) draw();
    }
}

// Five lines of text per quest, each up to 56 characters, edited directly in gQuests. Erasing is
// the one edit here that asks first.
void QuestEditor() {
    static const TableFile kTable{SaveQuestTexts, LoadQuestTexts, kQuestFile, "Quest Text File Saved!", 200, 300, 420, 'D', kVkEscape};
    int n = 0;
    bool changed = false;
    auto draw = [&]() {
        FormBackground("QUEST DESCRIPTION EDITOR", 50, 30);
        DrawSmallText(50, 80, "Quest description ( first line is quest title )", kBlack);
        for (int i = 0; i < 5; ++i) DrawLabelBar(50, 100 + 22 * i, 18, FixedString(gQuests[n].line[i]));
        DrawNavigation(kPrevNextNav, 230);
        DrawLabelBar(140, 230, 2, std::to_string(n));
        DrawStoneButton(200, 230, 3, "Erase");
        DrawSaveDone(kTable);
        Flip();
    };
    draw();
    for (;;) {
        PollInput();
        bool redraw = false;
        const QuestText before = gQuests[n];
        for (int i = 0; i < 5; ++i)
            if (TextField(50, 100 + 22 * i, 36, 56, 0, gQuests[n].line[i])) redraw = true;
        // This has to come before the navigation: it reads gQuests[n] again, and once n had moved
        // it would compare two different quests and report a change that nobody made.
        if (Differs(before, gQuests[n])) changed = true;
        if (Navigate(kPrevNextNav, 230, n, kQuestCount)) redraw = true;
        if (GoToNumber(140, 230, 2, 'G', n, kQuestCount)) redraw = true;
        if (Clicked(200, 230, 6)) {
            CopyShownToBack();
            if (AskYesNo(200, 200, "Really erase this quest?")) {
                const QuestText erased{};
                // The comparison is made here against the empty record, before it is stored,
                // because the check above has already run and n may have moved since. Erasing a
                // quest that is already empty sets no mark.
                if (Differs(gQuests[n], erased)) changed = true;  // an erase is an edit like the others
                gQuests[n] = erased;
            }
            redraw = true;
        }
        if (SaveOrLeave(kTable, changed, redraw)) return;
        if (redraw) draw();
    }
}

void ModuleEditor() {
    static const TableFile kTable{SaveModules, LoadModules, kModuleFile, "Module File Saved!", 200, 300, 420, kVkEscape, 0};
    int n = 0;
    bool changed = false;
    auto draw = [&]() {
        const ModuleDef& m = gModules[n];
        FormBackground("DEFINE MODULES", 30, 30);
        DrawSmallText(50, 90, "Module Name:", kBlack);
        DrawLabelBar(200, 85, 9, FixedString(m.name));
        DrawSmallText(50, 120, "Valid Levels:            to ", kBlack);
        DrawLabelBar(150, 115, 2, std::to_string(m.minLevel));
        DrawLabelBar(220, 115, 2, std::to_string(m.maxLevel));
        DrawSmallText(50, 140, "Starting point: Map          at X=          Y=", kBlack);
        DrawLabelBar(180, 135, 2, std::to_string(m.startMap));
        DrawLabelBar(260, 135, 2, std::to_string(m.startX));
        DrawLabelBar(330, 135, 2, std::to_string(m.startY));
        DrawSmallText(50, 170, "Module description:", kBlack);
        for (int i = 0; i < 8; ++i) DrawLabelBar(50, 190 + 22 * i, 12, FixedString(m.description[i]));
        DrawNavigation(kPrevNextNav, 380);
        DrawLabelBar(140, 380, 2, std::to_string(n));
        DrawSaveDone(kTable);
        Flip();
    };
    draw();
    for (;;) {
        PollInput();
        ModuleDef& m = gModules[n];
        const ModuleDef before = m;
        bool redraw = false, edited = false;
        // The name is an edit like the others and sets the mark too.
        if (Clicked(200, 85, 18, 'G')) {
            std::string s = FixedString(m.name);
            EditText(200, 85, 25, s, 1, true);
            SetFixedString(m.name, s);
            edited = true;
        }
        edited |= NumberField(150, 115, 2, 1, 20, m.minLevel);
        edited |= NumberField(220, 115, 2, 1, 30, m.maxLevel);
        edited |= NumberField(180, 135, 2, 0, 999, m.startMap);
        edited |= NumberField(260, 135, 2, 0, 49, m.startX);
        edited |= NumberField(330, 135, 2, 0, 49, m.startY);
        for (int i = 0; i < 8; ++i) edited |= TextField(50, 190 + 22 * i, 24, 35, 1, m.description[i]);
        if (edited) redraw = true;
        if (Differs(before, m)) changed = true;
        if (Navigate(kPrevNextNav, 380, n, kModuleCount)) redraw = true;
        if (GoToNumber(140, 380, 2, 0, n, kModuleCount)) redraw = true;
        if (SaveOrLeave(kTable, changed, redraw)) return;
        if (redraw) draw();
    }
}

// Edits gIntro directly and keeps no changed mark: Done and Escape both save, so there is no way
// out that drops the edits.
void IntroEditor() {
    struct Page {
        int first, lines, maxLen;
    };
    // First line, number of lines and longest line of each page. The pages follow one another
    // without a gap in gIntro.text (13 + 11 + 13 + 11), 48 lines in all.
    static const Page kPages[4] = {{0, 13, 34}, {13, 11, 37}, {24, 13, 34}, {37, 11, 37}};
    int page = 0;
    auto draw = [&]() {
        FormBackground("DEFINE GAME INTRO", 50, 30);
        DrawSmallText(50, 100, "Start game on map            at X=           Y=", kBlack);
        DrawLabelBar(170, 95, 2, std::to_string(gIntro.startMap));
        DrawLabelBar(260, 95, 2, std::to_string(gIntro.startX));
        DrawLabelBar(340, 95, 2, std::to_string(gIntro.startY));
        DrawSmallText(50, 130, "Intro Text page = ", kBlack);
        DrawSmallText(160, 130, std::to_string(page + 1), kBlack);
        DrawStoneButton(190, 125, 2, "Next");
        const Page& p = kPages[page];
        for (int i = 0; i < p.lines; ++i) DrawLabelBar(50, 150 + 20 * i, 12, FixedString(gIntro.text[p.first + i]));
        DrawStoneButton(300, 420, 3, "Done");
        Flip();
    };
    draw();
    for (;;) {
        PollInput();
        bool redraw = NumberField(170, 95, 2, 0, 62, gIntro.startMap);
        redraw |= NumberField(260, 95, 2, 0, 49, gIntro.startX);
        redraw |= NumberField(340, 95, 2, 0, 49, gIntro.startY);
        // The page is turned before p is taken below, so the line clicks and length limits already
        // belong to the page drawn next. After the fourth page, (3 + 1) % 4 leads back to the
        // first.
        if (Clicked(190, 125, 4)) page = (page + 1) % 4, redraw = true;
        const Page& p = kPages[page];
        for (int i = 0; i < p.lines; ++i) redraw |= TextField(50, 150 + 20 * i, 24, p.maxLen, 0, gIntro.text[p.first + i]);
        if (Clicked(300, 420, 6, kVkEscape)) {
            SaveGameIntro();  // always written; a failure is told by the writer
            return;
        }
        if (redraw) draw();
    }
}

// Writes the names into gLevel and nothing else; they last only if the level itself is saved
// afterwards. Rows are 35 pixels apart, with the zone's tile 5 pixels above its name bar: zone 2
// has them at 170 and 175.
void ZoneNamesEditor() {
    auto draw = [&]() {
        FormBackground("DEFINE ZONE NAMES", 50, 30);
        DrawSmallText(80, 80, "Zone:          Name:", kBlack);
        for (int z = 0; z < kZoneCount; ++z) {
            DrawMapTile(Back(), 80, 100 + 35 * z, kZoneTile + z);
            DrawLabelBar(140, 105 + 35 * z, 9, FixedString(gLevel.zoneNames[z]));
        }
        DrawStoneButton(300, 420, 3, "Done");
        Flip();
    };
    draw();
    for (;;) {
        PollInput();
        bool redraw = false;
        for (int z = 0; z < kZoneCount; ++z) redraw |= TextField(140, 105 + 35 * z, 18, 25, 0, gLevel.zoneNames[z]);
        if (Clicked(300, 420, 6, 'D', kVkEscape)) return;
        if (redraw) draw();
    }
}
