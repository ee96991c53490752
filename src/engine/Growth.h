#pragma once
// Lists that grow with the crowd (an entry per enemy, per component, per running sequence) make
// room for the next entry by a quarter of what they hold, not by the library's doubling: at a
// hundred thousand entries the room they hold spare is then at most a quarter of that, rather
// than up to as much again. Growing stays amortised constant time, at four copies per entry at
// most instead of one.
#include <cstddef>

namespace engine {

template <class Vector>
void RoomForOneMore(Vector& list) {
    if (list.size() == list.capacity()) list.reserve(list.size() + list.size() / 4 + 16);
}

}  // namespace engine
