#pragma once
#include "engine/Component.h"
#include "engine/ui/Text.h"

// The chest window's outlook beside the chest's own texts: what the chest gathers a minute, how
// long until it is full, and whether it is. A text is written again only when what it says
// changes (about once a minute).
class IdleChestOutlook final : public engine::Component {
public:
    engine::Ref<engine::ui::Text> rateText;
    engine::Ref<engine::ui::Text> fullText;

    // Whole minutes until the chest stops filling, rounded up; 0 once it is full.
    int MinutesUntilFull() const;
    bool IsFull() const;
    void Refresh();

    void OnBeforeFirstFrame() override { Refresh(); }
    void OnFrame() override { Refresh(); }
    void Inspect(engine::Inspector& in) const override;

    // "45 min", "2 h", "3 h 05 min".
    static std::string DurationText(long long minutes);

private:
    int shownMinutes_ = -1;
    int shownGoldRate_ = -1;
    int shownDiamondRate_ = -1;
};
