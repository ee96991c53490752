#include "engine/Slab.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define HERODEFENCE_MAPPED_CHUNKS 1
#endif

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUseSystem = true;
#else
constexpr bool kUseSystem = false;
#endif

constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = Slab::kLargest / kGrain + 1;

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass;

// At the start of every chunk; a slot finds its chunk by rounding its address down.
struct alignas(kGrain) Chunk {
    SizeClass* owner;
    Chunk* prev;  // in the owner's list of chunks with a free slot
    Chunk* next;
    FreeSlot* free;
    std::uint32_t live;
    std::uint32_t carved;
    std::uint32_t capacity;
    bool listed;
};

struct SizeClass {
    std::size_t slotBytes = 0;
    Chunk* roomy = nullptr;  // chunks with a free slot, the latest to get one first
    std::size_t roomyCount = 0;
    std::size_t chunks = 0;       // every chunk of the class
    std::size_t empty = 0;        // chunks kept with none of their slots in use
    std::size_t fewestEmpty = 0;  // the fewest kept empty at any time since the last trim
};

// The classes of a lane, by size in grains.
SizeClass* Classes(unsigned lane) {
    // Never destroyed: statics may give slots back at exit after it would be.
    static SizeClass* classes = [] {
        auto* c = new SizeClass[kClasses * Slab::kLanes];
        for (std::size_t i = 0; i < kClasses * Slab::kLanes; ++i) c[i].slotBytes = i % kClasses * kGrain;
        return c;
    }();
    return classes + std::size_t{lane} * kClasses;
}

std::size_t gHeldBytes = 0;
std::size_t gChunksMade = 0;

void Link(SizeClass& c, Chunk& chunk) {
    chunk.prev = nullptr;
    chunk.next = c.roomy;
    if (c.roomy) c.roomy->prev = &chunk;
    c.roomy = &chunk;
    chunk.listed = true;
    ++c.roomyCount;
}

void Unlink(SizeClass& c, Chunk& chunk) {
    if (chunk.prev)
        chunk.prev->next = chunk.next;
    else
        c.roomy = chunk.next;
    if (chunk.next) chunk.next->prev = chunk.prev;
    chunk.listed = false;
    --c.roomyCount;
}

// Chunks are mapped from the system one by one rather than taken from the C library's heap:
// a chunk given back is then memory the process no longer holds, and the heap's own pieces do
// not settle between chunks and keep pages of them held.
void* MapChunk() {
#ifdef HERODEFENCE_MAPPED_CHUNKS
    // Twice the size, then the ends beyond one aligned chunk go back.
    void* const mapped = mmap(nullptr, 2 * kChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kChunkBytes - 1) & ~(kChunkBytes - 1);
    if (aligned > start) munmap(mapped, aligned - start);
    if (const std::uintptr_t end = start + 2 * kChunkBytes; end > aligned + kChunkBytes)
        munmap(reinterpret_cast<void*>(aligned + kChunkBytes), end - aligned - kChunkBytes);
    return reinterpret_cast<void*>(aligned);
#else
    return std::aligned_alloc(kChunkBytes, kChunkBytes);
#endif
}

void UnmapChunk(void* chunk) {
#ifdef HERODEFENCE_MAPPED_CHUNKS
    munmap(chunk, kChunkBytes);
#else
    std::free(chunk);
#endif
}

Chunk& NewChunk(SizeClass& c) {
    void* memory = MapChunk();
    if (!memory) throw std::bad_alloc();
    gHeldBytes += kChunkBytes;
    ++gChunksMade;
    ++c.chunks;
    auto* chunk = new (memory) Chunk{&c, nullptr, nullptr, nullptr, 0, 0, 0, false};
    chunk->capacity = static_cast<std::uint32_t>((kChunkBytes - sizeof(Chunk)) / c.slotBytes);
    Link(c, *chunk);
    return *chunk;
}

}  // namespace

void* Slab::Allocate(std::size_t size, unsigned lane) {
    if (kUseSystem || size > kLargest) return ::operator new(size);
    SizeClass& c = Classes(lane < kLanes ? lane : kShared)[(size + kGrain - 1) / kGrain + (size == 0 ? 1 : 0)];
    Chunk& chunk = c.roomy ? *c.roomy : NewChunk(c);
    if (chunk.live == 0 && chunk.carved != 0) {  // a kept empty chunk in use again
        --c.empty;
        c.fewestEmpty = std::min(c.fewestEmpty, c.empty);
    }
    void* slot;
    if (chunk.free) {
        slot = chunk.free;
        chunk.free = chunk.free->next;
    } else {
        slot = reinterpret_cast<char*>(&chunk) + sizeof(Chunk) + std::size_t{chunk.carved} * c.slotBytes;
        ++chunk.carved;
    }
    if (++chunk.live == chunk.capacity) Unlink(c, chunk);
    return slot;
}

void Slab::Free(void* slot, std::size_t size) noexcept {
    if (!slot) return;
    if (kUseSystem || size > kLargest) {
        ::operator delete(slot);
        return;
    }
    auto& chunk = *reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(slot) & ~(kChunkBytes - 1));
    SizeClass& c = *chunk.owner;
    auto* s = static_cast<FreeSlot*>(slot);
    s->next = chunk.free;
    chunk.free = s;
    --chunk.live;
    if (!chunk.listed) Link(c, chunk);
    if (chunk.live == 0) ++c.empty;
}

std::size_t Slab::Trim() {
    if (kUseSystem) return 0;
    std::size_t given = 0;
    for (std::size_t i = 0; i < kClasses * kLanes; ++i) {
        SizeClass& c = Classes(0)[i];
        // Chunks that stayed empty all along since the last trim go back, beyond one for every
        // sixteen in use (and one); the rest stay for the next to come.
        const std::size_t keep = 1 + (c.chunks - c.empty) / 16;
        std::size_t surplus = c.fewestEmpty > keep ? c.fewestEmpty - keep : 0;
        for (Chunk* chunk = c.roomy; chunk && surplus > 0;) {
            Chunk* const next = chunk->next;
            if (chunk->live == 0 && chunk->carved != 0) {
                Unlink(c, *chunk);
                chunk->~Chunk();
                UnmapChunk(chunk);
                gHeldBytes -= kChunkBytes;
                given += kChunkBytes;
                --c.chunks;
                --c.empty;
                --surplus;
            }
            chunk = next;
        }
        c.fewestEmpty = c.empty;
    }
    return given;
}

std::size_t Slab::HeldBytes() { return gHeldBytes; }
std::size_t Slab::ChunksMade() { return gChunksMade; }

}  // namespace engine
