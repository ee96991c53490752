#pragma once
#include "config/Enumerations.h"
#include "config/TalentStage.h"
#include "engine/Component.h"
#include "engine/ui/Text.h"
#include "progression/TalentCardScript.h"

class TalentsPanelScript;

// One stage of a hero's talent tree: its four cards (two main, two minor) and its level.
class TalentStagePanelScript final : public engine::Component {
public:
    engine::Ref<TalentCardScript> first_main_talents, second_main_talents, first_minor_talents, second_minor_talents;
    engine::Ref<engine::ui::Text> level_number_text;
    engine::Ref<TalentsPanelScript> talentsPanelScript;
    engine::Ref<TalentStagePanelScript> previousTalentLevelManager;
    TalentStage talentStage;
    HeroType heroType = HeroType::Swordsman;

    int level_num() const { return level_num_; }

    void SetUpLevel(const TalentStage& talentLevel, TalentsPanelScript& panel,
                    engine::Ref<TalentStagePanelScript> previous, HeroType hero);
    void SetUpLevelCards();
    void UpdateLevelCards();
    // Refreshes the next stage first (its first main talent may have opened), then this one.
    void OnCardBought();
    engine::Ref<TalentCardScript> GetTalentCardOfType(TalentCardType type) const;
    // The card that must be owned before the card in `type` can be bought; the card itself for
    // the first main talent of a tree's first stage.
    engine::Ref<TalentCardScript> GetParentTalentCardForCardType(TalentCardType type) const;

    void Inspect(engine::Inspector& in) const override;

private:
    int level_num_ = 0;
};
