#pragma once
#include <cstdint>

namespace bench_support {

/// Heap allocations made by the benchmark program so far (the program replaces the global
/// operator new to count them).
std::uint64_t AllocationCount();

}  // namespace bench_support
