// Small levels built in code and a set of plain-coloured pictures, so the
// play screen can be checked pixel by pixel without the real art.
#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "main_reset.h"
#include "data/database.h"
#include "data/game_state.h"
#include "data/level.h"
#include "events/event.h"
#include "game/view.h"
#include "platform/display.h"
#include "platform/sprites.h"
#include "rules/occupancy.h"

namespace viewtest {

constexpr uint16_t kSlate = 0x0841;
inline uint16_t TileColour(int n) { return static_cast<uint16_t>(0x1000 + n); }
inline uint16_t FigureColour(int n) { return static_cast<uint16_t>(0x4000 + n); }
inline uint16_t KeyValue() { return ColourToNative(kKeyColour); }

inline void Plain(Surface& s, int w, int h, uint16_t v, bool keyed) {
    CreateSurface(s, w, h);
    FillSurface(s, v);
    if (keyed) SetSurfaceKey(s, kKeyColour);
}

inline void FillSet(SpriteSet& set, int count, int w, int h, uint16_t base) {
    set.pics.assign(static_cast<size_t>(count), Surface{});
    for (int i = 0; i < count; ++i) Plain(set.pics[static_cast<size_t>(i)], w, h, static_cast<uint16_t>(base + i), true);
}

// Every picture a solid colour of its own number; map tile 0 is all key
// (the empty top layer), as in the real sheet.
inline void MakePlainSprites(Sprites& s) {
    FillSet(s.mapTiles, 1080, 32, 32, 0x1000);
    FillSurface(s.mapTiles[0], KeyValue());
    s.monsterPics.pics.assign(588, Surface{});
    for (int i = 0; i < 588; ++i) {
        const int w = (i >= 384 && i < 468) || i >= 540 ? 61 : 30;
        const int h = (i >= 468) ? 61 : 30;
        Plain(s.monsterPics[i], w, h, FigureColour(i), true);
    }
    FillSet(s.barStrips, 3, 6, 1, 0x7000);
    FillSet(s.markerDots, 2, 1, 3, 0x7100);
    FillSet(s.framePics, 93, 20, 20, 0x7200);
    s.viewFrame.pics.assign(6, Surface{});
    Plain(s.viewFrame[0], 32, 8, 0x7300, false);
    Plain(s.viewFrame[1], 8, 32, 0x7301, false);
    for (int i = 2; i < 6; ++i) Plain(s.viewFrame[i], 8, 8, static_cast<uint16_t>(0x7300 + i), false);
    FillSet(s.smallGlyphs, 273, 6, 10, 0x7400);
    FillSet(s.fontGlyphs, 546, 10, 18, 0x7600);
    Plain(s.slateScreen, 640, 480, kSlate, false);
    Plain(s.panelHeader, 189, 64, 0x7A00, false);
    Plain(s.mediumScroll, 187, 256, 0x7A01, true);
    Plain(s.bigScroll, 456, 457, 0x7A02, true);
}

// A fresh display over an empty open level 1, with no game, databases or
// occupants left from before.
inline void ResetPlayScreen() {
    SetUpDisplay();
    ResetProgramState();
    NewLevel(1);
}

// An NPC at (x, y) of monster number n whose picture is pic, with the
// occupancy rebuilt around it.
inline Event& PutNpc(int x, int y, int n, int pic, int statusFlag, int hitPoints) {
    gMonsters[n].pic = static_cast<int16_t>(pic);
    gMonsters[n].hitPoints = static_cast<int16_t>(hitPoints);
    Event ev = NewEvent(EventType::Npc);
    ev.npc.statusFlag = static_cast<int16_t>(statusFlag);
    ev.npc.monsterNumber = static_cast<int16_t>(n);
    SetEventAt(x, y, ev);
    BuildOccupancy();
    return *EventAt(x, y);
}

class ViewTest : public ::testing::Test {
protected:
    Sprites saved;

    void SetUp() override {
        std::swap(saved, sprites);
        MakePlainSprites(sprites);
        ResetPlayScreen();
        Character& pc = gGame.pc;
        pc.level = 1;
        pc.sex = 0;
        pc.facing = 0;
        pc.beacon[0] = pc.beacon[1] = pc.beacon[2] = -1;
        pc.hp = pc.maxHp = 20;
        pc.energy = pc.maxEnergy = 2000;
        pc.mana = pc.maxMana = 10;
        Place(25, 25);
    }
    void TearDown() override { std::swap(saved, sprites); }

    static void Place(int x, int y) {
        gGame.pc.x = static_cast<int16_t>(x);
        gGame.pc.y = static_cast<int16_t>(y);
    }
    static void Wall(int x, int y) { gLevel.accessLayer[x][y] = Access::Wall; }
    static void Floor(int x, int y, int16_t tile) { gLevel.bottomLayer[x][y] = tile; }
    static uint16_t Pixel(int x, int y) { return Back().pixels[static_cast<size_t>(y) * kScreenW + x]; }
    // Colour in the middle of a view cell.
    static uint16_t CellPixel(int i, int j) { return Pixel(kViewLeft + 32 * i + 8, kViewTop + 32 * j + 4); }
    static void Draw() { ComposeGameScreen(); }
    static bool Lit(int mapX, int mapY) {
        const ViewPoint o = ViewOrigin();
        return InSight(mapX - o.x, mapY - o.y);
    }

    // An NPC at (x, y) of monster number n whose picture is pic.
    static Event& PutMonster(int x, int y, int n, int pic, int statusFlag, int hitPoints = 20) {
        return PutNpc(x, y, n, pic, statusFlag, hitPoints);
    }
};

}  // namespace viewtest
