#pragma once
// Page panels for the page-manager tests: each an object with a canvas group and its page
// script. Frames are 1/16 s, so fades land on exact alphas.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "support/SceneFixture.h"
#include "ui/CanvasGroupToggle.h"

namespace test {

class PagesFixture : public SceneFixture {
protected:
    static constexpr float kStep = 0.0625f;

    // A fade takes its first step in the frame of the call, with that frame's time step.
    PagesFixture() { scene.Frame(kStep); }

    engine::ui::CanvasGroup& AddGroup(const std::string& name, bool shown) {
        auto& group = Create(name).AddComponent<engine::ui::CanvasGroup>();
        group.alpha = shown ? 1.0f : 0.0f;
        group.interactable = group.blocksRaycasts = shown;
        return group;
    }
    template <class Script, class Type>
    engine::Ref<Script> AddPage(const std::string& name, Type type, bool shown) {
        engine::ui::CanvasGroup& group = AddGroup(name, shown);
        auto& script = group.gameObject().AddComponent<Script>();
        script.menuPageType = type;
        script._canvas_group = group;
        return script;
    }
    // A page manager with its own toggle, as the scene builds them.
    template <class Manager>
    engine::Ref<Manager> AddPagesManager(const std::string& name) {
        engine::SceneObject& object = Create(name);
        Manager& manager = object.AddComponent<Manager>();
        manager.canvasGroupToggle = object.AddComponent<CanvasGroupToggle>();
        return manager;
    }
    engine::ui::CanvasGroup& Group(const std::string& name) const {
        return *scene.FindObject(name)->GetComponent<engine::ui::CanvasGroup>();
    }
    bool Shown(const std::string& name) const {
        const auto& g = Group(name);
        return g.alpha == 1.0f && g.interactable && g.blocksRaycasts;
    }
    bool Hidden(const std::string& name) const {
        const auto& g = Group(name);
        return g.alpha == 0.0f && !g.interactable && !g.blocksRaycasts;
    }
    // Runs `call`, which must fail with the page enumerations' out-of-range error.
    template <class Call>
    static void ExpectIndexOutOfRange(Call call) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Index is out of range for the enum.");
        }
    }
    // Long enough for every fade under way to end.
    void FinishFades() { scene.RunFor(0.3f, kStep); }
};

}  // namespace test
