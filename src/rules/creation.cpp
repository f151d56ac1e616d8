#include "rules/creation.h"

#include <cstring>
#include <string>

#include "data/file_io.h"
#include "data/game_state.h"
#include "data/level.h"
#include "frontend/main_menu.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "rules/items.h"
#include "rules/occupancy.h"

namespace {

const char* const kStatNames[Stat::Count] = {"Combat",    "Strength",   "Stamina",  "Agility",
                                             "Dexterity", "Perception", "Intellect"};

// Book over the menu picture, title, page number, the figure.
void DrawPageFrame(int page, bool cancelHint) {
    BlitAll(Back(), 0, 0, sprites.menuScreen, false);
    BlitAll(Back(), 0, 0, sprites.bookScreen, true);
    DrawBigText(80, 80, "CHARACTER CREATION", kBlack);
    DrawBigText(400, 80, "PAGE " + std::to_string(page) + " of 4", kBlack);
    BlitAll(Back(), 340, 115, sprites.manPicture, true);
    if (cancelHint) DrawSmallText(368, 365, "Press ESCAPE to cancel", kBlack);
}

void DrawLines(int x, int y, const char* const* lines, int n) {
    for (int i = 0; i < n; ++i) DrawSmallText(x, y + 15 * i, lines[i], kBlack);
}

void DrawSexPage() {
    static const char* const kText[] = {
        "The first step to creating your", "new character is to select your", "sex. The choice you make is, in",
        "game terms, purely cosmetic and",  "will not effect you statistics",  "or in-game options in any way."};
    DrawPageFrame(1, true);
    DrawLines(80, 120, kText, 6);
    DrawSmallText(80, 225, "Select your Sex:", kBlue);
    DrawSmallText(80, 255, "1) Male", kBlack);
    DrawSmallText(80, 275, "2) Female", kBlack);
    Flip();
}

void DrawAlignmentPage() {
    static const char* const kText[] = {
        "The next step is to choose your",  "character's alignment. It would", "be wise to choose carefully as",
        "your alignment will restrict",     "some of the options available to", "you during the game."};
    static const char* const kChoices[] = {"1) Lawful", "2) Good", "3) Neutral", "4) Chaotic", "5) Evil"};
    DrawPageFrame(2, true);
    DrawLines(80, 120, kText, 6);
    DrawSmallText(80, 225, "Select Alignment:", kBlue);
    for (int i = 0; i < 5; ++i) DrawSmallText(80, 255 + 20 * i, kChoices[i], kBlack);
    Flip();
}

void DrawStatisticsPage() {
    static const char* const kText[] = {"You have a total of twelve skill", "points to divide up between your",
                                        "primary statistics. All of the", "statistics will be equally useful",
                                        "during the game."};
    Character& pc = gGame.pc;
    DrawPageFrame(3, true);
    DrawLines(76, 120, kText, 5);
    for (int i = 1; i <= 6; ++i) {
        DrawSmallText(86, 210 + 15 * i, std::to_string(i) + ") " + kStatNames[i], kBlack);
        DrawSmallText(176, 210 + 15 * i, std::to_string(pc.stats[i]), kBlack);
    }
    if (pc.skillPoints > 0)
        DrawSmallText(76, 345, "You have " + std::to_string(pc.skillPoints) + " skill points left", kBlue);
    else
        DrawSmallText(76, 345, "KEEP or REDO statistics?", kBlue);
    Flip();
}

void DrawNamePage() {
    static const char* const kText[] = {"Congratulations. You are nearly", "ready to venture out into the ",
                                        "world. Before we continue, you", "must give your new character a",
                                        "name:"};
    DrawPageFrame(4, false);
    DrawLines(76, 120, kText, 5);
    DrawLabelBar(86, 215, 6, "");
    Flip();
}

bool AllBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

void ResetNewCharacter() {
    std::memset(&gGame, 0, sizeof gGame);
    Character& pc = gGame.pc;
    pc.sex = -1;
    pc.alignment = 2;
    pc.charLevel = 1;
    pc.food = 2;
    pc.skillPoints = kCreationPoints;
    pc.gold = 15;
    pc.stats[Stat::Combat] = 9;
    for (int i = Stat::Strength; i <= Stat::Intellect; ++i) pc.stats[i] = kStatStart;
    pc.reserved64 = 2;
    pc.walkSound = 1;
    pc.level = gIntro.startMap;
    pc.x = gIntro.startX;
    pc.y = gIntro.startY;
    pc.hardness = 2;
    pc.combatSpeed = 2;
    pc.music = 1;
    for (int16_t& b : pc.beacon) b = -1;
    pc.prayers = 5;
    pc.heatProtection = 1;
    for (ItemInstance& it : pc.backpack) it = {-1, -1, -1};
    for (auto& col : pc.backpackGrid)
        for (int16_t& c : col) c = -1;
    for (auto& col : pc.vaultPage1)
        for (int16_t& c : col) c = -1;
    for (auto& col : pc.vaultPage2)
        for (int16_t& c : col) c = -1;
    for (int16_t& e : pc.equipment) e = -1;
    for (int16_t& k : pc.keys) k = -1;
    for (PendingItem& p : pc.pendingItems) p = {-1, -1, -1, -1, -1, -1};
    for (int i = 0; i < 20; ++i) gGame.runes[i] = 1;
    gGame.debt = 100000;
    for (auto& col : gGame.savedOccupancy)
        for (OccupancyCell& c : col) c = {-1, -1, -1};
}

void ApplyFinishingValues() {
    Character& pc = gGame.pc;
    const int16_t* s = pc.stats;
    pc.armour = static_cast<int16_t>(s[Stat::Agility] / 4);
    pc.damage = static_cast<int16_t>(s[Stat::Strength] / 4);
    pc.maxHp = pc.hp = static_cast<int16_t>(s[Stat::Stamina] + 2);
    pc.maxMana = pc.mana = static_cast<int16_t>(s[Stat::Intellect] + 2);
    pc.maxEnergy = pc.energy = static_cast<int16_t>(s[Stat::Stamina] * 200);
    GiveItem(kFirstItem, 0, 0);
    pc.skillPoints = 0;
}

int SexPage() {
    DrawSexPage();
    for (;;) {
        PollInput();
        if (AreaClicked(80, 255, 50, 6, '1', 1, kVkLButton, 0)) {
            gGame.pc.sex = 0;
            return kPageDone;
        }
        if (AreaClicked(80, 275, 60, 6, '2', 1, kVkLButton, 0)) {
            gGame.pc.sex = 1;
            return kPageDone;
        }
        if (KeyPressed(kVkEscape)) return kPageCancelled;
    }
}

int AlignmentPage() {
    static const int kWidths[5] = {9, 7, 9, 9, 7};
    DrawAlignmentPage();
    for (;;) {
        PollInput();
        for (int i = 0; i < 5; ++i) {
            if (TextItemClicked(80, 255 + 20 * i, kWidths[i], '1' + i, 0, kVkLButton, 1)) {
                gGame.pc.alignment = static_cast<int16_t>(i);
                return kPageDone;
            }
        }
        if (KeyPressed(kVkEscape)) return kPageCancelled;
    }
}

int StatisticsPage() {
    Character& pc = gGame.pc;
    DrawStatisticsPage();
    for (;;) {
        PollInput();
        bool changed = false;
        if (pc.skillPoints > 0) {
            for (int i = 1; i <= 6; ++i) {
                if (pc.stats[i] >= kStatCap) continue;
                if (AreaClicked(86, 210 + 15 * i, 90, 6, '0' + i, 1, kVkLButton, 0)) {
                    ++pc.stats[i];
                    --pc.skillPoints;
                    changed = true;
                    break;
                }
            }
        } else {
            if (AreaClicked(76, 345, 25, 6, 'K', 1, kVkLButton, 0)) return kPageDone;
            if (AreaClicked(124, 345, 25, 6, 'R', 1, kVkLButton, 0)) {
                pc.skillPoints = kCreationPoints;
                for (int i = Stat::Strength; i <= Stat::Intellect; ++i) pc.stats[i] = kStatStart;
                changed = true;
            }
        }
        if (KeyPressed(kVkEscape)) return kPageCancelled;
        if (changed) DrawStatisticsPage();
    }
}

int NamePage() {
    std::string name;
    for (;;) {
        DrawNamePage();
        name.clear();
        EditText(86, 215, kNameMaxLength, name, 1, true);
        if (name.empty()) return kPageCancelled;
        // A name of blanks would look like an empty save slot: ask again.
        if (!AllBlank(name)) break;
    }
    SetFixedString(gGame.pc.name, name);
    return kPageDone;
}

bool CreateCharacter() {
    ResetNewCharacter();
    if (SexPage() != kPageDone) return false;
    if (AlignmentPage() != kPageDone) return false;
    if (StatisticsPage() != kPageDone) return false;
    if (NamePage() != kPageDone) return false;
    ApplyFinishingValues();
    // The start level first: a world without it must not cost a save slot.
    if (!LoadLevel(gGame.pc.level, false)) return false;
    if (!SaveNewCharacter()) return false;
    BuildOccupancy();
    return SaveGame(false, gGame.saveSlot);
}

bool NewCharacter() {
    LoadSaveList();
    if (FirstFreeSaveSlot() < 0) {
        ComposeMainMenu();  // the box stands over the menu
        ShowMessage(210, 175, "  No Free Save Game Slots!", "");
        return false;
    }
    return CreateCharacter();
}
