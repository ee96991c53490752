#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

// Animation state driven by named triggers and flags. It remembers what was set, for the
// renderer and the tests. Trigger names are few and shared by every animator, so each animator
// counts its triggers by the name's number in one table of names.
class Animator final : public Component {
public:
    void SetTrigger(const std::string& name) {
        lastTrigger = name;
        ++totalTriggers_;
        const std::size_t id = TriggerId(name, true);
        if (id >= countsSize_) GrowCounts(id + 1);
        ++triggerCounts_[id];
    }
    void SetBool(const std::string& name, bool value) {
        if (!bools_) bools_ = std::make_unique<std::map<std::string, bool>>();
        (*bools_)[name] = value;
    }
    bool GetBool(const std::string& name) const {
        if (!bools_) return false;
        const auto it = bools_->find(name);
        return it != bools_->end() && it->second;
    }
    int TriggerCount(const std::string& name) const {
        const std::size_t id = TriggerId(name, false);
        return id < countsSize_ ? static_cast<int>(triggerCounts_[id]) : 0;
    }
    std::size_t TotalTriggers() const { return totalTriggers_; }

    std::string lastTrigger;

    void Inspect(Inspector& in) const override {
        in.Field("lastTrigger", lastTrigger);
        static const std::map<std::string, bool> none;
        in.Field("bools", bools_ ? *bools_ : none);
    }

private:
    // The name's number in the table of every trigger name set so far; a new name is added when
    // `add`, else it answers a number past every animator's counts.
    static std::size_t TriggerId(const std::string& name, bool add);

    // Room for at least `size` counts, the new ones 0.
    void GrowCounts(std::size_t size);

    // By trigger id, countsSize_ of them: an array and its length rather than a vector, as a
    // wave holds one animator per enemy.
    std::unique_ptr<std::uint32_t[]> triggerCounts_;
    std::uint32_t countsSize_ = 0;
    std::size_t totalTriggers_ = 0;
    // Made at the first flag: the enemies of a wave, by the thousand, set none.
    std::unique_ptr<std::map<std::string, bool>> bools_;
};

}  // namespace engine
