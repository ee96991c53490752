#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

// A floating combat number: damage, a critical hit or a heal. It holds what the renderer draws.
// Popups come from the scene's pool, so each set-up starts from the plain look.
class MobsVisualDamageScript final : public engine::Component {
public:
    std::string text;
    engine::Color color{1, 1, 1, 1};
    float scale = 1;
    bool isCrit = false;
    bool isHeal = false;

    void SetUpDamageText(int damage) { SetUpText(damage, false); }
    // The red, enlarged look of a critical hit.
    void MakeThisDamageCrit() {
        isCrit = true;
        color = {1, 0.15f, 0.1f, 1};
        scale = 1.5f;
    }
    void SetUpHealText(int heal) { SetUpText(heal, true); }
    void MakeThisHeal() {
        isHeal = true;
        color = {0.2f, 0.9f, 0.3f, 1};
    }

    // Jumps a popup once (power 1, 0.7 s) from `at` to a random point a little above it, then
    // gives it back to the scene's pool. The offsets are drawn x, y, z in that order.
    static void JumpAndVanish(engine::Ref<engine::SceneObject> popup, const engine::Vector3& at);

    void Inspect(engine::Inspector& in) const override {
        in.Field("text", text);
        in.Field("isCrit", isCrit);
        in.Field("isHeal", isHeal);
    }

private:
    // The number (after a "+" for a heal) in the plain white look, written into the text's own
    // buffer: a popup shown again allocates nothing.
    void SetUpText(int number, bool plus);
};
