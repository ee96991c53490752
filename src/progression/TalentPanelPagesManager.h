/*
 * Holds the heroes' talent pages and switches between them by type.
 */
#pragma once
#include <vector>

#include "core/Singleton.h"
#include "progression/HeroTalentPageScript.h"

// Shows one hero's talent page at a time.
class TalentPanelPagesManager final : public Singleton<TalentPanelPagesManager> {
public:
    std::vector<engine::Ref<HeroTalentPageScript>> heroTalentPages;

    void ShowPage(HeroTalentPageType heroTalentPageType) {
        // Pages that do not match are called with false, so switching needs no record of the page
        // shown before.
        for (const auto& page : heroTalentPages)
            if (page) page->ShowPage(page->heroPageType == heroTalentPageType);
    }
};
