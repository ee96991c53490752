/*
 * Checks how an event treats its list of subscribers: the order of calls, the spending of tokens,
 * changes made by a callback while the event is being invoked, and copies and moves. Callbacks
 * append to a shared list of texts or bump a counter, and the tests compare that record after each
 * Invoke. The rule behind the re-entrant cases is that an invocation calls the subscribers present
 * when it began, and changes show from the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Event.h"

namespace {

using Calls = std::vector<std::string>;

TEST(EventTest, CallsSubscribersInSubscriptionOrderWithTheArguments) {
    engine::Event<int, const std::string&> event;
    Calls calls;
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("first " + std::to_string(n) + s); });
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("second " + std::to_string(n) + s); });
    event.Invoke(7, "x");
    EXPECT_EQ(calls, (Calls{"first 7x", "second 7x"}));
}

TEST(EventTest, InvokingAnEmptyEventDoesNothing) {
    engine::Event<> event;
    EXPECT_TRUE(event.Empty());
    event.Invoke();
    int calls = 0;
    auto token = event.Subscribe([&] { ++calls; });
    event.Unsubscribe(token);
    event.Invoke();
    EXPECT_EQ(calls, 0);
    // Unsubscribe takes the token by reference and clears it, which is why a second call with the
    // same token can be harmless.
    EXPECT_FALSE(token);
}

TEST(EventTest, UnsubscribedCallbackIsNotCalledAgain) {
    engine::Event<> event;
    Calls calls;
    event.Subscribe([&] { calls.push_back("a"); });
    auto b = event.Subscribe([&] { calls.push_back("b"); });
    event.Subscribe([&] { calls.push_back("c"); });
    event.Unsubscribe(b);
    event.Unsubscribe(b);  // a spent token does nothing
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"a", "c"}));
}

TEST(EventTest, UnsubscribingDuringAnInvocationDoesNotDisturbIt) {
    engine::Event<> event;
    Calls calls;
    // Declared ahead of the callbacks because the first one captures it by reference; it gets its
    // value only after that callback is subscribed, but before Invoke.
    engine::EventToken second;
    event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Invoke();
    // The second callback still runs although its token was given up before its turn came; it is
    // missing from the next invocation.
    EXPECT_EQ(calls, (Calls{"first", "second"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"first"}));
}

TEST(EventTest, CallbackCanUnsubscribeItself) {
    engine::Event<> event;
    int calls = 0;
    engine::EventToken self;
    self = event.Subscribe([&] {
        ++calls;
        event.Unsubscribe(self);
    });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, SubscribingDuringAnInvocationWaitsForTheNextOne) {
    engine::Event<> event;
    Calls calls;
    // Keeps the callback from subscribing another one on each invocation, so the second Invoke has
    // exactly one newcomer to call.
    bool added = false;
    event.Subscribe([&] {
        calls.push_back("existing");
        if (!added) {
            added = true;
            event.Subscribe([&] { calls.push_back("added"); });
        }
    });
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"existing"}));
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"existing", "existing", "added"}));
}

TEST(EventTest, ACopyAndAMovedEventKeepTheSubscribersTheyHadAndGoTheirOwnWay) {
    Calls calls;
    engine::Event<> original;
    original.Subscribe([&] { calls.push_back("a"); });
    engine::Event<> copy = original;
    auto onlyCopy = copy.Subscribe([&] { calls.push_back("copy"); });
    original.Subscribe([&] { calls.push_back("original"); });
    copy.Invoke();
    original.Invoke();
    // Both hold the "a" subscribed before the copy was made, and neither sees what the other
    // gained afterwards.
    EXPECT_EQ(calls, (Calls{"a", "copy", "a", "original"}));

    calls.clear();
    copy.Unsubscribe(onlyCopy);
    engine::Event<> moved = std::move(copy);
    moved.Invoke();
    EXPECT_EQ(calls, (Calls{"a"}));
    EXPECT_EQ(moved.Count(), 1u);
    engine::Event<> never;
    engine::EventToken stale{5};
    never.Unsubscribe(stale);  // a token of another event, on one that never had a subscriber
    EXPECT_FALSE(stale);
    EXPECT_TRUE(never.Empty());
    // Assignment brings over both subscribers of the original, "a" and "original", into an event
    // that had none.
    never = original;
    EXPECT_EQ(never.Count(), 2u);
}

}  // namespace
