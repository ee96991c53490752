/*
 * Forwards a component's requests to its object's scene and works out printable class names.
 * Enabled changes go to the scene itself and timed sequences to its scheduler, both reached
 * through object_, so these calls need a component already attached to an object. Both
 * StartSequence forms end in StartSequenceOn.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>

#include "engine/Scene.h"

namespace engine {

Component::~Component() {
    // The scene is reached only when a sequence is still linked; otherwise object_ is not touched.
    if (sequences_ != kNoSequence) scene().sequences().ForgetOwner(*this);
}

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    scene().UpdateEnabledState(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroying_ && object_->activeInHierarchy(); }

SequenceHandle Component::StartSequence(Sequence sequence) { return StartSequenceOn(std::move(sequence), nullptr); }

SequenceHandle Component::StartSequence(Sequence sequence, Component& alsoOn) {
    // The sequence is dropped unrun and the caller gets an empty handle.
    if (alsoOn.destroying_) return {};
    return StartSequenceOn(std::move(sequence), &alsoOn);
}

SequenceHandle Component::StartSequenceOn(Sequence sequence, Component* alsoOn) {
    Scheduler& s = scene().sequences();
    // Known before the first run, so that StopAllSequences inside it reaches it too.
    const SequenceHandle h = s.Prepare(std::move(sequence), this);
    if (!h) return h;
    // Bound before the first run, which may already destroy `alsoOn`.
    if (alsoOn && alsoOn != this) s.Bind(h, *alsoOn);
    s.RunFirst(h);
    return h;
}

void Component::StopSequence(SequenceHandle handle) { scene().sequences().Stop(handle); }

void Component::StopAllSequences() { scene().sequences().StopAllOf(*this); }

std::string_view Component::TypeName() const { return TypeNameOf(typeid(*this)); }

std::string_view TypeNameOf(const std::type_info& type) {
    // Map nodes stay put as later types are added, so views returned earlier remain valid.
    static std::map<std::type_index, std::string> names;
    const std::type_index key(type);
    auto it = names.find(key);
    if (it == names.end()) {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(key.name(), nullptr, nullptr, &status),
                                                         std::free);
        // Falls back to the raw type name when demangling fails. In "engine::Collider" the last
        // "::" is at 6, so cutting at 8 leaves "Collider".
        std::string name = status == 0 && demangled ? demangled.get() : key.name();
        // Host classes are spelled without their namespace, like the game's own classes.
        if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
        it = names.emplace(key, std::move(name)).first;
    }
    return it->second;
}

}  // namespace engine
