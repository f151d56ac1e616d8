#include "game/view.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/database.h"
#include "data/game_state.h"
#include "data/level.h"
#include "data/map_tiles.h"
#include "events/event.h"
#include "game/automap.h"
#include "game/event_pictures.h"
#include "platform/display.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "rules/occupancy.h"

SightGrid sight;

namespace {

constexpr int kWindowEnd = kViewEnd;

// Text is assembled in buffers that keep their capacity, so a redraw
// allocates nothing once the first one has run.
std::string& Line() {
    static std::string line = [] {
        std::string s;
        s.reserve(96);
        return s;
    }();
    return line;
}

const std::string& Text(const char* a) {
    std::string& s = Line();
    s.assign(a);
    return s;
}

const std::string& Number(long v) {
    std::string& s = Line();
    s.clear();
    AppendInt(s, v);
    return s;
}

PicShape slateShape, headerShape, scrollShape, bigScrollShape;

void CopyWhole(Surface& dst, int x, int y, const Surface& src, PicShape& shape, bool keyed) {
    if (src.pixels.empty()) return;
    CopyShaped(dst, x, y, src, shape, src.w, src.h, keyed);
}

// A picture of a small set (frame pieces, bar strips, marker dots).
void SetPic(Surface& dst, int x, int y, const SpriteSet& set, int pic, bool keyed) {
    if (const Surface* p = set.Get(pic)) CopyPic(dst, x, y, *p, kMixed, p->w, p->h, keyed);
}

bool InWindow(int i, int j) { return i >= 0 && j >= 0 && i < kViewCells && j < kViewCells; }

int Sign(int v) { return (v > 0) - (v < 0); }

bool CellStopsSight(int x, int y) {
    if (!InMap(x, y) || gLevel.accessLayer[x][y] == Access::Wall) return true;
    if (gLevel.eventGrid[x][y] == 0) return false;
    const Event* ev = EventAt(x, y);
    if (!ev) return false;
    switch (ev->type) {
        case EventType::Door: return DoorLooksClosed(*ev);
        case EventType::SimpleDoor: return SimpleDoorClosed(*ev);
        case EventType::Crack: return CrackIntact(*ev);
        case EventType::Toggle: return ToggleWallUp(*ev) && ev->toggle.seeThrough == 0;
        default: return false;
    }
}

// Scratch of one sight pass over map cells: which cells stop a ray (worked
// out once for the box the rays can cross) and which cells a ray reached.
struct SightPass {
    uint8_t stops[kMapSize][kMapSize];
    uint8_t reached[kMapSize][kMapSize];
} pass;

// One ray from (cx, cy) to (toX, toY) on the pass tables: each step goes
// along whichever distance left is longer (down or up on a tie) and marks the
// cell, until the target or a cell that stops sight. Rays run from a map
// cell to a map cell and never leave the box between them.
void PassRay(int cx, int cy, int toX, int toY) {
    const int sx = Sign(toX - cx), sy = Sign(toY - cy);
    pass.reached[cx][cy] = 1;
    for (int steps = 0; steps < 2 * kMapSize + 2; ++steps) {
        const bool alongX = std::abs(cy - toY) < std::abs(cx - toX);
        cx += alongX ? sx : 0;
        cy += alongX ? 0 : sy;
        pass.reached[cx][cy] = 1;
        if (((cx == toX) & (cy == toY)) | pass.stops[cx][cy]) return;
    }
}

int CharacterPicture(int pose) {
    const Character& pc = gGame.pc;
    if (pc.tiny) {
        const int zone = InMap(pc.x, pc.y) ? gLevel.zoneLayer[pc.x][pc.y] : -1;
        if (!(pc.level == 57 && (zone == 1 || zone == 4))) return 375;
    }
    int pic = (pc.sex == 1 ? 367 : 376) + pc.facing;
    if (pc.invisible) pic += 4;
    else if (pc.hidden) pic += 6;
    if (pose == 1) pic += 2;
    return pic;
}

void DrawHealthBar(int x, int y, int hp, int maxHp) {
    int filled = maxHp > 0 ? 20 * hp / maxHp : 20;
    filled = std::clamp(filled, 0, 20);
    const Surface* full = sprites.markerDots.Get(0);
    const Surface* empty = sprites.markerDots.Get(1);
    Surface& b = Back();
    // Twenty one-pixel columns: copied straight, they are the hottest small
    // pictures of a crowded view.
    if (full && empty && full->w == 1 && empty->w == 1 && full->h >= 3 && empty->h >= 3 && x >= 0 && y >= 0 &&
        x + 20 <= b.w && y + 3 <= b.h) {
        for (int r = 0; r < 3; ++r) {
            uint16_t* out = b.pixels.data() + static_cast<size_t>(y + r) * b.w + x;
            const uint16_t f = full->pixels[static_cast<size_t>(r)], e = empty->pixels[static_cast<size_t>(r)];
            for (int k = 0; k < 20; ++k) {
                const Surface& dot = k < filled ? *full : *empty;
                const uint16_t v = k < filled ? f : e;
                if (!dot.hasKey || v != dot.key) out[k] = v;
            }
        }
        MarkDrawn(b, x, y, 20, 3);
        return;
    }
    for (int k = 0; k < 20; ++k) SetPic(b, x + k, y, sprites.markerDots, k < filled ? 0 : 1, true);
}

void DrawMonster(const OccupancyCell& occ, int cx, int cy, int j, int px, int py, int markX, int markY) {
    const Event* ev = EventAt(occ.eventX, occ.eventY);
    if (!ev || ev->type != EventType::Npc) return;
    const MonsterDef* m = FindMonster(ev->npc.monsterNumber);
    if (!m) return;
    const int flag = ev->npc.statusFlag;
    if (GetFlag(flag) == 0) SetFlag(flag, m->hitPoints);  // met for the first time: full health
    const int hp = GetFlag(flag);
    if (hp < 0 || !EventActive(*ev)) return;
    const int pic = (cx == markX && cy == markY) ? m->pic + 1 : m->pic;
    // At the right and bottom edge only the part inside the window shows.
    ViewFigure(px, py, pic, kWindowEnd - px, kWindowEnd - py);
    int fw = 1, fh = 1;
    MonsterFootprint(m->pic, fw, fh);
    if (fh == 2) {
        if (j < kViewCells - 1) DrawHealthBar(px, py + 52, hp, m->hitPoints);
    } else {
        DrawHealthBar(px, py + 20, hp, m->hitPoints);
    }
}

void DrawFramePieces() {
    Surface& b = Back();
    for (int k = 0; k < kViewCells; ++k) {
        const int at = kViewLeft + kViewCellSize * k;
        SetPic(b, at, 7, sprites.viewFrame, 0, false);
        SetPic(b, at, 431, sprites.viewFrame, 0, false);
        SetPic(b, 7, at, sprites.viewFrame, 1, false);
        SetPic(b, 431, at, sprites.viewFrame, 1, false);
    }
    SetPic(b, 7, 7, sprites.viewFrame, 2, false);
    SetPic(b, 431, 7, sprites.viewFrame, 3, false);
    SetPic(b, 7, 431, sprites.viewFrame, 4, false);
    SetPic(b, 431, 431, sprites.viewFrame, 5, false);
}

// The boxes the composition under way has drawn outside the map window.
DrawnBoxes* composing = nullptr;

void DrawFrame() {
    // The frame's pieces are opaque and the same every frame (their stamps
    // key the backdrop), so they never need to be put back.
    WatchDrawing(nullptr);
    DrawFramePieces();
    WatchDrawing(composing);
}

void DrawZoneName() {
    const Character& pc = gGame.pc;
    if (!InMap(pc.x, pc.y)) return;
    const int zone = gLevel.zoneLayer[pc.x][pc.y];
    if (zone < 0 || zone >= kZoneCount) return;
    const char* name = gLevel.zoneNames[zone];
    std::string& s = Line();
    s.assign(name, strnlen(name, sizeof gLevel.zoneNames[zone]));
    DrawBigText(70, 445, s, kWhite);
}

// Name, "Neutral Human Male" and the level line of the summary pages.
void DrawIdentity(int x, int y) {
    const Character& pc = gGame.pc;
    std::string& s = Line();
    s.assign(pc.name, strnlen(pc.name, sizeof pc.name));
    DrawSmallText(x, y, s, kBlue);
    s.clear();
    if (pc.alignment >= 0 && pc.alignment < Alignment::Count) s.append(kAlignmentNames[pc.alignment]);
    s.append(" Human ");
    if (pc.sex == 0 || pc.sex == 1) s.append(kSexNames[pc.sex]);
    DrawSmallText(x, y + 15, s, kBlack);
    s.assign("Level ");
    AppendInt(s, pc.charLevel);
    s.append(" ( ");
    AppendInt(s, pc.experience);
    s.append(" xp )");
    DrawSmallText(x, y + 30, s, kBlack);
}

void DrawAutomapToggle() {
    static const std::string kToggle = "(A)utomap toggle";
    DrawSmallText(489, 300, kToggle, kBlack);
}

void DrawSummary(int page) {
    const Character& pc = gGame.pc;
    constexpr int x = 485, y = 112;
    DrawIdentity(x, y);
    if (page == 0) {
        for (int k = 0; k < Stat::Count; ++k) {
            DrawSmallText(x, y + 55 + 15 * k, Text(kStatNames[k]), kBlack);
            DrawSmallText(x + 90, y + 55 + 15 * k, Number(pc.stats[k]), kBlack);
        }
    } else {
        std::string& s = Line();
        s.assign("Life:   ");
        AppendInt(s, pc.hp);
        s.append(" / ");
        AppendInt(s, pc.maxHp);
        DrawSmallText(x, y + 60, s, kBlack);
        s.assign("Energy: ");
        AppendInt(s, pc.maxEnergy > 0 ? pc.energy * 100L / pc.maxEnergy : 0);
        s.append("%");
        DrawSmallText(x, y + 73, s, kBlack);
        s.assign("Mana:   ");
        AppendInt(s, pc.mana);
        s.append(" / ");
        AppendInt(s, pc.maxMana);
        DrawSmallText(x, y + 86, s, kBlack);
    }
    DrawAutomapToggle();
}

void DrawScroll(int scrollView) {
    switch (scrollView) {
        case 1:
            if (gGame.panelMode == 0 || gGame.panelMode == 1) DrawSummary(gGame.panelMode);
            else if (gGame.panelMode == 2) DrawMiniMapPanel();
            break;
        default: break;
    }
}

void DrawPanelFigures() {
    const Character& pc = gGame.pc;
    DrawBar(pc.hp, pc.maxHp, 500, 18, 0);
    DrawBar(pc.energy, pc.maxEnergy, 510, 18, 1);
    DrawBar(pc.mana, pc.maxMana, 520, 18, 2);
    DrawSmallText(pc.armour >= 0 && pc.armour <= 9 ? 473 : 470, 34, Number(pc.armour), kBlack);
    DrawSmallText(570, 25, Number(pc.gold), kBlack);
    DrawSmallText(570, 45, Number(pc.food), kBlack);
}

void DrawButtons() {
    for (const PanelButton& b : kPanelButtons) ViewTile(b.x, b.y, b.pic, true);
}

// What the play screen shows around its map window before the figures and
// the scroll's text: the slate, the panel's header, its buttons and its
// scroll. None of the figures reaches a button or the scroll, so the whole
// can be composed once and copied as one while its pictures stay the same.
struct PictureStamp {
    const Surface* pic = nullptr;
    uint32_t version = 0;
    uint16_t key = 0;
    bool hasKey = false;
    bool operator==(const PictureStamp&) const = default;
};
constexpr size_t kFramePieces = 6;
constexpr size_t kBackdropPictures = 3 + std::size(kPanelButtons) + kFramePieces;

struct PanelBackdrop {
    Surface screen;
    std::array<PictureStamp, kBackdropPictures> made{};
} backdrop;

PictureStamp StampOf(const Surface* s) {
    if (!s) return {};
    return PictureStamp{s, s->version, s->key, s->hasKey};
}

std::array<PictureStamp, kBackdropPictures> BackdropPictures() {
    std::array<PictureStamp, kBackdropPictures> now{};
    now[0] = StampOf(&sprites.slateScreen);
    now[1] = StampOf(&sprites.panelHeader);
    now[2] = StampOf(&sprites.mediumScroll);
    for (size_t k = 0; k < std::size(kPanelButtons); ++k) now[3 + k] = StampOf(sprites.mapTiles.Get(kPanelButtons[k].pic));
    for (size_t k = 0; k < kFramePieces; ++k)
        now[3 + std::size(kPanelButtons) + k] = StampOf(sprites.viewFrame.Get(static_cast<int>(k)));
    return now;
}

// What each of the two buffers holds outside the map window, as the play
// screen last composed it there: the backdrop and the frame, and over them
// the boxes that composition drew (the figures, the scroll's text, the zone
// name, whatever reached out of the window). version is the buffer's stamp
// after that composition, followed through the flip that showed it; a
// buffer that holds another stamp has been drawn on since, by a box, a menu
// or another screen.
struct KeptScreen {
    uint32_t version = 0;
    DrawnBoxes drawn;
};
std::array<KeptScreen, 2> kept;

void ForgetKept() {
    for (KeptScreen& k : kept) k.version = 0;
}

const Surface& Backdrop() {
    const auto now = BackdropPictures();
    if (SurfaceExists(backdrop.screen) && now == backdrop.made) return backdrop.screen;
    ForgetKept();  // what the buffers hold stands on the old backdrop
    Surface& s = backdrop.screen;
    CreateSurface(s, kScreenW, kScreenH);
    BlitAll(s, 0, 0, sprites.slateScreen, false);
    BlitAll(s, 444, 7, sprites.panelHeader, false);
    for (const PanelButton& b : kPanelButtons)
        if (const Surface* tile = sprites.mapTiles.Get(b.pic)) BlitAll(s, b.x, b.y, *tile, true);
    BlitAll(s, 445, 83, sprites.mediumScroll, true);
    backdrop.made = now;
    return s;
}

// The window's inside, which every composition draws anew.
constexpr Rect kWindowInside{kViewLeft, kViewTop, kViewEnd - kViewLeft, kViewEnd - kViewTop};

// The backdrop put back under a box, outside the window's inside.
void PutBack(Surface& b, const Surface& around, const Rect& r) {
    const int x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    auto copy = [&](int ax, int ay, int bx, int by) {
        if (ax < bx && ay < by) Blit(b, ax, ay, around, Rect{ax, ay, bx - ax, by - ay}, false);
    };
    copy(x0, y0, x1, std::min(y1, kViewTop));
    copy(x0, std::max(y0, kViewEnd), x1, y1);
    const int my0 = std::max(y0, kViewTop), my1 = std::min(y1, kViewEnd);
    copy(x0, my0, std::min(x1, kViewLeft), my1);
    copy(std::max(x0, kViewEnd), my0, x1, my1);
}

// Lays the backdrop around the window on the back buffer and returns the
// record to fill with what this composition draws over it. Where the
// buffer still holds a composition of its own, only what that one drew is
// put back.
KeptScreen& LayBackdrop(Surface& b) {
    const Surface& around = Backdrop();
    for (KeptScreen& k : kept)
        if (k.version != 0 && k.version == display.flippedFrom) k.version = display.flippedTo;
    KeptScreen* slot = nullptr;
    if (b.w == kScreenW && b.h == kScreenH)
        for (KeptScreen& k : kept)
            if (k.version != 0 && k.version == b.version) slot = &k;
    if (slot) {
        for (int n = 0; n < slot->drawn.count; ++n) PutBack(b, around, slot->drawn.box[n]);
    } else {
        PutBack(b, around, Rect{0, 0, kScreenW, kScreenH});
        // Keep the record of the buffer on show; take the other.
        slot = kept[0].version == Front().version && Front().version != 0 ? &kept[1] : &kept[0];
    }
    slot->version = 0;
    slot->drawn.target = &b;
    slot->drawn.skip = kWindowInside;
    slot->drawn.count = 0;
    return *slot;
}

}  // namespace

