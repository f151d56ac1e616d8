#pragma once
// Heap allocations made by this program so far (operator new is replaced
// in alloc_count.cpp).
#include <cstdint>

uint64_t AllocationCount();
