/*
 * Keeps the host pointer without owning it; ask HasHost before CurrentHost.
 */
#include "platform/host.h"

namespace {
Host* currentHost = nullptr;
}

Host& CurrentHost() { return *currentHost; }
void SetHost(Host* host) { currentHost = host; }
bool HasHost() { return currentHost != nullptr; }
