/*
 * Every Prefs call resolves here to the store last given to Use, or to an in-memory one while none
 * is set.
 */
#include "engine/Prefs.h"

namespace engine {
namespace {
PreferenceStore& DefaultStore() {
    static PreferenceStore store;
    return store;
}
PreferenceStore* gStore = nullptr;
}  // namespace

void Prefs::Use(PreferenceStore& store) { gStore = &store; }
void Prefs::UseDefault() {
    // Assigning a fresh store drops values left from earlier use.
    DefaultStore() = PreferenceStore();
    gStore = nullptr;
}
PreferenceStore& Prefs::Store() { return gStore ? *gStore : DefaultStore(); }

}  // namespace engine
