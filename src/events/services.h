#pragma once
// The keepers of the towns: shops, inns, banks, vaults, temples, trainers
// and the library.
void ShopEvent(int type, int x, int y);
void InnEvent(int type, int x, int y);
void BankEvent(int type, int x, int y);
void VaultEvent(int type, int x, int y);
void ShrineEvent(int type, int x, int y);
void TrainEvent(int type, int x, int y);
void LibraryEvent(int type, int x, int y);
