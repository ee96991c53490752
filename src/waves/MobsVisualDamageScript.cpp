#include "waves/MobsVisualDamageScript.h"

#include "engine/Random.h"
#include "engine/Scene.h"

void MobsVisualDamageScript::JumpAndVanish(engine::Ref<engine::SceneObject> popup, const engine::Vector3& at) {
    const float dx = engine::Random::Range(-1.0f, 1.0f);
    const float dy = engine::Random::Range(0.3f, 0.6f);
    const float dz = engine::Random::Range(-1.0f, 1.0f);
    if (!popup) return;
    engine::Scene& scene = popup->scene();
    scene.tweens().Jump(popup->transform(), at + engine::Vector3{dx, dy, dz}, 1.0f, 1, 0.7f, engine::Ease::OutQuad,
                        [popup, &scene] {
                            if (popup) scene.Destroy(*popup.Get());
                        });
}
