#include "events/hazards.h"

// Placeholders: each hazard returns at once until the hazards are written.
void GasStep(int, int, int) {}
void CaveInStep(int, int, int) {}
void ClimbEvent(int, int, int) {}
void FireEvent(int, int, int, int, int) {}
void DigEvent(int, int, int) {}
void FoodEvent(int, int, int) {}
void HealEvent(int, int, int) {}
void StatPlusEvent(int, int, int) {}
