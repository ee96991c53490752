/*
 * Finds the tagged camera before the first frame, then sets the panel's world rotation each frame,
 * from fixed angles or along the line from panel to camera. The camera turn is skipped while its
 * remembered inputs and result still match.
 */
#include "ui/CanvasLookAtCamera.h"

#include <cstring>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

// Bit for bit, so that a turn kept is exactly the one that would have been worked out again.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void CanvasLookAtCamera::OnBeforeFirstFrame() {
    if (engine::SceneObject* camera = scene().FindObjectWithTag(kCameraTag)) mainCamera = camera->transform();
    if (!mainCamera)
        engine::Log::Error("Main Camera not found. Please make sure your main camera has the tag 'MainCamera'.");
}

void CanvasLookAtCamera::OnFrame() {
    if (!mainCamera) return;
    engine::Transform& self = transform();
    if (_hardLookToVector) {
        self.SetRotation(engine::Quaternion::Euler(_lookVector.x, _lookVector.y, _lookVector.z));
        // Forgets the last look, so the panel turns to the camera again once the fixed angles are
        // switched off.
        looked_ = false;
        return;
    }
    const Look now{self.position(), mainCamera->position(),
                   self.parent() ? self.parent()->rotation() : engine::Quaternion::Identity(), self.localRotation()};
    if (looked_ && SameBits(now.from, last_.from) && SameBits(now.to, last_.to) &&
        SameBits(now.parentRotation, last_.parentRotation) && SameBits(now.localRotation, last_.localRotation))
        return;
    self.SetRotation(engine::Quaternion::LookRotation(now.to - now.from));
    last_ = now;
    // Read back after the turn, because `now` holds the rotation from before it and would not
    // match next frame.
    last_.localRotation = self.localRotation();
    looked_ = true;
}
