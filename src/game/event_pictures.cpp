/*
 * Picks the picture of a map cell from its event and the current game flags, in two lookups whose
 * results DrawCellPicture puts on the view. The lookups are not pure: they store default door and
 * chest states, advance the beam puzzle, apply success flags, and let a raised toggle wall kill a
 * monster. Calling one more often, or for cells that are not being drawn, can therefore change the
 * game. An empty CellPicture means that the event adds nothing to the cell.
 */
#include "game/event_pictures.h"

#include <initializer_list>

#include "data/database.h"
#include "data/game_state.h"
#include "data/level.h"
#include "data/map_tiles.h"
#include "events/event.h"
#include "game/view_geometry.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "rules/combat.h"
#include "rules/occupancy.h"

namespace {

constexpr int kSecretDoorMark = 834;

CellPicture Tiled(int pic) { return CellPicture{CellPicture::kTile, static_cast<int16_t>(pic)}; }
CellPicture Figured(int pic) { return CellPicture{CellPicture::kFigure, static_cast<int16_t>(pic)}; }

// The cell below is y + 1. Door pictures use this to choose the variant that joins a wall
// underneath.
bool WallBelow(int x, int y) {
    const int16_t a = AccessAt(x, y + 1);
    return a == Access::Blocked || a == Access::Wall;
}


// A toggle wall rising on a monster kills it.
void CrushMonster(int x, int y, int sx, int sy) {
    // Reached whenever a raised toggle wall is looked up, so it leaves at once unless a monster
    // stands there.
    OccupancyCell* cell = OccupancyAt(x, y);
    if (!cell || cell->kind != Occupant::Monster) return;
    const Event* npc = EventAt(cell->eventX, cell->eventY);
    // The occupancy cell names the event the monster came from. If that is no longer an Npc, there
    // is nobody to kill and the cell is just freed.
    if (!npc || npc->type != EventType::Npc) {
        cell->kind = Occupant::Free;
        return;
    }
    KillMonster(npc->npc, x, y);
    // Drawn straight to the front surface, so the splat is visible during the 400 ms pause, before
    // the rest of the frame is shown.
    DrawMapTile(Front(), sx, sy, MapTile::Splat, true);
    PresentIfChanged();
    PlaySoundEffect("sound/MonsterDie.WAV");
    Delay(400);
    PlaySoundEffect("sound/Splat.WAV");
}

// All five flags must hold their wanted values. One mismatch hides the beam, and BeamPictureOf
// then leaves the puzzle flags alone.
bool BeamOn(const BeamWords& b) {
    for (int k = 0; k < 5; ++k)
        if (GetFlag(b.onFlag[k]) != b.onValue[k]) return false;
    return true;
}

// Gem values fall into six columns of the colour table.
int GemClass(int g) {
    // The class is a row or column index in BeamPicture's table: gem 8 gives 2, gem 7 gives 3, and
    // 6 or anything above 8 gives 5.
    if (g < 1) return 0;
    if (g == 1) return 1;
    if (g == 2 || g == 3 || g == 8) return 2;
    if (g == 4 || g == 7) return 3;
    if (g == 5) return 4;
    return 5;
}

// Judges the first gem only; the second affects the picture but not this test.
bool BeamCorrect(int colour, int g1) {
    switch (colour) {
        case 0: return g1 == 0 || g1 == 5;
        case 1: return g1 == 4 || g1 == 7;
        case 2: return g1 == 2 || g1 == 3 || g1 == 5;
        case 3: return g1 == 1;
        default: return false;
    }
}

CellPicture BeamPictureOf(const Event& ev) {
    const BeamWords& b = ev.beam;
    if (!BeamOn(b)) return {};
    const int g1 = GetFlag(b.gemPlacedFlag);
    const int p = BeamPicture(b.orientation, g1, GetFlag(b.gemPlace2Flag));
    // Colour 6 is the ordered puzzle. Its progress lives in one flag shared by such beams, and
    // success is applied at step 6. Other colours are judged on their own gem.
    if (b.correctColour == 6) {
        const int s = BeamOrderStep(GetFlag(kBeamOrderFlag), p);
        SetFlag(kBeamOrderFlag, static_cast<int16_t>(s));
        if (s == 6) ApplyFlagOp(b.successFlag, b.successOp, b.successValue);
    } else if (BeamCorrect(b.correctColour, g1)) {
        ApplyFlagOp(b.successFlag, b.successOp, b.successValue);
    }
    return Tiled(p);
}

int DoorStatus(const Event& ev) {
    int s = GetFlag(ev.door.statusFlag);
    // 0 means the door has no state yet. The default is written to the flag so that other readers
    // of it see the same state.
    if (s == 0) {
        s = ev.door.defaultStatus;
        SetFlag(ev.door.statusFlag, static_cast<int16_t>(s));
    }
    return s;
}

}  // namespace

