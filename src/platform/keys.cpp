/*
 * Turns text into virtual-key codes in two ways: KeyFromName reads the name of a key, KeyForChar
 * finds the key and Shift state that produce a character. Both work from fixed tables and
 * character ranges and keep no state.
 */
#include "platform/keys.h"

#include <cstring>

namespace {
struct NamedKey {
    const char* name;
    int vk;
};
constexpr NamedKey kNamed[] = {
    {"Enter", kVkReturn},        {"Escape", kVkEscape},   {"Space", kVkSpace},
    {"Backspace", kVkBack},      {"Delete", kVkDelete},   {"Home", kVkHome},
    {"End", kVkEnd},             {"Left", kVkLeft},       {"Right", kVkRight},
    {"Up", kVkUp},               {"Down", kVkDown},       {"Shift", kVkShift},
    {"Ctrl", kVkControl},        {"Alt", kVkMenu},        {"Tab", kVkTab},
    {"Minus", kVkOemMinus},      {"Equals", kVkOemPlus},  {"Comma", kVkOemComma},
    {"Period", kVkOemPeriod},    {"Slash", kVkOemSlash},  {"Semicolon", kVkOemSemicolon},
    {"Quote", kVkOemQuote},      {"PageUp", kVkPrior},    {"PageDown", kVkNext},
    // The mouse buttons, for holding them while the mouse moves.
    {"Mouse", kVkLButton},       {"RMouse", kVkRButton},
};
}  // namespace

// A single letter may be in either case, but longer names must match exactly: "a" gives 'A', while
// "enter" gives 0.
int KeyFromName(const std::string& name) {
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'A' && c <= 'Z') return c;
        if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
        if (c >= '0' && c <= '9') return c;
        return 0;
    }
    for (const NamedKey& k : kNamed)
        if (name == k.name) return k.vk;
    if (name.size() == 3 && name.compare(0, 2, "Kp") == 0 && name[2] >= '0' && name[2] <= '9')
        return kVkNumpad0 + (name[2] - '0');
    // F1..F12: at most two digits, so a long name cannot overflow.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        // "F12" builds n = 1, then 12, and gives 0x70 + 11 = 0x7B. "F0" and "F13" fall through to
        // 0.
        int n = 0;
        for (size_t i = 1; i < name.size(); ++i) {
            if (name[i] < '0' || name[i] > '9') return 0;
            n = n * 10 + (name[i] - '0');
        }
        if (n >= 1 && n <= 12) return kVkF1 + n - 1;
    }
    return 0;
}

// When the result is false, vk is left as it was, but shift has been cleared.
bool KeyForChar(char c, int& vk, bool& shift) {
    shift = false;
    if (c >= 'a' && c <= 'z') { vk = c - 'a' + 'A'; return true; }
    if (c >= 'A' && c <= 'Z') { vk = c; shift = true; return true; }
    if (c >= '0' && c <= '9') { vk = c; return true; }
    static const char* plain = " -=;,./'";
    // Must stay in step with the string above, since the position found there is the index here:
    // '=' is at 2 and gives kVkOemPlus.
    static const int plainVk[] = {kVkSpace, kVkOemMinus, kVkOemPlus, kVkOemSemicolon,
                                  kVkOemComma, kVkOemPeriod, kVkOemSlash, kVkOemQuote};
    // strchr also finds the terminating zero, so without the test of c a zero character would read
    // past the end of plainVk.
    if (const char* p = std::strchr(plain, c); p && c) { vk = plainVk[p - plain]; return true; }
    static const char* shifted = "!@#$%^&*()_+:<>?\"";
    // Paired by position in the same way: '(' is at 8 and gives '9' with Shift.
    static const int shiftedVk[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', kVkOemMinus, kVkOemPlus,
                                    kVkOemSemicolon, kVkOemComma, kVkOemPeriod, kVkOemSlash, kVkOemQuote};
    if (const char* p = std::strchr(shifted, c); p && c) { vk = shiftedVk[p - shifted]; shift = true; return true; }
    return false;
}
