/*
 * Runs the player's side of magic: its functions draw their own screens, read keys in their own
 * loops and change the game state once a choice is confirmed. Inventory use enters through
 * UseMagicItem, which sends the shrinking device and the flute to their handlers and everything
 * else to CastScroll, then frees the entry if the scroll reports itself used up. The wand goes
 * from UseWand through TargetWand to CastWand, with the mana spent after the cast and the charge
 * taken when TargetWand returns 1. View cells (i, j) become map cells by adding ViewOrigin, so an
 * origin read before a cursor loop has to stay valid until the spell lands.
 */
#include "game/spells.h"

#include <algorithm>
#include <string>

#include "data/database.h"
#include "data/file_io.h"
#include "data/game_state.h"
#include "data/level.h"
#include "data/map_tiles.h"
#include "events/event.h"
#include "game/fight.h"
#include "game/travel.h"
#include "game/view.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "rules/combat.h"
#include "rules/items.h"
#include "rules/magic.h"

namespace {

constexpr int kTextX = 465;
constexpr int kTeleportFlash = 842;

Character& Pc() { return gGame.pc; }

// Copies the shown picture to the back buffer first, so that the box stands over what the player
// is looking at and not over a half-drawn or older picture.
void Message(const std::string& line1, const std::string& line2 = "") {
    CopyShownToBack();
    ShowMessage(200, 180, line1, line2);
}

// A spell that worked says so on the panel, as a blow does, through the
// combat pause: no box to close.
void Notice(const std::string& line1, const std::string& line2 = "") {
    ComposeGameScreen({.emptyScroll = true});
    DrawSmallText(kTextX, 120, line1, kBlack);
    if (!line2.empty()) DrawSmallText(kTextX, 135, line2, kBlack);
    Flip();
    CombatPause();
}

// Stops at zero: a cost of 10 with 7 mana leaves 0, not -3. It does not refuse the spell, so the
// check that there is enough mana has to come before it.
void SpendMana(int cost) { Pc().mana = static_cast<int16_t>(std::max(0, Pc().mana - cost)); }

int ScreenX(int i) { return kViewLeft + kViewCellSize * i; }
int ScreenY(int j) { return kViewTop + kViewCellSize * j; }

// A tile drawn over the cell that stays when more are drawn after it.
void ShowTileNow(int i, int j, int tile) {
    ViewTile(ScreenX(i), ScreenY(j), tile, true);
    Flip();
    CopyShownToBack();
}

// Outside the map the zone is 0, which keeps the coordinates from indexing past the zone layer.
int16_t ZoneHere() {
    const Character& pc = Pc();
    return InMap(pc.x, pc.y) ? gLevel.zoneLayer[pc.x][pc.y] : 0;
}

// Arrow keys move a view cell within the window; true when it moved.
bool MoveInView(int& i, int& j) {
    // The old cell is kept to compare at the end, so a press against the window's edge gives false
    // and causes no redraw. Left and right read in the same pass cancel out: from 5, i goes to 4
    // and back to 5.
    const int oi = i, oj = j;
    if (KeyPressed(kVkLeft)) i = std::max(0, i - 1);
    if (KeyPressed(kVkRight)) i = std::min(kViewCells - 1, i + 1);
    if (KeyPressed(kVkUp)) j = std::max(0, j - 1);
    if (KeyPressed(kVkDown)) j = std::min(kViewCells - 1, j + 1);
    return i != oi || j != oj;
}

void DrawLines(int y, int step, std::initializer_list<const char*> lines) {
    for (const char* l : lines) {
        DrawSmallText(kTextX, y, l, kBlack);
        y += step;
    }
}

// ---- Scrolls ------------------------------------------------------------------

void DrawTeleportCursor(int i, int j) {
    ComposeGameScreen({.emptyScroll = true});
    ViewTile(ScreenX(i), ScreenY(j), MapTile::Cursor, true);
    DrawSmallText(kTextX, 120, "Casting Teleport:", kBlack);
    DrawLines(150, 15, {"Use cursor keys to ", "select targeted area."});
    DrawLines(195, 15, {"(A)ctivate Teleport", "(C)ancel"});
    Flip();
}

// Writes the two flags only when the scroll is spent; on a refusal they keep the caller's values.
void CastRecall(bool& usedUp, bool& closeInventory) {
    Character& pc = Pc();
    if (pc.mana < kScrollMana) {
        Message("Not enough mana points!");
        return;
    }
    // The destination is worked out before anything is paid. A destination whose level is missing
    // costs nothing, while no destination at all still costs the mana and the scroll.
    const auto dest = RecallDestination(pc.level, ZoneHere(), false);
    // A world without the level would move the character within this one.
    if (dest && !LevelExists(dest->map)) {
        Message("The scroll's magic finds", "no way home.");
        return;
    }
    PlaySoundEffect("sound/Elect.WAV");
    SpendMana(kScrollMana);
    usedUp = closeInventory = true;
    if (!dest) {
        Notice("The scroll's magic fades:", "it finds no way from here.");
        return;
    }
    TeleportTo(dest->map, dest->x, dest->y, false);
    Notice("The scroll's magic carries", "you away.");
}

void CastHeroism(bool& usedUp, bool& closeInventory) {
    if (Pc().mana < kScrollMana) {
        Message("Not enough mana points!");
        return;
    }
    PlaySoundEffect("sound/Elect.WAV");
    SpendMana(kScrollMana);
    ScrollHeroism();
    usedUp = closeInventory = true;
    Notice("Valour fills you:", "you feel heroic!");
}

// ---- The shrinking device and the flute -----------------------------------------

constexpr int kBoardX = 100, kBoardY = 60, kNodeX = 140, kNodeY = 100, kNodeStep = 20;

// Draws the whole puzzle into the back buffer without showing it; the caller has to flip. The
// answer may be null, and then no line is drawn for it.
void DrawInitiation(const Initiation& s, int col, int row, const char* answer) {
    ComposeGameScreen({.emptyScroll = true});
    BlitAll(Back(), 5, 5, sprites.bigScroll, true);
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b) {
            // The outer ring of the 10 by 10 board gets picture 37 and the inside 43: 36 frame
            // cells around 64 inner ones.
            const bool frame = a == 0 || b == 0 || a == 9 || b == 9;
            DrawPic(Back(), kBoardX + 20 * a, kBoardY + 20 * b, sprites.framePics, frame ? 37 : 43);
        }
    // The grid is dark green and the small font has no light colour: the
    // numbers stand in black on a piece of white bar each.
    auto label = [](int x, int y, int n) {
        DrawPic(Back(), x, y, sprites.framePics, 1, true);
        DrawSmallText(x + 7, y + 6, std::to_string(n), kBlack);
    };
    for (int c = 0; c < 4; ++c) label(kNodeX + kNodeStep * c, kNodeY - kNodeStep, c + 1);
    for (int r = 0; r < 3; ++r) label(kNodeX - kNodeStep, kNodeY + kNodeStep * r, r + 1);
    // A node's picture is 70 plus its setting, so setting 3 shows picture 73. Node (2, 1) lands at
    // x 140 + 40 = 180, y 100 + 20 = 120; InitiationPuzzle tests clicks with the same constants.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            DrawPic(Back(), kNodeX + kNodeStep * c, kNodeY + kNodeStep * r, sprites.framePics, 70 + s.node[c][r]);
    // Drawn after the nodes, or the selected node's own picture would cover the marker.
    DrawPic(Back(), kNodeX + kNodeStep * col, kNodeY + kNodeStep * row, sprites.framePics, 80);
    // The sequence on white bars under the grid, not over its nodes.
    DrawLabelBar(kBoardX, kBoardY + 208, 7, "Initiation sequence :");
    DrawLabelBar(kBoardX + 145, kBoardY + 208, 6, "2:1  1:3  3:1  4:2");
    DrawSmallText(80, 350, "Use arrow keys to select node and ENTER to", kBlack);
    DrawSmallText(80, 360, "alter node setting. Alternatively click on", kBlack);
    DrawSmallText(80, 370, "nodes with mouse to alter their settings.", kBlack);
    DrawSmallText(80, 385, "Each node counts 0 to 6. When every node is", kBlack);
    DrawSmallText(80, 395, "set right, the device wakes.", kBlack);
    if (answer) DrawSmallText(80, 336, answer, kBlack);
    // The position has to match the Clicked call in InitiationPuzzle, which reads this button.
    DrawStoneButton(170, 310, 3, "Quit");
}