void ForgetKeptScreens() {
    ForgetKept();
    composing = nullptr;
    WatchDrawing(nullptr);
}

void ResetSight() { sight = SightGrid{}; }

bool InSight(int i, int j) { return InWindow(i, j) && sight.lit[i][j] != 0; }

void ComputeSight(int x0, int y0) {
    const int px = gGame.pc.x, py = gGame.pc.y;
    if (!InMap(px, py)) return;
    const int L = std::max(px - 12, 0), R = std::min(px + 12, kMapSize - 1);
    const int T = std::max(py - 12, 0), B = std::min(py + 12, kMapSize - 1);
    // The rays stay inside the box of their targets.
    const int bx0 = std::max(0, std::min(L, R - 23)), bx1 = std::min(kMapSize - 1, std::max(L + 23, R));
    const int by0 = std::max(0, std::min(T, B - 23)), by1 = std::min(kMapSize - 1, std::max(T + 23, B));
    std::memset(pass.reached, 0, sizeof pass.reached);
    for (int x = bx0; x <= bx1; ++x)
        for (int y = by0; y <= by1; ++y) pass.stops[x][y] = CellStopsSight(x, y) ? 1 : 0;
    auto ray = [&](int tx, int ty) {
        if (InMap(tx, ty)) PassRay(px, py, tx, ty);
    };
    for (int t = L; t <= L + 23; ++t) ray(t, T);
    for (int t = T; t <= T + 23; ++t) ray(R, t);
    for (int t = R; t >= R - 23; --t) ray(t, B);
    for (int t = B; t >= B - 23; --t) ray(L, t);
    for (int i = 0; i < kViewCells; ++i)
        for (int j = 0; j < kViewCells; ++j)
            if (InMap(x0 + i, y0 + j) && pass.reached[x0 + i][y0 + j]) sight.lit[i][j] = 1;
    // Inside corners: a wall between two lit neighbours is lit as well. The
    // scan updates in place, so an earlier fill counts for later cells.
    for (int i = 0; i < kViewCells; ++i)
        for (int j = 0; j < kViewCells; ++j) {
            if (sight.lit[i][j] || AccessAt(x0 + i, y0 + j) != Access::Wall) continue;
            const bool r = InSight(i + 1, j), l = InSight(i - 1, j);
            const bool d = InSight(i, j + 1), u = InSight(i, j - 1);
            if ((r && d) || (l && d) || (r && u) || (l && u)) sight.lit[i][j] = 1;
        }
}

