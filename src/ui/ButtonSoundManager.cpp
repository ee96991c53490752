/*
 * Gives buttons their click sound. On creation the manager makes sure it has a sound source, then
 * subscribes a handler to every button the scene finds. Each handler goes through PlayClickSound,
 * which stays silent without a source or a named clip.
 */
#include "ui/ButtonSoundManager.h"

#include "core/PlainSingleton.h"
#include "engine/Scene.h"

void ButtonSoundManager::OnCreated() {
    if (!RegisterPlainInstance(Instance, *this)) return;
    if (!audioSource) audioSource = gameObject().AddComponent<engine::SoundSource>();
    audioSource->playOnAwake = false;
    AddSoundToAllButtons();
}

void ButtonSoundManager::PlayClickSound() {
    if (audioSource && !clickSound.name.empty()) audioSource->PlayOneShot(clickSound);
}

void ButtonSoundManager::AddSoundToAllButtons() {
    for (engine::ui::Button* button : scene().FindAll<engine::ui::Button>()) AddSoundToButton(*button);
}

void ButtonSoundManager::AddSoundToButton(engine::ui::Button& button) {
    // Each call adds another handler, so pass a button only once.
    const engine::Ref<ButtonSoundManager> self = *this;
    button.onClick.Subscribe([self] {
        if (self) self->PlayClickSound();
    });
}