// Until the initiation flag is set, each use opens the puzzle. A solved puzzle changes the size
// itself, so this returns at once; going on would undo the change.
void UseShrinkingDevice() {
    if (GetFlag(kInitiatedFlag) == 0) {
        InitiationPuzzle();
        return;
    }
    // Any nonzero value counts as small and goes to 0; 0 goes to 1.
    Pc().tiny = Pc().tiny ? 0 : 1;
}

void PlayFlute() {
    if (audio.tuneOpen) StopTune();
    PlayTune("Music/Ostrel-tune" + std::to_string(kFluteTune));
    // Read after PlayTune, so the tune is marked as playing only if one is open.
    audio.tunePlaying = audio.tuneOpen;
    const Character& pc = Pc();
    if (!FluteHeardAt(pc.x, pc.y)) {
        // The inventory stays open: the line stands below the figure.
        CopyShownToBack();
        DrawLabelBar(20, 420, 14, "You play a tune on the flute.");
        Flip();
        CombatPause();
        return;
    }
    LastingFavour();
    Message("The goddess hears your tune!", "You are forever favoured!");
}

}  // namespace

// ---- Wands --------------------------------------------------------------------

void UseWand() {
    const int entry = SlotEntry(EquipSlot::Wand);
    ItemInstance* wand = EntryAt(entry);
    if (!wand) return;
    const WandSpell* w = FindWandSpell(wand->item);
    if (!w) {
        Message("This wand holds no spell", "you can cast.");
        return;
    }
    if (wand->charges <= 0) {
        Message("    No charges left!");
        return;
    }
    // TargetWand does not look at the mana, so the check has to stand here, before the cursor
    // appears.
    if (Pc().mana < w->mana) {
        Message("Not enough mana points!");
        return;
    }
    // A cancelled cursor returns 0 and leaves the charge on the wand.
    if (TargetWand(*w)) --wand->charges;
}

