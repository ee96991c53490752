#pragma once
// The C library's heap, as the scene's memory policy wants it. The lists that grow with a crowd
// (an entry per enemy and component) are regrown as the crowd grows; left to itself the heap
// keeps every buffer they leave behind, in memory the process goes on holding, and raises the
// size it maps apart each time one such buffer is freed, so that later ones stay in the heap too.
#include <cstddef>

namespace engine {

class SystemHeap {
public:
    // Buffers of this size and more are mapped apart, so that freeing one gives it back to the
    // system at once, whatever was freed before.
    static constexpr std::size_t kMappedApart = 128 * 1024;

    // Sets that policy; once a process, before the first scene fills the heap. Does nothing in
    // the sanitizer build, whose allocator is its own.
    static void Configure();
    // Hands the system the pages of the heap that lie free: called after a fight gave back much
    // of what it held, not per frame.
    static void GiveBackFree();
};

}  // namespace engine
