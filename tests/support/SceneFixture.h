#pragma once
// A scene to build objects in and a log capture, on process-wide state put back to a fresh
// run's (see ProcessState), the same for every test that uses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "support/ProcessState.h"

namespace test {

class SceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Put back before the scene goes too: a fixture's own preference store may be gone by then.
    ~SceneFixture() override { ProcessState::Reset(); }

    engine::SceneObject& Create(const std::string& name, engine::SceneObject* parent = nullptr) {
        return scene.CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) scene.Frame(dt);
    }

    ProcessState processState;  // first: put back before the scene is made, and once more after it is gone
    engine::LogCapture log;
    engine::Scene scene;
};

// Writes "<name>.<Hook>" into a shared journal for every hook it receives, so a test can assert
// the order of hooks across components.
class HookJournal : public engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string name;

    void OnCreated() override { Note("OnCreated"); }
    void OnEnabled() override { Note("OnEnabled"); }
    void OnDisabled() override { Note("OnDisabled"); }
    void OnBeforeFirstFrame() override { Note("OnBeforeFirstFrame"); }
    void OnFrame() override { Note("OnFrame"); }
    void OnLateFrame() override { Note("OnLateFrame"); }
    void OnPhysicsStep() override { Note("OnPhysicsStep"); }
    void OnDestroyed() override { Note("OnDestroyed"); }

protected:
    void Note(const char* hook) {
        if (journal) journal->push_back(name + "." + hook);
    }
};

// Adds a HookJournal named `name` writing into `journal`. OnCreated is already noted when the
// scene is not inside a Construction batch, so the journal is set from the constructor.
inline HookJournal& AddJournal(engine::SceneObject& object, std::vector<std::string>& journal, std::string name) {
    struct Journal final : HookJournal {
        Journal(std::vector<std::string>& j, std::string n) {
            journal = &j;
            this->name = std::move(n);
        }
    };
    return object.AddComponent<Journal>(journal, std::move(name));
}

}  // namespace test
