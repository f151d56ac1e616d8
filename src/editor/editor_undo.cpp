/*
 * Keeps undo and redo history by copying seven memory blocks whole before an action and storing
 * just the bytes that differ afterwards. UndoBegin fills the snapshot, UndoEnd runs Diff over the
 * blocks against it and pushes one Step, and Shift later copies the stored bytes back or forward
 * while moving the step between the two deques. The shared state sits in the single History behind
 * H(). Steps hold offsets into the live blocks, so they are right only when applied newest first
 * onto the state they left.
 */
#include "editor/editor_undo.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include "data/database.h"
#include "data/level.h"

namespace {

// The two memory blocks an action may change.
struct Block {
    unsigned char* data;
    size_t size;
};

// Blocks are saved and restored with memcpy, so T must be plain bytes with no owning members.
// Taking a reference keeps an array's full extent in sizeof.
template <class T>
Block Of(T& t) {
    return {reinterpret_cast<unsigned char*>(&t), sizeof t};
}

// In the order of the UndoBlock bits.
Block Blocks(int i) {
    switch (i) {
        case 0: return Of(gLevel);
        case 1: return Of(gLevelEvents);
        case 2: return Of(gItems);
        case 3: return Of(gMonsters);
        case 4: return Of(gModules);
        case 5: return Of(gQuests);
        default: return Of(gIntro);
    }
}
constexpr int kBlocks = 7;

struct Range {
    uint8_t block;
    uint32_t offset, length;
    uint32_t at;  // where its bytes start in before / after
};

struct Step {
    std::vector<Range> ranges;
    std::vector<unsigned char> before, after;
    int touched = 0;  // UndoBlock bits
    // Counts both copies and the range records: a single changed byte costs 1 + 1 + sizeof(Range).
    size_t Bytes() const { return before.size() + after.size() + ranges.size() * sizeof(Range); }
};

struct History {
    std::deque<Step> undo, redo;
    // Sum of Bytes() over undo and redo together, so Shift can move a step without adjusting it.
    size_t bytes = 0;
    std::vector<unsigned char> snapshot;  // reused: no allocation per action
    bool active = false;
};

History& H() {
    static History h;
    return h;
}

size_t TotalSize() {
    size_t n = 0;
    for (int b = 0; b < kBlocks; ++b) n += Blocks(b).size;
    return n;
}

// Byte ranges where the block differs from its old copy; neighbours closer
// than a few bytes are merged so a step holds few ranges.
void Diff(int b, const unsigned char* old, Step& step) {
    Block blk = Blocks(b);
    constexpr size_t kWord = 8, kGap = 16;
    size_t i = 0;
    const size_t n = blk.size;
    while (i < n) {
        // Skip equal words fast.
        while (i + kWord <= n && std::memcmp(old + i, blk.data + i, kWord) == 0) i += kWord;
        while (i < n && old[i] == blk.data[i]) ++i;
        if (i >= n) break;
        size_t start = i, end = i + 1, same = 0;
        for (size_t k = end; k < n; ++k) {
            if (old[k] == blk.data[k]) {
                // Up to 16 equal bytes stay inside a range: changes at offsets 100 and 110 give
                // one range of length 11, while 17 equal bytes close it.
                if (++same > kGap) break;
            } else {
                same = 0;
                end = k + 1;
            }
        }
        Range r{static_cast<uint8_t>(b), static_cast<uint32_t>(start), static_cast<uint32_t>(end - start),
                static_cast<uint32_t>(step.before.size())};
        step.before.insert(step.before.end(), old + start, old + end);
        step.after.insert(step.after.end(), blk.data + start, blk.data + end);
        step.ranges.push_back(r);
        step.touched |= 1 << b;
        i = end;
    }
}

void Apply(const Step& s, bool forward) {
    const std::vector<unsigned char>& bytes = forward ? s.after : s.before;
    for (const Range& r : s.ranges) std::memcpy(Blocks(r.block).data + r.offset, bytes.data() + r.at, r.length);
}

void Trim() {
    History& h = H();
    // A step larger than the memory limit by itself is dropped too, and the loop then ends on the
    // empty deque.
    while (!h.undo.empty() && (static_cast<int>(h.undo.size()) > kUndoDepth || h.bytes > kUndoMemory)) {
        h.bytes -= h.undo.front().Bytes();
        h.undo.pop_front();
    }
}

}  // namespace

void UndoReset() {
    History& h = H();
    h.undo.clear();
    h.redo.clear();
    h.bytes = 0;
    h.active = false;
}

void UndoBegin() {
    History& h = H();
    if (h.active) return;
    h.snapshot.resize(TotalSize());
    size_t at = 0;
    for (int b = 0; b < kBlocks; ++b) {
        std::memcpy(h.snapshot.data() + at, Blocks(b).data, Blocks(b).size);
        at += Blocks(b).size;
    }
    h.active = true;
}

int UndoEnd() {
    History& h = H();
    if (!h.active) return 0;
    h.active = false;
    Step step;
    size_t at = 0;
    for (int b = 0; b < kBlocks; ++b) {
        Diff(b, h.snapshot.data() + at, step);
        at += Blocks(b).size;
    }
    // Leaving here keeps the redo steps when the action changed nothing.
    if (step.ranges.empty()) return 0;
    // Read before the move, and returned even if Trim drops the step at once.
    const int touched = step.touched;
    for (const Step& s : h.redo) h.bytes -= s.Bytes();
    h.redo.clear();
    h.bytes += step.Bytes();
    h.undo.push_back(std::move(step));
    Trim();
    return touched;
}

namespace {

// Move the newest step of `from` onto `to`, applying it back or forward.
int Shift(std::deque<Step>& from, std::deque<Step>& to, bool forward) {
    // Applying a step during an action would mix its bytes into the diff against the snapshot.
    if (H().active || from.empty()) return 0;
    const int touched = from.back().touched;
    Apply(from.back(), forward);
    to.push_back(std::move(from.back()));
    from.pop_back();
    return touched;
}

}  // namespace

int Undo() { return Shift(H().undo, H().redo, false); }
int Redo() { return Shift(H().redo, H().undo, true); }

int UndoSteps() { return static_cast<int>(H().undo.size()); }
int RedoSteps() { return static_cast<int>(H().redo.size()); }
size_t UndoMemoryUsed() { return H().bytes; }
