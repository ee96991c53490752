#pragma once
// Ordered callbacks. Subscribing or unsubscribing during an invocation does not disturb it:
// the invocation under way calls the callbacks that were subscribed when it began.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& o) : state_(o.state_ ? std::make_unique<State>(*o.state_) : nullptr) {}
    Event& operator=(const Event& o) {
        if (this != &o) state_ = o.state_ ? std::make_unique<State>(*o.state_) : nullptr;
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    EventToken Subscribe(Callback cb) {
        State& s = Own();
        Writable(s).push_back({s.nextId, std::move(cb)});
        return {s.nextId++};
    }
    void Unsubscribe(EventToken& token) {
        if (!token) return;
        if (!state_) {
            token = {};
            return;
        }
        State& s = *state_;
        auto& list = Writable(s);
        // Ids grow with every subscription, so the list is sorted by id. The entry is emptied
        // and dropped later, so that thousands of subscribers can leave in one frame cheaply.
        const auto it = std::lower_bound(list.begin(), list.end(), token.id,
                                         [](const Entry& e, std::uint64_t id) { return e.id < id; });
        if (it != list.end() && it->id == token.id && it->cb) {
            it->cb = nullptr;
            ++s.removed;
            if (s.removed * 2 > list.size()) {
                std::erase_if(list, [](const Entry& e) { return !e.cb; });
                s.removed = 0;
            }
        }
        token = {};
    }
    void Invoke(Args... args) {
        if (!state_ || !state_->entries || state_->entries->empty()) return;
        const std::shared_ptr<const List> snapshot = state_->entries;
        for (const Entry& e : *snapshot)
            if (e.cb) e.cb(args...);
    }
    std::size_t Count() const { return state_ && state_->entries ? state_->entries->size() - state_->removed : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        if (!state_) return;
        state_->entries.reset();
        state_->removed = 0;
    }

private:
    struct Entry {
        std::uint64_t id;
        Callback cb;
    };
    using List = std::vector<Entry>;
    struct State {
        std::shared_ptr<List> entries;
        std::uint64_t nextId = 1;
        std::size_t removed = 0;
    };

    State& Own() {
        if (!state_) state_ = std::make_unique<State>();
        return *state_;
    }
    // Copy on write while an invocation holds the current list.
    static List& Writable(State& s) {
        if (!s.entries)
            s.entries = std::make_shared<List>();
        else if (s.entries.use_count() > 1)
            s.entries = std::make_shared<List>(*s.entries);
        return *s.entries;
    }

    // Made at the first subscription: most events (one per enemy of a wave, say) never get one.
    std::unique_ptr<State> state_;
};

}  // namespace engine
