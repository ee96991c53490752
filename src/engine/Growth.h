#pragma once
// Lists that grow with the crowd (an entry per enemy, per component, per running sequence) make
// room for the next entry by a quarter of what they hold, and by an eighth once they hold more
// than kLongList, not by the library's doubling: at a hundred thousand entries the room they
// hold spare is then at most an eighth of that, rather than up to as much again. Growing stays
// amortised constant time, at eight copies per entry at most instead of one.
#include <cstddef>

namespace engine {

inline constexpr std::size_t kLongList = 16384;

// The room a list of `size` entries grows to when it is full.
constexpr std::size_t GrownRoom(std::size_t size) { return size + (size > kLongList ? size / 8 : size / 4) + 16; }

template <class Vector>
void RoomForOneMore(Vector& list) {
    const std::size_t size = list.size();
    if (size == list.capacity()) list.reserve(GrownRoom(size));
}

// After a burst that filled a list went (a whole crowd's popups, say), a list holding under a
// quarter of its room gives the rest back. Asked now and then, not per frame: a list that keeps
// a quarter of what it held keeps its room.
inline constexpr std::size_t kSmallRoom = 256;  // not worth a copy

template <class Vector>
void ReleaseSpareRoom(Vector& list) {
    if (list.capacity() > kSmallRoom && list.size() < list.capacity() / 4) list.shrink_to_fit();
}

// A list whose tail was cut off (the entries a burst left past the last one in use) keeps no
// more room than RoomForOneMore would have given it at its new length: a list that only grew
// keeps all of its room, and one cut down asks for memory again only if it grows back past it.
template <class Vector>
void FitRoom(Vector& list) {
    if (list.capacity() > kSmallRoom && list.capacity() > GrownRoom(list.size())) list.shrink_to_fit();
}

}  // namespace engine
