#pragma once
// Gas, cave-ins, climbing, fire, digging, food, healing and stat fountains.
void GasStep(int type, int x, int y);
void CaveInStep(int type, int x, int y);
void ClimbEvent(int type, int x, int y);
void FireEvent(int type, int x, int y, int dx, int dy);
void DigEvent(int type, int x, int y);
void FoodEvent(int type, int x, int y);
void HealEvent(int type, int x, int y);
void StatPlusEvent(int type, int x, int y);

// Whether a STAT PLUS of plusType (0..15) does nothing now; used when its
// status flag says it was used before. A used poison fountain still works,
// bless and heroism work again once worn off; an unknown type never works.
bool StatPlusHasNoEffect(int plusType, bool used);
