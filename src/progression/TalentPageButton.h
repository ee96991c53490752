#pragma once
#include "engine/Component.h"
#include "engine/ui/Button.h"
#include "ui/PageTypes.h"

// A hero's button on the talent page: shows that hero's tree.
class TalentPageButton final : public engine::Component {
public:
    HeroTalentPageType heroTalentPageType = HeroTalentPageType::Swordsman;
    engine::Ref<engine::ui::Button> button;

    void ShowPage();

    void OnCreated() override;
    void Inspect(engine::Inspector& in) const override { in.Field("heroTalentPageType", heroTalentPageType); }
};
