#include "engine/Animator.h"

#include <algorithm>

namespace engine {

std::size_t Animator::TriggerId(const std::string& name, bool add) {
    // Never destroyed, like the other process-wide tables.
    static std::vector<std::string>& names = *new std::vector<std::string>;
    const auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<std::size_t>(it - names.begin());
    if (!add) return static_cast<std::size_t>(-1);
    names.push_back(name);
    return names.size() - 1;
}

}  // namespace engine
