#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/TriggerName.h"

namespace engine {

// Animation state driven by named triggers and flags. It remembers what was set, for the
// renderer and the tests: the last trigger, how often each trigger was set, the flags.
class Animator final : public Component {
public:
    ~Animator() override;

    // Every enemy has one, made beside its collider and agent and of their size, but its steps
    // read it only when a trigger is set: chunks of its own keep it out of the crowd's walks.
    static void* operator new(std::size_t size) { return Slab::Allocate(size, Slab::kApart); }
    static void operator delete(void* p, std::size_t size) noexcept { Slab::Free(p, size); }

    void SetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    int TriggerCount(const std::string& name) const;
    std::size_t TotalTriggers() const { return totalTriggers_; }

    void Inspect(Inspector& in) const override;

private:
    // What few animators have, kept aside by animator: the counts past the first kInline names
    // and the flags. An enemy sets four trigger names at most, and no flag.
    struct More {
        std::vector<std::pair<std::uint16_t, std::uint32_t>> counts;  // by name number
        std::map<std::string, bool> bools;
    };
    static std::unordered_map<const Animator*, More>& Mores();
    More& OwnMore();
    const More* FindMore() const;
    std::uint32_t* CountOf(TriggerName name);

    static constexpr std::size_t kInline = 4;
    std::uint32_t counts_[kInline] = {};
    std::uint16_t names_[kInline] = {};  // the numbers of the names counted in counts_, used_ of them
    std::uint32_t totalTriggers_ = 0;

public:
    TriggerName lastTrigger;  // "" before the first

private:
    std::uint8_t used_ = 0;
    bool hasMore_ = false;
};

}  // namespace engine
