/*
 * Marks a scene object as the page of one hero type and switches that whole object on or off,
 * keeping no visibility flag of its own.
 */
#pragma once
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "ui/PageTypes.h"

// One hero's page of the talent tree.
class HeroTalentPageScript final : public engine::Component {
public:
    HeroTalentPageType heroPageType = HeroTalentPageType::Swordsman;

    void ShowPage(bool show) { gameObject().SetActive(show); }

    void Inspect(engine::Inspector& in) const override {
        in.Field("heroPageType", heroPageType);
        in.Field("shown", gameObject().activeSelf());
    }
};
