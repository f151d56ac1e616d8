#include "data/level.h"

#include <cstring>

#include "data/file_io.h"
#include "data/report.h"

Level gLevel;
Event gLevelEvents[kMapSize][kMapSize];

namespace {

// A full grid of events, and room for the trailing bytes stored files may carry.
constexpr size_t kMaxLevelFile = kLevelSize + size_t(kMapSize) * kMapSize * kEventSize + (1u << 20);

// Any non-zero slot counts, not just the 1 that SetEventAt writes, because a loaded grid may hold
// other values.
int CountSlots(const Level& lv)
{
    int n = 0;
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y)
            if (lv.eventGrid[x][y] != 0) ++n;
    return n;
}

// Zero every text tail of a block image about to be written.
void ZeroTails(Level& lv)
{
    // LevelImage passes its own copy here, so saving never alters the strings in gLevel.
    for (auto& z : lv.zoneNames) ZeroStringTail(z);
    for (auto& t : lv.texts)
        for (auto& line : t) ZeroStringTail(line);
    for (auto& s : lv.scripts) {
        ZeroStringTail(s.title);
        for (auto& line : s.text) ZeroStringTail(line);
    }
}

}  // namespace

namespace {

// The number counts only while active is set; without that test the default 0 would match level 0.
struct StandIn {
    bool active = false;
    int number = 0;
    std::string image;
    bool For(int n) const { return active && n == number; }
};
StandIn standIn;

}  // namespace

// The image is not checked here: LoadLevel puts it through the same size test as a file.
void SetLevelStandIn(int number, const std::string& image) { standIn = StandIn{true, number, image}; }

void ClearLevelStandIn() { standIn = StandIn{}; }

void ResetLevel()
{
    std::memset(&gLevel, 0, sizeof gLevel);
    std::memset(gLevelEvents, 0, sizeof gLevelEvents);
    ClearLevelStandIn();
}

bool SetEventAt(int x, int y, const Event& ev)
{
    if (!InMap(x, y)) return false;
    gLevelEvents[x][y] = ev;
    gLevel.eventGrid[x][y] = 1;
    return true;
}

void RemoveEvent(int x, int y)
{
    if (!InMap(x, y)) return;
    gLevel.eventGrid[x][y] = 0;
    // The record is zeroed whether or not the slot was occupied, so ClearEvents also wipes records
    // whose slot is already 0.
    std::memset(&gLevelEvents[x][y], 0, sizeof(Event));
}

bool EventActive(int x, int y)
{
    const Event* ev = EventAt(x, y);
    return ev && EventActive(*ev);
}

int16_t AccessAt(int x, int y) { return InMap(x, y) ? gLevel.accessLayer[x][y] : Access::Wall; }

std::string LevelTextLine(int text, int line)
{
    if (text < 0 || text >= kTextCount || line < 0 || line >= kTextLines) return "";
    return FixedString(gLevel.texts[text][line]);
}

std::string LevelFileName(int number) { return "LevelData/Level" + std::to_string(number) + ".dat"; }

std::string LevelPath(int number) { return DataPath(LevelFileName(number)); }

bool LevelExists(int number) { return standIn.For(number) || FileExists(LevelPath(number)); }

void ClearEvents()
{
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y) RemoveEvent(x, y);
}

namespace {

// Take the block of a level image into `block`, checking the image's size
// against the events its grid announces; false (told through `report`)
// when it is damaged.
bool TakeBlock(const unsigned char* bytes, size_t size, const std::string& name, Level& block,
               void (*report)(const std::string&))
{
    // Must come before the copy, which reads a whole Level from bytes.
    if (size < static_cast<size_t>(kLevelSize)) {
        report("Level file " + name + " is damaged (" + std::to_string(size) +
               " bytes, shorter than a level); not loaded");
        return false;
    }
    std::memcpy(&block, bytes, sizeof block);
    // A grid with 3 occupied cells needs kLevelSize + 3 * kEventSize bytes. By now `block` is
    // already overwritten, so a caller must not pass anything it needs to keep if this test fails.
    size_t expected = kLevelSize + size_t(CountSlots(block)) * kEventSize;
    if (size < expected) {
        report("Level file " + name + " is damaged (" + std::to_string(size) + " bytes, " +
               std::to_string(expected) + " expected); not loaded");
        return false;
    }
    // Stored files may carry bytes after the last event: kept out, noted in the log.
    if (size > expected)
        ReportProblemToStderr("Level file " + name + ": " + std::to_string(size - expected) +
                              " bytes after the last event ignored");
    return true;
}

// The events that follow the block, row by row, into the occupied cells.
void TakeEvents(const unsigned char* bytes, const Level& block, Event (&events)[kMapSize][kMapSize])
{
    // Records carry no coordinates; their order alone ties them to cells, and LevelImage must
    // write the same order. With events at (3, 0) and (1, 2), the first record belongs to (3, 0);
    // looping over x first would swap the two. There is no size check here, so TakeBlock must have
    // accepted the image.
    const unsigned char* next = bytes + kLevelSize;
    for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x)
            if (block.eventGrid[x][y] != 0) {
                std::memcpy(&events[x][y], next, kEventSize);
                next += kEventSize;
            }
}

