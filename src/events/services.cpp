#include "events/services.h"

// Placeholders: each keeper returns at once until the services are written.
void ShopEvent(int, int, int) {}
void InnEvent(int, int, int) {}
void BankEvent(int, int, int) {}
void VaultEvent(int, int, int) {}
void ShrineEvent(int, int, int) {}
void TrainEvent(int, int, int) {}
void LibraryEvent(int, int, int) {}
