/*
 * Keeps quest stages, known runes and the debt in gGame and turns numbers into names. Quest reads
 * go through QuestStage, so a bad number reads as stage 0; listing, counting and paging all build
 * on QuestListed, which holds for stage 1 alone. Sums are made in 64 bits and clamped before they
 * are stored or returned.
 */
#include "rules/progression.h"

#include <algorithm>
#include <limits>

#include "data/game_state.h"

namespace {

constexpr int kRemoveStage = 999;
constexpr int kLastRune = 40;

const char* const kRuneNames[kLastRune + 1] = {
    "None",
    "Fire, Burning", "Water, Ocean", "Earth, Subterranean", "Air, Wind, Storm", "Time, History",
    "Space, Cosmos", "Warning, Beware!", "Temple, Altar", "World, Nature", "Prison, Entrapment",
    "Trap, Danger", "Death", "Royal, Divine", "Tomb, Cemetery", "Disaster, Failure",
    "Male", "Female", "Law, Order", "Evil, Wickedness", "Sanctuary, Life",
    "Infinity", "Love", "Hate, Broken Love", "Sun, Hope", "Equals",
    "Key", "-----------", "Dungeon", "Army, Protector", "Travel",
    "Answer", "Spirit, Holistic", "Mountains", "Magic, Power", "North",
    "South", "East", "West", "Secret", "-----------",
};


// N comes from the array itself, so the bound can't drift from the table.
template <size_t N>
const char* NameIn(const char* const (&table)[N], int i) {
    return i >= 0 && i < static_cast<int>(N) ? table[i] : "";
}

}  // namespace

bool IsQuestNumber(int quest) { return quest >= 0 && quest < kQuestCount; }

int QuestStage(int quest) { return IsQuestNumber(quest) ? gGame.questState[quest] : 0; }

bool QuestListed(int quest) { return QuestStage(quest) == 1; }

int ListedQuestCount() {
    int n = 0;
    for (int q = 0; q < kQuestCount; ++q) n += QuestListed(q);
    return n;
}

// Compares the old stage with the new one to name the change. Removing and completing both leave 0
// behind, so only the returned value tells them apart.
QuestChange SetQuestStage(int quest, int stage) {
    if (!IsQuestNumber(quest)) return QuestChange::NoQuest;
    int16_t& s = gGame.questState[quest];
    const int16_t to = static_cast<int16_t>(stage);
    if (s == 0 && stage != 0) {
        s = to;
        return QuestChange::Added;
    }
    if (s != 0 && stage == kRemoveStage) {
        s = 0;
        return QuestChange::Removed;
    }
    if (s != 0 && stage == 0) {
        s = 0;
        return QuestChange::Completed;
    }
    s = to;
    return QuestChange::Staged;
}

// Goes back by one listed quest, not by a whole page, and gives 0 when none comes before.
int PrevQuestPage(int first) {
    for (int q = first - 1; q >= 0; --q)
        if (QuestListed(q)) return q;
    return 0;
}

// Next moves from the quest at the top of the page to the one after it,
// while a whole page of listed quests lies from there on: the last page
// always holds the last four, and quest 49 can be reached.
int NextQuestPage(int first) {
    int top = std::max(first, 0);
    while (top < kQuestCount && !QuestListed(top)) ++top;
    int next = top + 1;
    while (next < kQuestCount && !QuestListed(next)) ++next;
    int from = 0;
    // With quests 2, 5, 9, 11 and 20 listed and first 0, top is 2, next is 5 and four remain, so
    // the page moves to 5; from 5 only 9, 11 and 20 remain and it stays.
    for (int q = next; q < kQuestCount; ++q) from += QuestListed(q);
    return from >= kQuestsPerPage ? next : first;
}

const char* RuneName(int rune) { return NameIn(kRuneNames, rune); }

// Runes count from 1 but their entries from 0: rune 1 is entry 0.
bool RuneKnown(int rune) { return rune >= 1 && rune <= kRuneCount && gGame.runes[rune - 1] == 1; }

void LearnRuneEntry(int entry) {
    if (entry >= 0 && entry < kRuneCount) gGame.runes[entry] = 1;
}

void ReduceDebt(int32_t amount) {
    const int64_t left = static_cast<int64_t>(gGame.debt) - amount;
    gGame.debt = static_cast<int32_t>(std::clamp<int64_t>(left, 0, std::numeric_limits<int32_t>::max()));
}

int32_t ScriptDebtAmount(int operand) { return operand == 29999 ? 50000 : operand; }

const char* StatName(int stat) { return NameIn(kStatNames, stat); }

int32_t AddClamped(int32_t value, int32_t amount) {
    const int64_t sum = static_cast<int64_t>(value) + amount;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
