#pragma once
// Slots of one size carved out of 64 KiB chunks, for the many small things a scene makes and
// unmakes (scene objects, components, sequence frames). Things of one size sit side by side in
// the order they were made, so that walking thousands of them reads memory in order, and a slot
// given back goes to the next thing of its size without asking the system. A chunk whose slots
// are all free is kept for the next to come, until a trim finds it has stayed empty since the
// trim before (see Trim).
// The sanitizer build hands every request to the system, so that it sees each use after free.
#include <cstddef>

namespace engine {

class Slab {
public:
    // Sizes above this come from the system.
    static constexpr std::size_t kLargest = 1024;
    // Things made together, of one size, but read apart (a part every enemy has that its steps
    // never touch, beside the parts they walk in order) can take chunks of their own: each lane
    // has size classes of its own.
    static constexpr unsigned kShared = 0, kApart = 1, kLanes = 2;

    static void* Allocate(std::size_t size, unsigned lane = kShared);
    // `size` is the one asked for when the slot was allocated.
    static void Free(void* slot, std::size_t size) noexcept;
    // Gives back to the system the chunks that have stayed empty since the last trim, keeping
    // one for every sixteen of each size's chunks in use (and one at least). A crowd that shrinks by half and
    // grows back between two trims keeps its chunks and asks the system for nothing; one that
    // stays small gives them back at the next trim. Answers the bytes given back.
    static std::size_t Trim();
    // For measuring: bytes held in chunks, in use or not, and how many chunks were ever made.
    static std::size_t HeldBytes();
    static std::size_t ChunksMade();
};

}  // namespace engine
