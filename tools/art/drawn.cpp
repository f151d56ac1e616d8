// The names by which the manifest asks for pictures painted by our own code.
#include <functional>
#include <map>
#include <string>

#include "drawn.h"
#include "render.h"

namespace art {

// Paints the picture called name into out. An unknown name returns false and leaves out as it was,
// so the caller can tell a missing painter from a painted picture. The w and h given here matter
// only to empty, scroll, gem, potion, ring and key; the other entries drop them, and the painter
// settles the size itself.
bool Drawn(const std::string& name, int arg, int w, int h, Image& out) {
    using Fn = std::function<Image(int, int, int)>;
    // Built on the first call and kept for later ones. The painters take different parameters, so
    // each is wrapped in a lambda of one common shape, (arg, w, h), that passes on what its
    // painter needs. Mind the order in scroll, where arg goes last: arg 3 with w 40 and h 20
    // becomes DrawScroll(40, 20, 3). A new picture needs an entry here as well as its declaration
    // in drawn.h.
    static const std::map<std::string, Fn> table = {
        {"empty", [](int, int w, int h) { return Image(w, h); }},
        {"frame", [](int a, int, int) { return DrawFramePic(a); }},
        {"bar", [](int a, int, int) { return DrawBarStrip(a); }},
        {"dot", [](int a, int, int) { return DrawMarkerDot(a); }},
        {"rune", [](int a, int, int) { return DrawRune(a); }},
        {"shield", [](int a, int, int) { return DrawShield(a); }},
        {"viewframe", [](int a, int, int) { return DrawViewFrame(a); }},
        {"panelheader", [](int, int, int) { return DrawPanelHeader(); }},
        {"scroll", [](int a, int w, int h) { return DrawScroll(w, h, a); }},
        {"door", [](int a, int, int) { return DrawDoor(a); }},
        {"planks", [](int a, int, int) { return DrawPlanks(a); }},
        {"townwall", [](int a, int, int) { return DrawTownWall(a); }},
        {"roof", [](int a, int, int) { return DrawRoof(a); }},
        {"fence", [](int a, int, int) { return DrawFence(a); }},
        {"well", [](int, int, int) { return DrawWell(); }},
        {"prop", [](int a, int, int) { return DrawProp(a); }},
        {"wetrock", [](int a, int, int) { return DrawWetRock(a); }},
        {"portrait", [](int, int, int) { return DrawPortrait(); }},
        {"boat", [](int, int, int) { return DrawBoat(); }},
        {"chest", [](int a, int, int) { return DrawChest(a); }},
        {"lever", [](int a, int, int) { return DrawLever(a); }},
        {"fire", [](int a, int, int) { return DrawFire(a); }},
        {"explosion", [](int, int, int) { return DrawExplosion(); }},
        {"beam", [](int a, int, int) { return DrawBeam(a); }},
        {"event", [](int a, int, int) { return DrawEventIcon(a); }},
        {"access", [](int a, int, int) { return DrawAccess(a); }},
        {"zone", [](int a, int, int) { return DrawZone(a); }},
        {"rest", [](int, int, int) { return DrawRestMark(); }},
        {"ui", [](int a, int, int) { return DrawInterface(a); }},
        {"gem", [](int a, int w, int h) { return DrawGem(a, w, h); }},
        {"potion", [](int a, int w, int h) { return DrawPotion(a, w, h); }},
        {"ring", [](int a, int w, int h) { return DrawRing(a, w, h); }},
        {"key", [](int a, int w, int h) { return DrawKey(a, w, h); }},
        {"slate", [](int, int, int) { return DrawSlate(); }},
        {"title", [](int, int, int) { return DrawTitle(); }},
        {"win", [](int, int, int) { return DrawWin(); }},
        {"charscreen", [](int, int, int) { return DrawCharScreen(); }},
        {"worldmap", [](int, int, int) { return DrawWorldMap(); }},
        {"menu", [](int, int, int) { return DrawMenu(); }},
        {"book", [](int, int, int) { return DrawBook(); }},
        {"credit", [](int, int, int) { return DrawCredit(); }},
    };
    // Names must match exactly, case included.
    auto it = table.find(name);
    if (it == table.end()) return false;
    // The number is handed on unchecked, so its range is each painter's own affair: prop with 4
    // reaches DrawProp(4), the left gate leaf.
    out = it->second(arg, w, h);
    return true;
}

}  // namespace art
