/*
 * Counts triggers and keeps flags for each animator. The first four distinct trigger names are
 * counted inside the object; further names and all flags go to a shared table keyed by the
 * animator's address. SetTrigger finds or makes a counter through CountOf, and the readers look in
 * the same two places without creating entries.
 */
#include "engine/Animator.h"

#include <algorithm>

namespace engine {

std::unordered_map<const Animator*, Animator::More>& Animator::Mores() {
    // Never destroyed, like the other process-wide tables.
    static auto& mores = *new std::unordered_map<const Animator*, More>;
    return mores;
}

Animator::~Animator() {
    // The key is an address that a later animator may reuse; an entry left behind would hand it
    // this one's flags and counts.
    if (hasMore_) Mores().erase(this);
}

Animator::More& Animator::OwnMore() {
    hasMore_ = true;
    return Mores()[this];
}

// The flag spares animators without an entry the table lookup, and guarantees that at() finds one.
const Animator::More* Animator::FindMore() const {
    if (!hasMore_) return nullptr;
    return &Mores().at(this);
}

// Inline slots are searched first and never freed, so a name is counted in one place only. With A,
// B, C and D in the slots, a fifth name E goes to the side list and stays there. Use the pointer
// at once: a later insertion into that list may move the counters.
std::uint32_t* Animator::CountOf(TriggerName name) {
    const auto inlined = names_ + used_;
    if (const auto it = std::find(names_, inlined, name.id()); it != inlined) return &counts_[it - names_];
    if (used_ < kInline) {
        names_[used_] = name.id();
        return &counts_[used_++];
    }
    auto& counts = OwnMore().counts;
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == name.id(); });
    if (it == counts.end()) it = counts.insert(counts.end(), {name.id(), 0});
    return &it->second;
}

void Animator::SetTrigger(const std::string& name) {
    lastTrigger = TriggerName::Of(name);
    ++totalTriggers_;
    ++*CountOf(lastTrigger);
}

int Animator::TriggerCount(const std::string& name) const {
    // Find only looks the name up; an unknown one counts as never set.
    const std::optional<TriggerName> known = TriggerName::Find(name);
    if (!known) return 0;
    const auto inlined = names_ + used_;
    if (const auto it = std::find(names_, inlined, known->id()); it != inlined)
        return static_cast<int>(counts_[it - names_]);
    const More* more = FindMore();
    if (!more) return 0;
    for (const auto& [id, count] : more->counts)
        if (id == known->id()) return static_cast<int>(count);
    return 0;
}

void Animator::SetBool(const std::string& name, bool value) { OwnMore().bools[name] = value; }

// A flag that was never set reads as false, and asking does not create it.
bool Animator::GetBool(const std::string& name) const {
    const More* more = FindMore();
    if (!more) return false;
    const auto it = more->bools.find(name);
    return it != more->bools.end() && it->second;
}

void Animator::Inspect(Inspector& in) const {
    in.Field("lastTrigger", lastTrigger.str());
    static const std::map<std::string, bool> none;
    const More* more = FindMore();
    in.Field("bools", more ? more->bools : none);
}

}  // namespace engine
