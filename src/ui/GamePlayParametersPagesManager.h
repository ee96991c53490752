#pragma once
#include <vector>

#include "engine/Component.h"
#include "ui/CanvasGroupToggle.h"
#include "ui/GamePlayParametersButtonScript.h"
#include "ui/GamePlayParametersPageScript.h"

// Switches the parameters panel between its attack, defence and economics pages.
class GamePlayParametersPagesManager final : public engine::Component {
public:
    static inline engine::Ref<GamePlayParametersPagesManager> Instance;
    static constexpr float kDimmedButtonAlpha = 0.1f;

    std::vector<engine::Ref<GamePlayParametersPageScript>> pages;
    std::vector<engine::Ref<GamePlayParametersButtonScript>> buttons;
    engine::Ref<CanvasGroupToggle> canvasGroupToggle;
    ParametersPageTypes cur_menu_page_type = ParametersPageTypes::AttackParameters;

    // `page_type` is the page button's index into ParametersPageTypes; out of range throws
    // std::out_of_range "Index is out of range for the enum." and changes nothing.
    void SwitchPage(int page_type);
    void HighlightLastButton(int page_type);

    void OnCreated() override;
    void Inspect(engine::Inspector& in) const override { in.Field("cur_menu_page_type", cur_menu_page_type); }
};