namespace {

void DrawWandCursor(const WandSpell& w, int i, int j, const char* note) {
    ComposeGameScreen({.emptyScroll = true});
    if (w.area) {
        CornerMarker corners[4];
        const int n = CornerMarkers(i, j, corners);
        for (int k = 0; k < n; ++k) ViewTile(ScreenX(corners[k].cell.i), ScreenY(corners[k].cell.j), corners[k].tile, true);
    } else {
        ViewTile(ScreenX(i), ScreenY(j), MapTile::Cursor, true);
    }
    DrawSmallText(kTextX, 120, w.title, kBlack);
    // The four lines stand at 150, 165, 180 and 195, which leaves 225 free for the note.
    DrawLines(150, 15, {"Use arrow keys OR", "(N)ext target", "(A)ctivate Wand", "(C)ancel"});
    if (note) DrawSmallText(kTextX, 225, note, kBlack);
    Flip();
}

std::string MonsterName(int number) {
    const MonsterDef* def = FindMonster(number);
    // A number with no definition still gets a word, so the report's sentence stays whole.
    return def ? FixedString(def->name) : "monster";
}

// What the spell did, on the panel as a blow's report, over the last
// picture of the spell: the view is composed again with the tiles and the
// splats on it, so the panel's cursor lines are gone. A spell that found
// nothing says so, or the player is left wondering whether it went off.
void ShowWandReport(const WandSpell& w, const ViewCell* cells, const CellHit* hits, int n) {
    const ViewPoint o = ViewOrigin();
    ComposeGameScreen({.emptyScroll = true});
    for (int k = 0; k < n; ++k) {
        ViewTile(ScreenX(cells[k].i), ScreenY(cells[k].j), w.tile, true);
        if (hits[k].killed) DrawSplatAt(o.x + cells[k].i, o.y + cells[k].j);
    }
    int y = 120;
    constexpr int kLastLine = 270;
    // A report takes 35 pixels, so they start at 120, 155, 190, 225 and 260; the next, at 295, is
    // past the limit. Five fit, and further hits are left off the panel though they have taken
    // effect.
    for (int k = 0; k < n && y <= kLastLine; ++k) {
        const CellHit& h = hits[k];
        if (h.monster) {
            const std::string name = MonsterName(h.monsterNumber);
            DrawSmallText(kTextX, y, "You hit the " + name, kBlack);
            const std::string result = h.killed ? name + " slain!" : "for " + DamagePoints(h.monsterDamage) + " of damage!";
            DrawSmallText(kTextX, y + 15, result, kBlack);
            y += 35;
        }
        // The limit is tested again because a monster's report for the same cell may just have
        // moved y down.
        if (h.character && y <= kLastLine) {
            DrawSmallText(kTextX, y, "The spell hits you", kBlack);
            DrawSmallText(kTextX, y + 15, "for " + DamagePoints(h.characterDamage) + " of damage!", kBlack);
            y += 35;
        }
    }
    // A hit on an event counts as a strike though it has no line of its own, so the panel does not
    // claim that nothing was struck. With no cells at all, any_of gives false and the line is
    // shown.
    const bool struck = std::any_of(hits, hits + n, [](const CellHit& h) { return h.monster || h.character || h.event; });
    if (!struck) DrawSmallText(kTextX, 120, "The spell strikes nothing.", kBlack);
    Flip();
}

}  // namespace

