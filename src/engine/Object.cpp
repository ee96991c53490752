/*
 * Hands out, recycles and retires the slots behind object handles, using one counter per slot
 * whose parity tells free from used. Acquire and Release each add one to it, while GiveBackIdle
 * shrinks the table and rebuilds the free list from those parities. Whatever may move or resize
 * the table must refresh view_ before a handle is tested again.
 */
#include "engine/Object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/Growth.h"
#include "engine/Log.h"

namespace engine {
namespace {
// Never destroyed, like the slots themselves.
std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t>& free = *new std::vector<std::uint32_t>;
    return free;
}
}  // namespace

std::vector<std::uint32_t>& ObjectRegistry::Slots() {
    static std::vector<std::uint32_t>& slots = *new std::vector<std::uint32_t>;
    return slots;
}

ObjectRegistry::Id ObjectRegistry::Acquire(void*) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots.size());
        RoomForOneMore(slots);
        slots.push_back(generationFloor_);
        // Growing may have moved the storage, so the old pointer could dangle.
        view_ = {slots.data(), slots.size()};
    }
    slots[slot] += 1;  // even -> odd: in use
    return {slot, slots[slot]};
}

void ReportGoneTarget(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           std::free);
    const std::string text = std::string("Ref<") + (status == 0 && demangled ? demangled.get() : type.name()) +
                             "> used after its target was destroyed (test the handle first)";
    Log::Error("{0}", text);
    // Log::Error drops the text when no sink takes errors, so it also goes to stderr before the
    // abort.
    std::fprintf(stderr, "fatal: %s\n", text.c_str());
    std::abort();
}

void ObjectRegistry::GiveBackIdle() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::size_t end = slots.size();
    // With generations 3, 2, 5, 4, 6 the last two slots go and the floor becomes 6; a slot made
    // later starts there and is handed out as 7.
    for (; end > 0 && slots[end - 1] % 2 == 0; --end) generationFloor_ = std::max(generationFloor_, slots[end - 1]);
    if (end < slots.size()) {
        slots.resize(end);
        FitRoom(slots);
        view_ = {slots.data(), slots.size()};
    }
    // Lowest last: the free list is taken from its back.
    free.clear();
    for (std::size_t slot = end; slot-- > 0;)
        if (slots[slot] % 2 == 0) free.push_back(static_cast<std::uint32_t>(slot));
    FitRoom(free);
}

void ObjectRegistry::Release(Id id) {
    auto& slots = Slots();
    // An owner and its part share one Id, so the second release finds the generation moved on and
    // does nothing.
    if (id.slot >= slots.size() || slots[id.slot] != id.generation) return;
    slots[id.slot] += 1;  // odd -> even: free, and every handle to the old generation is stale
    FreeSlots().push_back(id.slot);
}

}  // namespace engine