void DrawCharacter(int x0, int y0, int pose) {
    const Character& pc = gGame.pc;
    ViewFigure((pc.x - x0) * kViewCellSize + 16, (pc.y - y0) * kViewCellSize + 16, CharacterPicture(pose));
}

namespace {

int16_t RoofAt(int cx, int cy) {
    return InMap(cx, cy) && MapTile::IsRoof(gLevel.topLayer[cx][cy]) ? gLevel.topLayer[cx][cy] : int16_t{0};
}

}  // namespace

int16_t UnseenCellPicture(int cx, int cy) {
    if (const int16_t roof = RoofAt(cx, cy)) return roof;
    // A prop on the top layer under a roof (a basket in a back room) has
    // no roof of its own: the roof runs over it from both sides, rather
    // than leaving a black hole in it.
    if (InMap(cx, cy)) {
        if (const int16_t w = RoofAt(cx - 1, cy); w && w == RoofAt(cx + 1, cy)) return w;
        if (const int16_t n = RoofAt(cx, cy - 1); n && n == RoofAt(cx, cy + 1)) return n;
    }
    return MapTile::Dark;
}

namespace {

bool Roofed(int cx, int cy) { return InMap(cx, cy) && MapTile::IsRoof(UnseenCellPicture(cx, cy)); }

constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// True when a roof tile lies on the top layer of the window or next to it:
// only then may a cell of the window be roofed. One plain pass, as most
// views have no house in them at all.
bool RoofNearWindow(int x0, int y0) {
    const int xa = std::max(x0 - 1, 0), xb = std::min(x0 + kViewCells, kMapSize - 1);
    const int ya = std::max(y0 - 1, 0), yb = std::min(y0 + kViewCells, kMapSize - 1);
    bool any = false;
    for (int x = xa; x <= xb; ++x)
        for (int y = ya; y <= yb; ++y)
            any |= MapTile::IsRoof(gLevel.topLayer[x][y]);
    return any;
}

}  // namespace