int TargetWand(const WandSpell& w) {
    // The sight of this very screen, not of whatever was drawn last.
    ComposeGameScreen({.emptyScroll = true});
    const ViewPoint o = ViewOrigin();
    ViewCell targets[kMaxWandTargets];
    const int n = WandTargets(o.x, o.y, InSight, targets);
    int k = 0;
    // The character's map cell in view coordinates: at x 50 with the origin at 44, ownI is 6.
    const int ownI = Pc().x - o.x, ownJ = Pc().y - o.y;
    int i = n ? targets[0].i : ownI, j = n ? targets[0].j : ownJ;
    const char* note = nullptr;
    bool redraw = true;
    for (;;) {
        if (redraw) DrawWandCursor(w, i, j, note);
        PollInput();
        redraw = MoveInView(i, j);
        // The test for more than one target also keeps the remainder from dividing by zero. With
        // three targets k runs 0, 1, 2, 0. Arrow keys leave k alone, so N goes on from the last
        // target chosen, not from the cursor.
        if (n > 1 && KeyPressed('N')) {
            k = (k + 1) % n;
            i = targets[k].i, j = targets[k].j;
            redraw = true;
        }
        // The note goes when the cursor next moves. It is set further down, after this line, so it
        // survives the pass that first draws it.
        if (redraw) note = nullptr;
        if (KeyPressed('A')) {
            // The cursor starts on the character when nothing is in sight;
            // a spell there would strike the caster.
            if (i == ownI && j == ownJ) {
                note = "Not at yourself!";
                redraw = true;
                continue;
            }
            CastWand(w, i, j);
            SpendMana(w.mana);
            return 1;
        }
        if (KeyPressed('C') || KeyPressed(kVkEscape)) return 0;
    }
}

