#pragma once
// The hand-written registration most managers do when their component is created. It never
// creates a manager on access: these are reached only after the scene made them (Singleton.h is
// the base for the few that may be reached earlier).
#include "engine/Scene.h"

// A different registered instance makes the newcomer destroy its own scene object. Answers
// whether `self` is now the instance (the caller then runs its own start-up work).
template <class T>
bool RegisterPlainInstance(engine::Ref<T>& instance, T& self) {
    if (instance && !instance.Is(&self)) {
        self.scene().Destroy(self.gameObject());
        return false;
    }
    instance = self;
    return true;
}

// Any registered instance makes the newcomer destroy its own scene object.
template <class T>
bool RegisterFirstInstance(engine::Ref<T>& instance, T& self) {
    if (instance) {
        self.scene().Destroy(self.gameObject());
        return false;
    }
    instance = self;
    return true;
}
