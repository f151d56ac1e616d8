#pragma once
// Opcodes of a script line, shared by the interpreter and the level check.

#include <cstdint>

namespace Op {
constexpr int16_t None = 0, Txt = 1, Btx = 2, End = 3, Tel = 4, Iff = 5, Sef = 6, Use = 7, Ggp = 8,
                  Gxp = 9, Git = 10, Tgp = 11, Tit = 12, Rlv = 13, Hea = 14, Gan = 15, Ifc = 16,
                  Ifw = 17, Dep = 18, Seq = 19, Ifq = 20, Got = 21, Ifs = 22, Gru = 23, Clr = 24,
                  Mrk = 25, Pen = 26, Gif = 27, Tfo = 28, Rob = 29, Ins = 30, Sem = 31, Win = 32,
                  Ifa = 33, Rde = 34, Bla = 35, Sea = 36, Gim = 37, Ntx = 38, Csc = 39, Kil = 40,
                  Ntb = 41, Dis = 42;
constexpr int Count = 43;
}  // namespace Op
