/*
 * Fills in a pooled popup's number and look, then tweens it and returns it to the pool.
 */
#include "waves/MobsVisualDamageScript.h"

#include <charconv>

#include "engine/Random.h"
#include "engine/Scene.h"

void MobsVisualDamageScript::SetUpText(int number, bool plus) {
    // The longest 32-bit number, -2147483648, takes 11 characters, so a sign in front still fits.
    char digits[16];
    char* end = digits;
    if (plus) *end++ = '+';
    end = std::to_chars(end, digits + sizeof digits, number).ptr;
    text.assign(digits, end);
    // Clears what the last use left, so the crit or heal look must be applied after this.
    color = {1, 1, 1, 1};
    scale = 1;
    isCrit = false;
    isHeal = false;
}

void MobsVisualDamageScript::JumpAndVanish(engine::Ref<engine::SceneObject> popup, const engine::Vector3& at) {
    const float dx = engine::Random::Range(-1.0f, 1.0f);
    const float dy = engine::Random::Range(0.3f, 0.6f);
    const float dz = engine::Random::Range(-1.0f, 1.0f);
    // Checked after the draws, so a missing popup still uses up three random numbers.
    if (!popup) return;
    // The callback holds only the handle, small enough to live inside the callback itself.
    popup->scene().tweens().Jump(popup->transform(), at + engine::Vector3{dx, dy, dz}, 1.0f, 1, 0.7f,
                                 engine::Ease::OutQuad, [popup] {
                                     if (popup) popup->scene().PoolOf(*popup).Give(*popup.Get());
                                 });
}
