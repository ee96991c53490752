#pragma once
// What a program that plays through the driver may see of the game besides its buttons: the
// counters a player reads off the screen, the wave and the run's time, which skills are ready
// and the cards on offer. It reads, never changes; acting goes through the driver's commands.
#include <string>
#include <vector>

#include "config/Enumerations.h"

class UpdateCardObjBase;

class DriverView {
public:
    // A card of the open offer and the button that buys it.
    struct OfferedCard {
        const UpdateCardObjBase* card;
        std::string buyButton;
    };

    // The HUD's counters; 0 before the scene has made their managers.
    float Silver() const;
    float Gold() const;
    float Diamonds() const;
    // The wave under way (0 without a wave manager) and the run's game time so far.
    int Wave() const;
    double RunGameSeconds() const;

    // The heroes whose skill button would fire now: a wave is spawning, the run is not paused,
    // the hero stands and its skill has cooled down. In the roster's order.
    const std::vector<HeroType>& ReadySkills();

    // The cards of the offer panel (the three standard, then the special ones) with their buy
    // buttons, and how many the player bought in this offer.
    const std::vector<OfferedCard>& OfferedCards();
    int CardsBoughtInOffer() const;
    bool HasOffer() const;

private:
    std::vector<HeroType> readySkills_;
    std::vector<OfferedCard> offered_;
};
