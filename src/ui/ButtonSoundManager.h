#pragma once
#include "engine/Component.h"
#include "engine/Sound.h"
#include "engine/ui/Button.h"

// The click every button makes. Only the buttons active when the manager is created get it;
// a button that appears later clicks once AddSoundToButton is called for it.
class ButtonSoundManager final : public engine::Component {
public:
    static inline engine::Ref<ButtonSoundManager> Instance;

    engine::SoundClip clickSound;
    engine::Ref<engine::SoundSource> audioSource;

    void PlayClickSound();
    void AddSoundToAllButtons();
    void AddSoundToButton(engine::ui::Button& button);

    void OnCreated() override;
    void Inspect(engine::Inspector& in) const override {
        in.Field("clickSound", clickSound);
        in.Field("clicks", audioSource ? audioSource->oneShotCount : 0);
    }
};
