#pragma once
#include <array>
#include <map>
#include <string>

#include "engine/Component.h"

namespace engine {

// Animation state driven by named triggers and flags. It remembers what was set, for the
// renderer and the tests.
class Animator final : public Component {
public:
    void SetTrigger(const std::string& name) {
        lastTrigger = name;
        history_[historyCount_++ % history_.size()] = name;
        ++triggerCounts_[name];
    }
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const {
        const auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    int TriggerCount(const std::string& name) const {
        const auto it = triggerCounts_.find(name);
        return it == triggerCounts_.end() ? 0 : it->second;
    }
    std::size_t TotalTriggers() const { return historyCount_; }

    std::string lastTrigger;

    void Inspect(Inspector& in) const override {
        in.Field("lastTrigger", lastTrigger);
        in.Field("bools", bools_);
    }

private:
    std::array<std::string, 8> history_;  // the last few triggers
    std::size_t historyCount_ = 0;
    std::map<std::string, int> triggerCounts_;
    std::map<std::string, bool> bools_;
};

}  // namespace engine
