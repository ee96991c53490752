#include "engine/Animator.h"

#include <algorithm>

namespace engine {

namespace {
// Never destroyed, like the other process-wide tables.
std::vector<std::string>& TriggerNames() {
    static std::vector<std::string>& names = *new std::vector<std::string>;
    return names;
}
}  // namespace

void Animator::GrowCounts(std::size_t size) {
    // Room for every name known so far: an animator's next triggers are likely among them.
    const std::size_t room = std::max({size, TriggerNames().size(), std::size_t{countsSize_} * 2});
    auto grown = std::make_unique<std::uint32_t[]>(room);  // zeroed
    std::copy_n(triggerCounts_.get(), countsSize_, grown.get());
    triggerCounts_ = std::move(grown);
    countsSize_ = static_cast<std::uint32_t>(room);
}

std::size_t Animator::TriggerId(const std::string& name, bool add) {
    std::vector<std::string>& names = TriggerNames();
    const auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<std::size_t>(it - names.begin());
    if (!add) return static_cast<std::size_t>(-1);
    names.push_back(name);
    return names.size() - 1;
}

}  // namespace engine