void SettleHouseRoofs(int x0, int y0, HouseRoofs& out) {
    out = {};
    if (!RoofNearWindow(x0, y0)) return;
    out.any = true;
    const Character& pc = gGame.pc;
    const int ci = pc.x - x0, cj = pc.y - y0;
    uint8_t roofed[kViewCells][kViewCells];
    for (int i = 0; i < kViewCells; ++i)
        for (int j = 0; j < kViewCells; ++j) roofed[i][j] = Roofed(x0 + i, y0 + j) ? 1 : 0;
    // Each house in turn, flooded from its first cell; its cells are kept
    // in `cells` so that they all get the house's state at the end.
    int cells[kViewCells * kViewCells][2];
    for (int si = 0; si < kViewCells; ++si)
        for (int sj = 0; sj < kViewCells; ++sj) {
            if (!roofed[si][sj] || out.state[si][sj] != HouseRoofs::kNone) continue;
            int n = 0, next = 0;
            bool under = false, seen = false;
            out.state[si][sj] = HouseRoofs::kOn;
            cells[n][0] = si, cells[n][1] = sj, ++n;
            while (next < n) {
                const int i = cells[next][0], j = cells[next][1];
                ++next;
                under |= i == ci && j == cj;
                seen |= sight.lit[i][j] != 0;
                for (const auto& d : kSteps) {
                    const int a = i + d[0], b = j + d[1];
                    if (!InWindow(a, b)) continue;
                    // A house whose own walls carry no roof is seen by them.
                    seen |= sight.lit[a][b] != 0;
                    if (!roofed[a][b] || out.state[a][b] != HouseRoofs::kNone) continue;
                    out.state[a][b] = HouseRoofs::kOn;
                    cells[n][0] = a, cells[n][1] = b, ++n;
                }
            }
            const uint8_t state = under ? HouseRoofs::kLifted : seen ? HouseRoofs::kOn : HouseRoofs::kHidden;
            for (int k = 0; k < n; ++k) out.state[cells[k][0]][cells[k][1]] = state;
        }
}

