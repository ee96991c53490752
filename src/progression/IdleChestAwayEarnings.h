#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Tells the player on the main menu what the idle chest gathered while the game was closed, until
// the chest is claimed. The moment the game was last running is kept in a file of its own in the
// data directory (LastSeen.json), written at start, after each minute on the clock and at quit;
// without that file (a first start) there is nothing to tell.
class IdleChestAwayEarnings final : public engine::Component {
public:
    static constexpr const char* kLastSeenFileName = "LastSeen.json";
    // The file holds one number; anything much larger is damage (or a device).
    static constexpr std::size_t kMostLastSeenBytes = 4096;

    engine::Ref<engine::ui::Image> panel;  // shown only while there is something to tell
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> awayText;
    // What the message says; all 0 when there is none.
    long long awayMinutes = 0;
    int gold = 0;
    int diamonds = 0;

    // The whole message as the panel shows it in two lines, or empty when it is hidden.
    std::string Message() const;

    // {"lastSeen": <whole seconds since 1970>}; nothing when the text is not of that shape.
    static std::optional<engine::Clock::TimePoint> ParseLastSeen(const std::string& text);

    void OnFrame() override;
    void OnQuitting() override { WriteLastSeen(); }
    void Inspect(engine::Inspector& in) const override;

private:
    void Reckon();
    void Show(bool shown);
    void WriteLastSeen();

    bool reckoned_ = false;
    bool shown_ = false;
    bool writeFailed_ = false;
    engine::Clock::TimePoint written_{};
};