void ReportLoudly(const std::string& text) { ReportProblem(text); }

}  // namespace

bool LoadLevelFromMemory(const void* data, size_t size, const std::string& name)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The grid alone says how many events follow; check before touching memory.
    static Level incoming;
    // The block goes into a scratch level first, so a refused image leaves gLevel and its events
    // as they were.
    if (!TakeBlock(bytes, size, name, incoming, ReportLoudly)) return false;
    // Has to run before the assignment: it also zeroes gLevel.eventGrid, and after it TakeEvents
    // would find no occupied cells.
    ClearEvents();
    gLevel = incoming;
    TakeEvents(bytes, gLevel, gLevelEvents);
    return true;
}

bool ReadLevelRecord(int number, LevelRecord& out)
{
    std::string rel = LevelFileName(number);
    std::string image;
    if (ReadWholeFile(DataPath(rel), image, kMaxLevelFile) != ReadStatus::Ok) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(image.data());
    if (!TakeBlock(bytes, image.size(), rel, out.block, ReportProblemToStderr)) return false;
    // TakeEvents fills occupied cells only; this clears what an earlier read into the same record
    // left in the others.
    std::memset(out.events, 0, sizeof out.events);
    TakeEvents(bytes, out.block, out.events);
    return true;
}

bool LoadLevel(int number, bool quiet)
{
    std::string rel = LevelFileName(number);
    if (standIn.For(number)) return LoadLevelFromMemory(standIn.image.data(), standIn.image.size(), rel);
    std::string image;
    switch (ReadWholeFile(DataPath(rel), image, kMaxLevelFile)) {
    case ReadStatus::Ok: break;
    case ReadStatus::Missing:
        // `quiet` silences only this case; damaged or unreadable files are still reported.
        if (!quiet) DataMessage(200, 200, "  Level does not exist!", "");
        return false;
    case ReadStatus::TooLarge:
        ReportProblem("Level file " + rel + " is damaged (too large); not loaded");
        return false;
    case ReadStatus::Error:
        ReportProblem("Level file " + rel + " could not be read; not loaded");
        return false;
    }
    return LoadLevelFromMemory(image.data(), image.size(), rel);
}

std::string LevelImage()
{
    std::string image(sizeof(Level), '\0');
    // Points into the string's own buffer, so all work through it must end before the appends
    // below, which may move that buffer.
    Level* copy = reinterpret_cast<Level*>(image.data());
    std::memcpy(copy, &gLevel, sizeof(Level));
    ZeroTails(*copy);
    for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x)
            if (gLevel.eventGrid[x][y] != 0)
                image.append(reinterpret_cast<const char*>(&gLevelEvents[x][y]), kEventSize);
    return image;
}

bool SaveLevelFile(const std::string& path) { return WriteFileAtomic(path, LevelImage()); }

// Empties the grid but leaves the records in gLevelEvents; call ClearEvents to zero those too.
void NewLevel(int16_t groundTile)
{
    for (auto& z : gLevel.zoneNames) SetFixedString(z, "Unnamed Map Area");
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y) {
            gLevel.restLayer[x][y] = 0;
            gLevel.bottomLayer[x][y] = groundTile;
            gLevel.topLayer[x][y] = 0;
            gLevel.accessLayer[x][y] = Access::Open;
            gLevel.eventGrid[x][y] = 0;
            gLevel.zoneLayer[x][y] = 0;
        }
    for (int d = 0; d < 4; ++d) {
        gLevel.exitLevel[d] = gLevel.altExitLevel[d] = -1;
        // A flag of -1 keeps ExitDestination from ever trying the alternative exit.
        gLevel.exitFlag[d] = gLevel.exitOp[d] = gLevel.exitValue[d] = -1;
    }
    std::memset(gLevel.texts, 0, sizeof gLevel.texts);
    gLevel.temperature = Temperature::Normal;
    gLevel.midiTrack = -1;
    std::memset(gLevel.scripts, 0, sizeof gLevel.scripts);
}

int ExitDestination(int edge)
{
    if (edge < 0 || edge > 3) return -1;
    int dest = gLevel.exitLevel[edge];
    // No exit and closed edge return before the flag is looked at, so an alternative cannot open
    // them. With exitLevel 5 and altExitLevel 8, the result is 8 when the flag test holds and 5
    // otherwise; with exitLevel 0 it stays 0.
    if (dest == -1 || dest == 0) return dest;
    if (gLevel.exitFlag[edge] > 0 && FlagTest(gLevel.exitFlag[edge], gLevel.exitOp[edge], gLevel.exitValue[edge]))
        dest = gLevel.altExitLevel[edge];
    return dest;
}
