#pragma once
// Lists that grow with the crowd (an entry per enemy, per component, per running sequence) make
// room for the next entry by a quarter of what they hold, and by an eighth once they hold more
// than kLongList, not by the library's doubling: at a hundred thousand entries the room they
// hold spare is then at most an eighth of that, rather than up to as much again. Growing stays
// amortised constant time, at eight copies per entry at most instead of one.
#include <cstddef>

namespace engine {

inline constexpr std::size_t kLongList = 16384;

template <class Vector>
void RoomForOneMore(Vector& list) {
    const std::size_t size = list.size();
    if (size == list.capacity()) list.reserve(size + (size > kLongList ? size / 8 : size / 4) + 16);
}

// After a burst that filled a list went (a whole crowd's popups, say), a list holding under a
// quarter of its room gives the rest back. Asked now and then, not per frame: a list that keeps
// a quarter of what it held keeps its room.
template <class Vector>
void ReleaseSpareRoom(Vector& list) {
    constexpr std::size_t kSmallRoom = 256;  // not worth a copy
    if (list.capacity() > kSmallRoom && list.size() < list.capacity() / 4) list.shrink_to_fit();
}

}  // namespace engine
