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

    EventToken Subscribe(Callback cb) {
        Writable().push_back({nextId_, std::move(cb)});
        return {nextId_++};
    }
    void Unsubscribe(EventToken& token) {
        if (!token) return;
        auto& list = Writable();
        // Ids grow with every subscription, so the list is sorted by id. The entry is emptied
        // and dropped later, so that thousands of subscribers can leave in one frame cheaply.
        const auto it = std::lower_bound(list.begin(), list.end(), token.id,
                                         [](const Entry& e, std::uint64_t id) { return e.id < id; });
        if (it != list.end() && it->id == token.id && it->cb) {
            it->cb = nullptr;
            ++removed_;
            if (removed_ * 2 > list.size()) {
                std::erase_if(list, [](const Entry& e) { return !e.cb; });
                removed_ = 0;
            }
        }
        token = {};
    }
    void Invoke(Args... args) {
        if (!entries_ || entries_->empty()) return;
        const std::shared_ptr<const List> snapshot = entries_;
        for (const Entry& e : *snapshot)
            if (e.cb) e.cb(args...);
    }
    std::size_t Count() const { return entries_ ? entries_->size() - removed_ : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        entries_.reset();
        removed_ = 0;
    }

private:
    struct Entry {
        std::uint64_t id;
        Callback cb;
    };
    using List = std::vector<Entry>;

    // Copy on write while an invocation holds the current list.
    List& Writable() {
        if (!entries_)
            entries_ = std::make_shared<List>();
        else if (entries_.use_count() > 1)
            entries_ = std::make_shared<List>(*entries_);
        return *entries_;
    }

    std::shared_ptr<List> entries_;
    std::uint64_t nextId_ = 1;
    std::size_t removed_ = 0;
};

}  // namespace engine
