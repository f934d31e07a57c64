#pragma once
// Counts the heap allocations of the benchmark program (operator new is replaced in
// allocation_counter.cpp), so a benchmark can report allocations per iteration.
#include <cstddef>

namespace bench {

/// Allocations made through operator new since the program started.
std::size_t AllocationCount();

}  // namespace bench