int16_t TopLayerPicture(int x, int y) {
    const int16_t top = gLevel.topLayer[x][y];
    // Returns early when the picture is already its own "taken" form or the cell has no event,
    // which avoids the event lookup.
    if (top == MapTile::TakenPicture(top) || gLevel.eventGrid[x][y] == 0) return top;
    // Items lying on the floor are pictured by the top layer: a shovel in
    // a heap, a basket of goods. Once all is taken the picture follows.
    const Event* ev = EventAt(x, y);
    if (!ev || (ev->type != EventType::Item && ev->type != EventType::Items)) return top;
    return LootAllTaken(*ev) ? MapTile::TakenPicture(top) : top;
}

// The result is base picture plus weight plus wall variant: status 2, strength 25 and a wall below
// give 82 + 6 + 1 = 89.
int DoorPicture(int status, int reqStrength, bool wallBelow) {
    int pic;
    if (status == 1) pic = 80;
    else if (status == 2) pic = 82;
    else if (status >= 3 && status <= 5) pic = 84;
    else return 0;  // no picture for "N/A" or a stray status
    // Heavier doors look heavier; 31 counts with the middle range.
    if (reqStrength >= 21 && reqStrength <= 31) pic += 6;
    else if (reqStrength >= 32) pic += 12;
    if (wallBelow) ++pic;
    return pic;
}

// Picture 0 means the standard door, 80 open and 84 closed. 90 and 96 are the closed heavier doors
// of DoorPicture, and 4 less is their open form. Other numbers have no open form, so the picture
// disappears (0) when the door opens.
int SimpleDoorPicture(int open, int pic, bool wallBelow) {
    if (pic == 0) return (open ? 80 : 84) + (wallBelow ? 1 : 0);
    if (pic == 90 || pic == 96) return (open ? pic - 4 : pic) + (wallBelow ? 1 : 0);
    return open ? 0 : pic;
}

// Rows follow the first gem and columns the second: gems 5 and 2 are classes 4 and 2, giving 1008.
// The order matters, since classes 1 and 2 give 1006 but 2 and 1 give 1000.
int BeamPicture(int orientation, int g1, int g2) {
    constexpr int B = 0;  // the plain beam
    static constexpr int16_t kTable[6][6] = {
        {B, 1006, 1000, 1001, 1002, B},
        {1006, 1006, 1006, 1006, 1006, 1006},
        {1000, 1000, 1000, 1006, 1008, 1000},
        {1001, 1001, 1006, 1001, 1007, 1001},
        {1002, 1002, 1008, 1007, 1002, 1002},
        {B, B, B, B, B, B},
    };
    const int p = kTable[GemClass(g1)][GemClass(g2)];
    // B is only a marker in the table; the real plain beam depends on the orientation.
    if (p != B) return p;
    return orientation == 1 ? 998 : 999;
}

// Step s waits for kAdvance[s]: at step 2, picture 1000 leads to 3. A second look at the same beam
// finds 1000 again and stays at 3, because the lists below leave out the picture that led to each
// step. Keep that when editing them, or redrawing a beam would undo its own progress.
int BeamOrderStep(int s, int p) {
    static constexpr int16_t kAdvance[6] = {1002, 1008, 1000, 1006, 1001, 1007};
    if (s >= 0 && s < 6 && p == kAdvance[s]) return s + 1;
    // The plain beams, 998 and 999, set the progress back to 0, even from step 6.
    if (p < 1000) return 0;
    auto any = [p](std::initializer_list<int> l) {
        for (int v : l)
            if (v == p) return true;
        return false;
    };
    switch (s) {
        case 1: return any({1001, 1006, 1007}) ? 0 : s;
        case 2: return any({1001, 1002, 1006, 1007}) ? 0 : s;
        case 3: return any({1002, 1007, 1008}) ? 0 : s;
        case 4: return any({1000, 1002, 1007, 1008}) ? 0 : s;
        case 5: return any({1000, 1006, 1008}) ? 0 : s;
        default: return s;
    }
}

