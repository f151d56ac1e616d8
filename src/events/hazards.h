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
