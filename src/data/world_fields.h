// Field tables of the world text format: for every record kind (event
// types, database records, the level header) the named fields with their
// byte offsets, editor ranges and value names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A value name usable in place of a number ("wall", "eq", "undead").
struct WorldName {
    const char* name;
    int16_t value;
};
// A list of names, ended by {nullptr, 0}.
using WorldNames = const WorldName*;

enum class WorldFieldKind : uint8_t { Int16, Int32, String };

struct WorldField {
    std::string name;
    WorldFieldKind kind = WorldFieldKind::Int16;
    int offset = 0;    // byte offset in the record
    int count = 1;     // array length; 1 = a single value
    int group = 1;     // numbers per element: 1, or 3 for (item, power, charges) or (map, x, y)
    int lo[3] = {-32768, -32768, -32768};  // range of each number of an element
    int hi[3] = {32767, 32767, 32767};
    WorldNames names = nullptr;
    int size = 0;      // string buffer size
    int maxLen = 0;    // longest string accepted
    bool textCodes = false;  // numbers that may be written as a quoted word
    bool even = false;       // only even numbers (monster pictures)
};

using WorldFields = std::vector<WorldField>;

struct WorldEventType {
    int16_t code;
    const char* name;       // the type's name in the text ("DOOR")
    WorldFields fields;     // common header, then the type's words, then raw P words
};

// Every event type in code order; a type outside 766..813 has no entry.
const std::vector<WorldEventType>& WorldEventTypes();
const WorldEventType* FindWorldEventType(int16_t code);
const WorldEventType* FindWorldEventType(const std::string& name);
// Fields of an event whose type is unknown: header and P0..P24.
const WorldFields& WorldRawEventFields();

const WorldFields& WorldItemFields();
const WorldFields& WorldMonsterFields();
const WorldFields& WorldModuleFields();
const WorldFields& WorldIntroFields();
const WorldFields& WorldLevelFields();
// Fields of exit d (0 north .. 3 west) inside the level block.
const WorldFields& WorldExitFields(int edge);

extern const WorldName kWorldCompareNames[];
extern const WorldName kWorldFlagOpNames[];
extern const WorldName kWorldAccessNames[];
extern const WorldName kWorldStatNames[];
extern const WorldName kWorldAlignNames[];
extern const WorldName kWorldMedalNames[];
extern const WorldName kWorldEdgeNames[];

// Name of value in the list, or nullptr.
const char* WorldNameOf(WorldNames names, int value);
// Value of a name (case-insensitive); false when it is not in the list.
bool WorldValueOf(WorldNames names, const std::string& name, int& value);

// Script opcodes as the text writes them.
constexpr int kWorldOpcodeCount = 43;
struct WorldOpcode {
    const char* mnemonic;  // "TXT"; opcode 0 is written "---"
    int shown;             // operands the script editor shows (Op1..Op<shown>)
    WorldNames names[5];   // value names per operand, or nullptr
    int lo[5], hi[5];      // editor range of each shown operand
    int marks;             // bit k set: operand k is a mark to go to
    int textMax;           // longest line text the editor takes
};
const WorldOpcode& WorldOpcodeInfo(int opcode);  // 0..42
// Opcode of a mnemonic ("TXT", "---", "OP57"; also "DEB", "SETA").
bool WorldOpcodeOf(const std::string& mnemonic, int& opcode);