int16_t UnseenViewPicture(int cx, int cy, uint8_t state) {
    switch (state) {
        // Under its roof the house's walls stay where they stood; what the
        // character does not see of its rooms is dark, as in any cellar.
        case HouseRoofs::kLifted:
            return gLevel.accessLayer[cx][cy] == Access::Wall ? gLevel.bottomLayer[cx][cy] : MapTile::Dark;
        // No roof hangs in the dark where nothing of its house is seen.
        case HouseRoofs::kHidden: return MapTile::Dark;
        default: return UnseenCellPicture(cx, cy);
    }
}

namespace {

// True when a cell's own pictures will hide all of it, whatever its events
// add: its ground tile is copied whole, or its top tile has no key pixel.
// Dark cells show the dark tile.
bool CellSurelyCovered(int cx, int cy, bool lit, uint8_t roof) {
    if (!InMap(cx, cy)) return TileCoversCell(MapTile::Dark);
    if (!lit) return TileCoversCell(UnseenViewPicture(cx, cy, roof));
    const Surface* ground = sprites.mapTiles.Get(gLevel.bottomLayer[cx][cy]);
    if (ground && ground->w == kViewCellSize && ground->h == kViewCellSize) return true;
    return TileCoversCell(TopLayerPicture(cx, cy));
}

// A seen cell of a house under a roof left on shows itself when it is seen
// from the open: the doorway, an outer wall facing a seen cell outside. The
// walls seen only through an open doorway keep the roof, so that the house
// looks as it did with the door shut.
bool SeenFromOutside(const HouseRoofs& roofs, int i, int j) {
    for (const auto& d : kSteps) {
        const int a = i + d[0], b = j + d[1];
        if (InWindow(a, b) && roofs.state[a][b] == HouseRoofs::kNone && sight.lit[a][b]) return true;
    }
    return false;
}

// What lies under the window, copied where a cell may let it show; done
// before any cell is drawn, since a picture may reach into the next cell.
void CopyUnderOpenCells(int x0, int y0, const Surface& under, const HouseRoofs& roofs) {
    for (int i = 0; i < kViewCells; ++i)
        for (int j = 0; j < kViewCells; ++j) {
            if (CellSurelyCovered(x0 + i, y0 + j, sight.lit[i][j] != 0, roofs.state[i][j])) continue;
            const int px = kViewLeft + kViewCellSize * i, py = kViewTop + kViewCellSize * j;
            Blit(Back(), px, py, under, Rect{px, py, kViewCellSize, kViewCellSize}, false);
        }
}

}  // namespace