void CastWand(const WandSpell& w, int i, int j) {
    const ViewPoint o = ViewOrigin();
    PlaySoundEffect(w.sound);
    // The two arrays run in step: hits[k] is the result for cells[k], and ShowWandReport relies on
    // that. WandArea must not give more than nine cells.
    ViewCell cells[9];
    CellHit hits[9];
    const int n = WandArea(w, i, j, cells);
    // The picture stays on every cell until the pause is over.
    CopyShownToBack();
    for (int k = 0; k < n; ++k) {
        ShowTileNow(cells[k].i, cells[k].j, w.tile);
        hits[k] = WandHitCell(w, o.x + cells[k].i, o.y + cells[k].j);
        // The splat is copied to the back buffer as ShowTileNow does with the tile, so it is still
        // there when the next cell is drawn.
        if (hits[k].killed) {
            DrawSplatAt(o.x + cells[k].i, o.y + cells[k].j);
            Flip();
            CopyShownToBack();
        }
    }
    // Needs the finished hits, as it composes the screen afresh and draws the tiles and splats
    // again from them.
    ShowWandReport(w, cells, hits, n);
    CombatPause();
}

// ---- Scrolls ------------------------------------------------------------------

int TargetTeleport() {
    Character& pc = Pc();
    const ViewPoint o = ViewOrigin();
    // The mana is not tested in this function; CastScroll does that before calling it.
    int i = 5, j = 5;
    bool redraw = true;
    for (;;) {
        if (redraw) DrawTeleportCursor(i, j);
        PollInput();
        redraw = MoveInView(i, j);
        // On a cell that is not allowed, A does nothing and the loop goes on with the cursor where
        // it is.
        if (KeyPressed('A') && TeleportCellAllowed(o.x + i, o.y + j, InSight(i, j))) {
            // The flash belongs to the old view, so it is shown before TeleportTo changes the
            // character's place.
            ShowTileNow(i, j, kTeleportFlash);
            CombatPause();
            TeleportTo(pc.level, o.x + i, o.y + j, false);
            PlaySoundEffect("sound/Elect.WAV");
            SpendMana(kTeleportMana);
            return 1;
        }
        // Escape cancels as on the wand cursor: nothing spent, the scroll kept.
        if (KeyPressed('C') || KeyPressed(kVkEscape)) return 0;
    }
}

// One scroll does both jobs, chosen by beacon[0]: -1 means no beacon is set, any other value is
// its level, with x and y behind it. Setting one returns 0, so the scroll stays for the way back;
// only the return trip gives 1. Both cost kScrollMana.
int UseBeacon() {
    Character& pc = Pc();
    if (EventAt(pc.x, pc.y)) {
        Message("Mysterious energies prevent", "you setting a beacon here!");
        return 0;
    }
    if (pc.mana < kScrollMana) {
        Message("  Not enough mana pts!");
        return 0;
    }
    const bool set = pc.beacon[0] != -1;
    // A beacon on a level the world no longer has is lost, not followed.
    if (set && !LevelExists(pc.beacon[0])) {
        pc.beacon[0] = -1;
        Message("The beacon has faded", "beyond reach.");
        return 0;
    }
    SpendMana(kScrollMana);
    PlaySoundEffect("sound/Elect.WAV");
    if (!set) {
        pc.beacon[0] = pc.level;
        pc.beacon[1] = pc.x;
        pc.beacon[2] = pc.y;
        Notice("A beacon glows here now.", "Read the scroll to return.");
        return 0;
    }
    // Read out before beacon[0] is cleared, or the teleport would ask for level -1.
    const int16_t level = pc.beacon[0], x = pc.beacon[1], y = pc.beacon[2];
    pc.beacon[0] = -1;
    TeleportTo(level, x, y, false);
    Notice("The beacon draws you back.");
    return 1;
}

