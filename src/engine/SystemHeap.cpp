#include "engine/SystemHeap.h"

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#define HERODEFENCE_GLIBC_HEAP 1
#endif

namespace engine {

void SystemHeap::Configure() {
#ifdef HERODEFENCE_GLIBC_HEAP
    static const bool configured = [] {
        // A fixed threshold also keeps the heap from raising it as mapped buffers are freed.
        mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedApart));
        return true;
    }();
    (void)configured;
#endif
}

void SystemHeap::GiveBackFree() {
#ifdef HERODEFENCE_GLIBC_HEAP
    malloc_trim(0);
#endif
}

}  // namespace engine
