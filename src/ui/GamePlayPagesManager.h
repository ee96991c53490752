#pragma once
#include <vector>

#include "engine/Component.h"
#include "ui/CanvasGroupToggle.h"
#include "ui/GamePlayPageScript.h"

// Shows and hides the in-run overlays: pause, game end, upgrade cards, stage completed.
class GamePlayPagesManager final : public engine::Component {
public:
    static inline engine::Ref<GamePlayPagesManager> Instance;

    std::vector<engine::Ref<GamePlayPageScript>> pages;
    engine::Ref<CanvasGroupToggle> canvasGroupToggle;
    GamePlayPageTypes cur_menu_page_type = GamePlayPageTypes::Pause;

    // Shows `new_page` and fades out every other page, hidden ones included.
    void SwitchPage(GamePlayPageTypes new_page);
    // Shows or hides exactly that page; records it as current either way.
    void TurnExactPage(GamePlayPageTypes new_page, bool turn);

    void OnCreated() override;
    void Inspect(engine::Inspector& in) const override { in.Field("cur_menu_page_type", cur_menu_page_type); }
};