void DrawMapView(int x0, int y0, int pose, int markX, int markY, const Surface* under) {
    ResetSight();
    ComputeSight(x0, y0);
    HouseRoofs roofs;
    SettleHouseRoofs(x0, y0, roofs);
    if (under) CopyUnderOpenCells(x0, y0, *under, roofs);
    const Character& pc = gGame.pc;
    const bool beaconHere = pc.beacon[0] == pc.level;
    for (int i = 0; i < kViewCells; ++i)
        for (int j = 0; j < kViewCells; ++j) {
            const int cx = x0 + i, cy = y0 + j;
            const int px = kViewLeft + kViewCellSize * i, py = kViewTop + kViewCellSize * j;
            if (!sight.lit[i][j] || !InMap(cx, cy)) {
                // A house out of sight shows its roof rather than a black hole.
                ViewTile(px, py, InMap(cx, cy) ? UnseenViewPicture(cx, cy, roofs.state[i][j]) : MapTile::Dark,
                         true);
                continue;
            }
            if (gLevel.zoneLayer[cx][cy] != 5) MarkSeen(pc.level, cx, cy);
            // The cell's layers in drawing order; the events' rules run
            // here, in cell order, whatever ends up drawn.
            CellPicture layer[5];
            int n = 0;
            layer[n++] = CellPicture{CellPicture::kTile, gLevel.bottomLayer[cx][cy]};
            const int16_t top = TopLayerPicture(cx, cy);
            layer[n++] = CellPicture{CellPicture::kTile, MapTile::IsRoof(top) ? int16_t{0} : top};
            const bool hasEvent = gLevel.eventGrid[cx][cy] != 0;
            if (hasEvent) layer[n++] = EventPictureFirstPic(cx, cy);
            if (beaconHere && pc.beacon[1] == cx && pc.beacon[2] == cy)
                layer[n++] = CellPicture{CellPicture::kTile, MapTile::Beacon};
            if (hasEvent) layer[n++] = EventPictureSecondPic(cx, cy, px, py);
            // Whatever lies under a tile without a single key pixel is
            // hidden anyway; start from the last such tile.
            int from = 0;
            for (int k = n - 1; k > 0; --k)
                if (layer[k].kind == CellPicture::kTile && TileCoversCell(layer[k].pic)) {
                    from = k;
                    break;
                }
            if (from == 0) {
                ViewTile(px, py, layer[0].pic, false);
                from = 1;
            }
            for (int k = from; k < n; ++k) DrawCellPicture(layer[k], px, py);
        }
    DrawCharacter(x0, y0, pose);
    for (int i = 0; i < kViewCells; ++i)
        for (int j = 0; j < kViewCells; ++j) {
            if (!sight.lit[i][j]) continue;
            const int cx = x0 + i, cy = y0 + j;
            const OccupancyCell* occ = OccupancyAt(cx, cy);
            if (!occ || occ->kind == Occupant::Free) continue;
            const int px = kViewLeft + kViewCellSize * i, py = kViewTop + kViewCellSize * j;
            if (occ->kind == Occupant::Block) {
                if (const Event* ev = EventAt(occ->eventX, occ->eventY); ev && ev->type == EventType::Push)
                    ViewTile(px, py, ev->push.wallTile, true);
            } else if (occ->kind == Occupant::Boat) {
                ViewTile(px, py, MapTile::Boat, true);
                DrawCharacter(x0, y0, pose);  // a character in the boat sits over it
            } else if (occ->kind == Occupant::Monster) {
                DrawMonster(*occ, cx, cy, j, px, py, markX, markY);
            }
            if (gLevel.accessLayer[cx][cy] == Access::Overhang) ViewTile(px, py, gLevel.topLayer[cx][cy], true);
        }
    // A house seen from outside keeps its whole roof on, over what shows
    // through its doorway too; its cells were drawn all the same, as their
    // rules run there.
    for (int i = 0; i < kViewCells && roofs.any; ++i)
        for (int j = 0; j < kViewCells; ++j) {
            if (roofs.state[i][j] != HouseRoofs::kOn || !sight.lit[i][j] || SeenFromOutside(roofs, i, j)) continue;
            const int px = kViewLeft + kViewCellSize * i, py = kViewTop + kViewCellSize * j;
            const int16_t roof = UnseenCellPicture(x0 + i, y0 + j);
            if (!TileCoversCell(roof)) Blit(Back(), px, py, sprites.slateScreen, Rect{px, py, kViewCellSize, kViewCellSize}, false);
            ViewTile(px, py, roof, true);
        }
    DrawFrame();
    DrawZoneName();
    if (InMap(pc.x, pc.y) && gLevel.accessLayer[pc.x][pc.y] == Access::Overhang)
        ViewTile(kViewLeft + kViewCellSize * (pc.x - x0), kViewTop + kViewCellSize * (pc.y - y0),
                 gLevel.topLayer[pc.x][pc.y], true);
}

