#pragma once
#include "engine/Component.h"

namespace Tessel::Analytics {

// The analytics holder: one instance that survives scene changes and does nothing else.
class Analytics final : public engine::Component {
public:
    static inline engine::Ref<Analytics> Instance;
    void OnCreated() override;
};

}  // namespace Tessel::Analytics
