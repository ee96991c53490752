#pragma once
#include <vector>

#include "config/Enumerations.h"
#include "core/Singleton.h"
#include "progression/ExplorePageScript.h"

// Shows one hero's shop page at a time.
class ExplorePagesManager final : public Singleton<ExplorePagesManager> {
public:
    std::vector<engine::Ref<ExplorePageScript>> explorePages;

    // Shows the page of `heroType` and hides every other one; a hero without a page hides all.
    void SwitchNeededPage(HeroType heroType);

    // Gathers every page script below it, inactive ones included.
    void OnBeforeFirstFrame() override;
};
