/*
 * Ties a page object to its hero.
 */
#pragma once
#include "config/Enumerations.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"

// One hero's page of shop cards.
class ExplorePageScript final : public engine::Component {
public:
    HeroType pageHeroType = HeroType::Swordsman;
    HeroType GetPageHeroType() const { return pageHeroType; }
    // Deactivates the whole object, which is why the pages manager must include inactive objects
    // in its search.
    void ShowPage(bool show) { gameObject().SetActive(show); }
    void Inspect(engine::Inspector& in) const override;
};
