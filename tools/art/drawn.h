// Pictures painted by our own code, one function each.
#pragma once

#include "image.h"

namespace art {

Image DrawFramePic(int k);
Image DrawBarStrip(int k);
Image DrawMarkerDot(int k);
Image DrawRune(int k);
Image DrawShield(int k);
Image DrawViewFrame(int k);
Image DrawPanelHeader();
// Unlike the other sized painters, this takes its size first and its number last.
Image DrawScroll(int w, int h, int seed);

Image DrawDoor(int arg);
Image DrawPlanks(int arg);
Image DrawTownWall(int arg);
Image DrawRoof(int arg);
Image DrawFence(int arg);
Image DrawWell();
// Paints a 32 by 32 cell. Numbers outside 0 to 4, negative ones included, give the right gate
// leaf.
Image DrawProp(int arg);
Image DrawWetRock(int arg);
// The picture is 217 by 231: two halves of 115 rows with one empty row between them, so the lower
// half starts at row 116.
Image DrawPortrait();
Image DrawBoat();
Image DrawChest(int arg);
Image DrawLever(int arg);
Image DrawFire(int seed);
Image DrawExplosion();
Image DrawBeam(int arg);
Image DrawEventIcon(int type);
Image DrawAccess(int code);
Image DrawZone(int zone);
Image DrawRestMark();
Image DrawInterface(int n);
Image DrawGem(int k, int w, int h);
Image DrawPotion(int k, int w, int h);
Image DrawRing(int k, int w, int h);
Image DrawKey(int k, int w, int h);

Image DrawSlate();
Image DrawTitle();
Image DrawWin();
Image DrawCharScreen();
Image DrawWorldMap();
Image DrawMenu();
Image DrawBook();
Image DrawCredit();

}  // namespace art
