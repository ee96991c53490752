/*
 * Marks the object persistent only when RegisterFirstInstance accepts this component as Instance.
 */
#include "analytics/Analytics.h"

#include "core/PlainSingleton.h"
#include "engine/SceneObject.h"

namespace Tessel::Analytics {

void Analytics::OnCreated() {
    if (RegisterFirstInstance(Instance, *this)) gameObject().MarkPersistent();
}

}  // namespace Tessel::Analytics
