/*
 * Implements the delay as a coroutine that suspends instead of blocking.
 */
#include "engine/TimedDestroy.h"

#include "engine/Scene.h"

namespace engine {

Sequence TimedDestroy::Run() {
    co_await WaitForSeconds(seconds);
    scene().PoolOf(gameObject()).Give(gameObject());
}

}  // namespace engine
