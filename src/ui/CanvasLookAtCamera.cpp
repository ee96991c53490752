#include "ui/CanvasLookAtCamera.h"

#include "engine/Log.h"
#include "engine/Scene.h"

void CanvasLookAtCamera::OnBeforeFirstFrame() {
    if (engine::SceneObject* camera = scene().FindObjectWithTag(kCameraTag)) mainCamera = camera->transform();
    if (!mainCamera)
        engine::Log::Error("Main Camera not found. Please make sure your main camera has the tag 'MainCamera'.");
}

void CanvasLookAtCamera::OnFrame() {
    if (!mainCamera) return;
    if (_hardLookToVector)
        transform().SetRotation(engine::Quaternion::Euler(_lookVector.x, _lookVector.y, _lookVector.z));
    else
        transform().LookAt(mainCamera->position());
}
