/*
 * Replaces the program's global operator new and delete with versions over malloc and free, each
 * allocation raising one shared counter. A caller reads the count before and after some work and
 * takes the difference.
 */
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"

namespace {
// The benchmarks run on one thread; a relaxed count is all they need.
std::size_t g_allocations = 0;

void* Allocate(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would look like failure here, so a zero size asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

std::size_t bench::AllocationCount() {
    return g_allocations;
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