// Clears usedUp itself but only ever sets closeInventory, so the caller has to give that one a
// starting value.
void CastScroll(int entry, bool& usedUp, bool& closeInventory) {
    usedUp = false;
    const ItemInstance* inst = EntryAt(entry);
    const ItemDef* def = EntryDef(entry);
    if (!inst || !def) return;
    if (def->req > Pc().stats[Stat::Intellect]) return;  // the panel shows the requirement in red
    switch (inst->item) {
        case MagicItem::Teleport:
            if (Pc().mana < kTeleportMana) {
                Message("Not enough mana points!");
                return;
            }
            if (TargetTeleport()) usedUp = closeInventory = true;
            return;
        case MagicItem::Beacon:
            // The inventory closes whatever the beacon did, while the scroll is used up only by
            // the return trip.
            usedUp = UseBeacon() != 0;
            closeInventory = true;
            return;
        case MagicItem::Recall: CastRecall(usedUp, closeInventory); return;
        case MagicItem::Heroism: CastHeroism(usedUp, closeInventory); return;
        default: return;  // a scroll with no spell of its own
    }
}

// ---- Devices ------------------------------------------------------------------

void InitiationPuzzle() {
    // Every node starts at 0 on each call; settings from an abandoned attempt are not kept.
    Initiation s{};
    int col = 0, row = 0;
    const char* answer = nullptr;
    for (;;) {
        DrawInitiation(s, col, row, answer);
        Flip();
        PollInput();
        bool changed = false;
        if (KeyPressed(kVkLeft)) col = std::max(0, col - 1);
        if (KeyPressed(kVkRight)) col = std::min(3, col + 1);
        if (KeyPressed(kVkUp)) row = std::max(0, row - 1);
        if (KeyPressed(kVkDown)) row = std::min(2, row + 1);
        if (KeyPressed(kVkReturn)) {
            AdvanceNode(s, col, row);
            changed = true;
        }
        // A click both selects the node and advances it, where the keyboard needs the arrows and
        // then ENTER.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r)
                if (AreaClicked(kNodeX + kNodeStep * c, kNodeY + kNodeStep * r, kNodeStep, kNodeStep, 0, 0, kVkLButton,
                                0)) {
                    col = c, row = r;
                    AdvanceNode(s, c, r);
                    changed = true;
                }
        // Every change is answered: the device stays silent until it is right.
        if (changed) answer = "The device is silent: not yet right.";
        // The solved board is drawn and held for a moment before the size changes, so the player
        // sees the last setting that made it right.
        if (changed && InitiationSolved(s)) {
            DrawInitiation(s, col, row, "The device wakes!");
            Flip();
            Delay(500);
            Character& pc = Pc();
            pc.tiny = pc.tiny ? 0 : 1;
            // From now on UseShrinkingDevice changes the size directly, without the puzzle.
            SetFlag(kInitiatedFlag, 1);
            Message("Energy flows over you.", pc.tiny ? "You have been compacted!" : "You have been enlarged!");
            return;
        }
        // Quitting leaves the flag at 0, so the next use opens the puzzle again.
        if (Clicked(170, 310, 6, 'Q', kVkEscape)) return;
    }
}

int UseMagicItem(int entry, bool& closeInventory) {
    const ItemInstance* inst = EntryAt(entry);
    if (!inst) return 0;
    if (inst->item == MagicItem::ShrinkingDevice) {
        UseShrinkingDevice();
        closeInventory = true;
        return 0;
    }
    if (inst->item == MagicItem::Flute) {
        PlayFlute();
        return 0;
    }
    // Any other item is tried as a scroll; one without a spell leaves usedUp false and stays in
    // its entry.
    bool usedUp = false;
    CastScroll(entry, usedUp, closeInventory);
    if (!usedUp) return 0;
    // Freed only after the spell has finished, since CastScroll reads the item through this entry.
    FreeEntry(entry);
    return 1;
}