void DrawStatusIcons(int x, int y) {
    const Character& pc = gGame.pc;
    const bool on[8] = {pc.energyDrain > 0, pc.poison > 0,      pc.diseased != 0, pc.seriousInjury != 0,
                        pc.exhausted != 0,  pc.blessed != 0,    pc.heroism != 0,  pc.waterWalking != 0};
    int at = x + 25;
    for (int k = 0; k < 8; ++k)
        if (on[k]) {
            SetPic(Back(), at, y, sprites.framePics, kStatusIconPics[k], true);
            at += 25;
        }
}

void DrawBar(int value, int max, int x, int y, int strip) {
    if (max <= 0) return;  // no maximum, no bar
    const int h = std::min(40 * value / max, 40);
    for (int row = 0; row < h; ++row) SetPic(Back(), x, y + 40 - row, sprites.barStrips, strip, false);
}

void ComposeGameScreen(const ScreenDraw& draw) {
    Surface& b = Back();
    const ViewPoint o = ViewOrigin();
    if (!draw.bigScroll) {
        // The map window's cells are drawn over the slate, almost always
        // with opaque tiles: the backdrop goes around the window (the side
        // panel's fixed pictures come with it), and the slate under a cell
        // only where its pictures let it show. Everything drawn outside
        // the window is watched, so the next composition on this buffer
        // puts back only that.
        KeptScreen& keep = LayBackdrop(b);
        composing = &keep.drawn;
        WatchDrawing(composing);
        DrawMapView(o.x, o.y, draw.actionPose ? 1 : 0, draw.markX, draw.markY, &sprites.slateScreen);
        DrawPanelFigures();
        DrawScroll(draw.emptyScroll ? 0 : 1);
        DrawStatusIcons(280, 445);
        const int medal = gGame.pc.medal == 1   ? MapTile::MedalGood
                          : gGame.pc.medal == 2 ? MapTile::MedalEvil
                                                : MapTile::MedalNone;
        ViewTile(20, 444, medal, true);
        WatchDrawing(nullptr);
        composing = nullptr;
        keep.version = b.version;
    } else {
        CopyWhole(b, 0, 0, sprites.slateScreen, slateShape, false);
        CopyWhole(b, 5, 5, sprites.bigScroll, bigScrollShape, true);
        CopyWhole(b, 444, 7, sprites.panelHeader, headerShape, false);
        DrawPanelFigures();
        DrawButtons();
        CopyWhole(b, 445, 83, sprites.mediumScroll, scrollShape, true);
        DrawScroll(draw.emptyScroll ? 0 : 1);
    }
}

void RedrawGameScreen(const ScreenDraw& draw) {
    ComposeGameScreen(draw);
    Flip();
}
