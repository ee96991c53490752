#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"

// Turns a panel placed among the 3D objects (a health bar, a label) toward the camera, or holds
// it at fixed angles.
class CanvasLookAtCamera final : public engine::Component {
public:
    static constexpr const char* kCameraTag = "MainCamera";

    bool _hardLookToVector = false;
    engine::Vector3 _lookVector;
    engine::Ref<engine::Transform> mainCamera;

    void OnBeforeFirstFrame() override;
    void OnFrame() override;

private:
    // What the last turn toward the camera was worked out from, and the rotation it left: the
    // panels and the camera mostly stand still, and the turn is the same while all of these are.
    struct Look {
        engine::Vector3 from, to;
        engine::Quaternion parentRotation, localRotation;
    };
    Look last_;
    bool looked_ = false;
};