CellPicture EventPictureFirstPic(int x, int y) {
    const Event* e = EventAt(x, y);
    if (!e) return {};
    const Event& ev = *e;
    switch (ev.type) {
        case EventType::Search:
            return Tiled(GetFlag(ev.search.picFlag) == 0 ? ev.search.pic : ev.search.pic2);
            break;
        case EventType::Inn:
            // Inn, Text and Gamble take picture 0 as "none", while the figures tested with >= 0
            // below can use number 0.
            if (ev.inn.pic > 0 && EventActive(ev)) return Figured(ev.inn.pic);
            break;
        case EventType::Text:
            if (ev.text.pic > 0 && EventActive(ev)) return Figured(ev.text.pic);
            break;
        case EventType::Door:
            return Tiled(DoorPicture(DoorStatus(ev), ev.door.reqStrength, WallBelow(x, y)));
            break;
        case EventType::Crack:
            // The wall tile stays until the flag becomes 1; after that the cell shows no event
            // picture.
            if (GetFlag(ev.crack.statusFlag) != 1) return Tiled(ev.crack.wallTile);
            break;
        case EventType::SimpleDoor:
            return Tiled(SimpleDoorPicture(ev.simpleDoor.open, ev.simpleDoor.pic, WallBelow(x, y)));
            break;
        case EventType::Script:
            if (ev.script.pic >= 0 && EventActive(ev)) return Figured(ev.script.pic);
            break;
        case EventType::Shrine:
            if (ev.shrine.pic >= 0 && EventActive(ev)) return Figured(ev.shrine.pic);
            break;
        case EventType::Train:
            if (ev.train.pic >= 0 && EventActive(ev)) return Figured(ev.train.pic);
            break;
        case EventType::Gas:
            if (EventActive(ev)) return Tiled(MapTile::Gas);
            break;
        case EventType::Dig:
            if (GetFlag(ev.dig.dugFlag) == 1) return Tiled(ev.dig.dugPic);
            break;
        case EventType::Beam:
            return BeamPictureOf(ev);
        case EventType::Fire:
            if (GetFlag(ev.fire.fireFlag) == 0) return Tiled(MapTile::Fire);
            break;
        case EventType::Bank:
            // Bank and vault figures do not depend on EventActive, unlike the shop's.
            if (ev.bank.pic >= 0) return Figured(ev.bank.pic);
            break;
        case EventType::Vault:
            if (ev.vault.pic >= 0) return Figured(ev.vault.pic);
            break;
        case EventType::Shop:
            if (ev.shop.pic >= 0 && EventActive(ev)) return Figured(ev.shop.pic);
            break;
        case EventType::Gamble:
            // The host the author chose stands at the table while present.
            if (ev.gamble.pic > 0 && EventActive(ev)) return Figured(ev.gamble.pic);
            break;
        default:
            break;
    }
    return {};
}

CellPicture EventPictureSecondPic(int x, int y, int sx, int sy) {
    const Event* e = EventAt(x, y);
    if (!e) return {};
    const Event& ev = *e;
    switch (ev.type) {
        case EventType::Trap:
            // A status of -1 hides the trap even from a character perceptive enough to see it.
            if (SeesHidden(ev.trap.reqPerception) && GetFlag(ev.trap.statusFlag) != -1) return Tiled(MapTile::Trap);
            break;
        case EventType::Chest: {
            int s = GetFlag(ev.chest.statusFlag);
            // As with doors, 0 means not yet set, and the default is stored on the first look.
            if (s == 0) {
                s = ev.chest.defaultStatus;
                SetFlag(ev.chest.statusFlag, static_cast<int16_t>(s));
            }
            const int pic = ev.chest.pic;
            // The open picture is the number after the closed one. Picture 0 is returned
            // unchanged, so an open chest without a picture does not turn into tile 1.
            if (s != 1 || pic == 0) return Tiled(pic);
            // An open chest that was emptied stops showing its gold.
            return Tiled(LootAllTaken(ev) ? MapTile::TakenPicture(pic + 1) : pic + 1);
            break;
        }
        case EventType::Switch: {
            const int pic = ev.switchEv.pic;
            if (pic < 1) break;
            const int s = GetFlag(ev.switchEv.statusFlag);
            // Odd states from 1 to 9 show the thrown picture, the one after pic; other values show
            // pic itself.
            const bool thrown = s == 1 || s == 3 || s == 5 || s == 7 || s == 9;
            return Tiled(thrown ? pic + 1 : pic);
            break;
        }
        case EventType::Toggle: {
            const int w = ToggleWallTile(ev);
            if (w > 0) {
                // Must come before the wall is returned for drawing, so that the monster is dealt
                // with when the wall appears on its cell.
                CrushMonster(x, y, sx, sy);
                return Tiled(w);
            }
            break;
        }
        case EventType::SimpleDoor:
            // Comes on top of the door picture from the first lookup, and only for those who can
            // notice it.
            if (ev.simpleDoor.secret > 0 && SeesHidden(ev.simpleDoor.reqPerception)) return Tiled(kSecretDoorMark);
            break;
        default:
            break;
    }
    return {};
}

void DrawCellPicture(const CellPicture& c, int sx, int sy) {
    if (c.kind == CellPicture::kTile) ViewTile(sx, sy, c.pic, true);
    else if (c.kind == CellPicture::kFigure) ViewFigure(sx, sy, c.pic, kViewEnd - sx, kViewEnd - sy);  // kept inside the window
}

bool SeesHidden(int reqPerception) {
    // Meeting the requirement exactly is enough: 12 against a perception of 12 succeeds. Any
    // non-zero trueSeeing passes whatever the requirement.
    return reqPerception <= gGame.pc.stats[Stat::Perception] || gGame.pc.trueSeeing != 0;
}
