#pragma once
// The character's record of progress: quests, runes, the debt and the
// numbers the status screens show. No screens here.

#include <cstdint>
#include <string>

constexpr int kQuestsPerPage = 4;
constexpr int kRunePages = 4;

// Quests: the state of quest q is its stage, 0 not begun, 1 active,
// 2 complete. Quest numbers outside 0..49 are no quest.
bool IsQuestNumber(int quest);
// The stage of quest q; 0 for a number that is no quest.
int QuestStage(int quest);
// Shown in the quest log.
bool QuestListed(int quest);
int ListedQuestCount();

// What a script's stage change did, for its message.
enum class QuestChange { NoQuest, Added, Removed, Completed, Staged };
// Stage 999 removes a begun quest, stage 0 completes it; any other stage
// begins or moves it on.
QuestChange SetQuestStage(int quest, int stage);

// The quest log's paging: the first quest shown after Prev and Next.
int PrevQuestPage(int first);
int NextQuestPage(int first);

// Runes 1..40. "None" for 0, "" for a number that is no rune.
const char* RuneName(int rune);
bool RuneKnown(int rune);
// A script's rune entry k (0..39) becomes known; anything else is ignored.
void LearnRuneEntry(int entry);

// The main quest: the debt falls by amount, never below 0. A script's
// 29999 stands for 50000, which a 16-bit operand cannot hold.
void ReduceDebt(int32_t amount);
int32_t ScriptDebtAmount(int operand);

// The statistic's name; "" for a number that is no statistic.
const char* StatName(int stat);
// Alignments 0..4 and medals 0..2 a script may set.
constexpr int kAlignmentCount = 5;
constexpr int kMedalCount = 3;

// Gold and experience from scripts and rewards, held inside 32 bits.
int32_t AddClamped(int32_t value, int32_t amount);
