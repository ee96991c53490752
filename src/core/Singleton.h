#pragma once
// The generic manager base: finds or creates its instance on first access and answers nothing
// once the application is quitting. Only the managers that others may reach before the scene has
// made them use it; the rest register by hand (PlainSingleton.h), which costs no lock.
#include <mutex>
#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"

template <class T>
class Singleton : public engine::Component {
public:
    static engine::Ref<T> Instance() {
        if (_isApplicationQuitting) {
            engine::Log::Warning(
                "[Singleton] Instance of {0} is being accessed after the application is quitting. Returning null.",
                engine::TypeNameOf(typeid(T)));
            return {};
        }
        std::lock_guard<std::recursive_mutex> guard(Lock());
        if (!_instance) {
            engine::Scene* scene = engine::Scene::Current();
            if (!scene) return {};
            if (T* found = scene->template FindFirst<T>(true)) _instance = *found;
            if (!_instance) {
                engine::SceneObject& object = scene->CreateObject({});
                T& created = object.AddComponent<T>();
                _instance = created;
                object.SetName(std::string(engine::TypeNameOf(typeid(T))) + " (Singleton)");
                object.MarkPersistent();
            }
        }
        return _instance;
    }

    // Creation hook; subclasses that extend it call this first.
    void OnCreated() override {
        T* self = static_cast<T*>(this);
        if (_instance) {
            if (!_instance.Is(self)) scene().Destroy(gameObject());
            return;
        }
        _instance = *self;
        gameObject().MarkPersistent();
    }

    void OnQuitting() override { _isApplicationQuitting = true; }

protected:
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;  // created when the type is first used
        return lock;
    }
    static inline engine::Ref<T> _instance;
    static inline bool _isApplicationQuitting = false;
};
