#pragma once
// Replaces the global allocation functions of the benchmark program that includes it (one file
// per program) so that a benchmark can tell how often the system was asked for memory and how
// much the heap holds. The game runs on one thread, so plain counters do.
#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <new>

#include "engine/Slab.h"

namespace bench {
inline std::size_t gAllocations = 0;
inline std::size_t gLiveBytes = 0;  // as malloc counts it

// What the system was asked for, the slab's new chunks included (its recycled slots are not).
inline std::size_t Allocations() { return gAllocations + engine::Slab::ChunksMade(); }
// Everything the program holds: the heap and the slab's chunks.
inline std::size_t HeldBytes() { return gLiveBytes + engine::Slab::HeldBytes(); }
}  // namespace bench

// malloc and free pair up here by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++bench::gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        bench::gLiveBytes += malloc_usable_size(p);
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept {
    if (p) bench::gLiveBytes -= malloc_usable_size(p);
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop
