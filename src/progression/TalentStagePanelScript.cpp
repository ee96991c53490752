/*
 * Fills one stage's four cards from its config and answers how the cards depend on one another.
 * SetUpLevel stores the stage, the page and the stage before it, then sets the cards up and hands
 * them this panel. Through it a card can ask for its parent card and report a purchase, which
 * refreshes the following stage and this one. Stages are linked backwards by
 * previousTalentLevelManager and forwards through the page's list of stages.
 */
#include "progression/TalentStagePanelScript.h"

#include <string>

#include "engine/Format.h"
#include "engine/Log.h"
#include "progression/TalentsPanelScript.h"

void TalentStagePanelScript::SetUpLevel(const TalentStage& talentLevel, TalentsPanelScript& panel,
                                        engine::Ref<TalentStagePanelScript> previous, HeroType hero) {
    // The fields come first because SetUpLevelCards reads talentStage and passes this panel to the
    // cards.
    talentsPanelScript = panel;
    previousTalentLevelManager = std::move(previous);
    talentStage = talentLevel;
    level_num_ = talentLevel.requiredLevel;
    heroType = hero;
    SetUpLevelCards();
    engine::ui::SetText(level_number_text, engine::Format("Level {0}", level_num_));
    // Each card and buy button gets a name of its own, so that a script can read and press it.
    for (const auto& card : {first_main_talents, second_main_talents, first_minor_talents, second_minor_talents}) {
        if (!card) continue;
        // For the hero Archer, level 3 and slot FirstMain the objects become
        // TalentArcher3FirstMainCard and TalentArcher3FirstMainBuyButton.
        const std::string name = engine::Format("Talent{0}{1}{2}", heroType, level_num_, card->talentCardType);
        card->gameObject().SetName(name + "Card");
        if (card->buy_button_image) card->buy_button_image->gameObject().SetName(name + "BuyButton");
    }
}

void TalentStagePanelScript::SetUpLevelCards() {
    const std::pair<engine::Ref<TalentCardScript>, const TalentScript*> pairs[] = {
        {first_main_talents, &talentStage.first_main_talents},
        {second_main_talents, &talentStage.second_main_talents},
        {first_minor_talents, &talentStage.first_minor_talents},
        {second_minor_talents, &talentStage.second_minor_talents}};
    for (const auto& [card, talent] : pairs) {
        if (!card) continue;
        const auto& standart = talent->StandartTalentParameters;
        const auto& special = talent->SpecialTalentParameters;
        // A standard parameter wins when both are set. With neither set the card is not set up,
        // and the log gets a warning.
        if (standart.StandartParameter != StandartChangableParameters::None)
            card->SetUpCard(*this, standart.StandartParameter, standart.value_change, standart.price);
        else if (special.SpecialParameter != SpecialChangableParameters::None)
            card->SetUpSpecialCard(*this, special.SpecialParameter, special.N1_value_change, special.N2_value_change,
                                   special.price);
        else
            engine::Log::Warning("You didn't setted correct talent card");
    }
}

void TalentStagePanelScript::UpdateLevelCards() {
    for (const auto& card : {first_main_talents, second_main_talents, first_minor_talents, second_minor_talents})
        if (card) card->UpdateCardView();
}

void TalentStagePanelScript::OnCardBought() {
    if (talentsPanelScript) {
        // The stages are numbered 1, 2, 3 in order: the list position of this stage's number is
        // the stage after it.
        const auto& stages = talentsPanelScript->StagesOf(heroType);
        // With three stages, buying in stage 1 refreshes stages[1], the second stage; in stage 3
        // the index 3 is past the end, so there is no next stage.
        if (level_num_ >= 0 && level_num_ < static_cast<int>(stages.size()))
            if (const auto& next = stages[static_cast<std::size_t>(level_num_)]) next->UpdateLevelCards();
    }
    UpdateLevelCards();
}

engine::Ref<TalentCardScript> TalentStagePanelScript::GetTalentCardOfType(TalentCardType type) const {
    switch (type) {
        case TalentCardType::FirstMain: return first_main_talents;
        case TalentCardType::SecondMain: return second_main_talents;
        case TalentCardType::FirstMinor: return first_minor_talents;
        case TalentCardType::SecondMinor: return second_minor_talents;
        case TalentCardType::None: break;
    }
    // None has no card, so callers must test the Ref before using it.
    return {};
}

// The cards form a chain: the previous stage's second main opens the first main, which opens the
// second main, which opens both minors. So the first main of stage 2 depends on the second main of
// stage 1, and minor cards open nothing.
engine::Ref<TalentCardScript> TalentStagePanelScript::GetParentTalentCardForCardType(TalentCardType type) const {
    switch (type) {
        case TalentCardType::FirstMain:
            return previousTalentLevelManager ? previousTalentLevelManager->second_main_talents : first_main_talents;
        case TalentCardType::SecondMain: return first_main_talents;
        case TalentCardType::FirstMinor:
        case TalentCardType::SecondMinor: return second_main_talents;
        case TalentCardType::None: break;
    }
    return {};
}

void TalentStagePanelScript::Inspect(engine::Inspector& in) const {
    in.Field("level_num", level_num_);
    in.Field("heroType", heroType);
    in.Field("level_number_text", level_number_text);
}
