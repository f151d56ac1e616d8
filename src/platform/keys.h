#pragma once
// Key codes the rules test: the classic virtual-key numbers, so the game's
// tests read like its rules. Mouse buttons share the table (1 left, 2 right).
#include <string>

enum VirtualKey : int {
    kVkNone = 0,
    kVkLButton = 0x01,
    kVkRButton = 0x02,
    kVkBack = 0x08,
    kVkTab = 0x09,
    kVkReturn = 0x0D,
    kVkShift = 0x10,
    kVkControl = 0x11,
    kVkMenu = 0x12,  // Alt
    kVkEscape = 0x1B,
    kVkSpace = 0x20,
    kVkPrior = 0x21,  // Page Up
    kVkNext = 0x22,   // Page Down
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVkDelete = 0x2E,
    kVk0 = 0x30,  // '0'..'9' are 0x30..0x39, 'A'..'Z' are 0x41..0x5A
    kVkA = 0x41,
    kVkNumpad0 = 0x60,  // ..0x69
    kVkF1 = 0x70,       // ..F12 0x7B
    kVkOemSemicolon = 0xBA,
    kVkOemPlus = 0xBB,  // the equals key
    kVkOemComma = 0xBC,
    kVkOemMinus = 0xBD,
    kVkOemPeriod = 0xBE,
    kVkOemSlash = 0xBF,
    kVkOemQuote = 0xDE,
};

constexpr int kKeyCount = 256;

// Replay key names ("A", "Enter", "Kp5", "F3" ...) to codes; 0 when unknown.
int KeyFromName(const std::string& name);
// Key and Shift state that types character c on a plain layout; false for
// characters no key gives.
bool KeyForChar(char c, int& vk, bool& shift);
