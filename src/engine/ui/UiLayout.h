#pragma once
// The UI as it is on screen this frame: every visible element of every canvas with its
// rectangle in window pixels, in drawing order (a parent before its children, children in
// sibling order, canvases by sorting order), and which button a press reaches.
#include <cstddef>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::ui {

struct UiNode {
    const SceneObject* object = nullptr;
    Rect rect;        // window pixels
    float alpha = 1;  // the product of the canvas groups above it, its own included
    int depth = 0;    // 0 for a canvas
    const Image* image = nullptr;
    const Text* text = nullptr;
    Button* button = nullptr;
    const Slider* slider = nullptr;
    bool takesPresses = true;    // no canvas group above it lets presses through
    bool blocksPresses = false;  // a canvas group that blocks, or an image that catches presses
};

class UiLayout {
public:
    // Reference pixels to window pixels: the factor that fits the whole reference layout.
    static float ScaleFor(float windowWidth, float windowHeight);
    // The reference layout's own 1080 x 1920 area at that scale, centred in the window.
    static Rect ReferenceAreaFor(float windowWidth, float windowHeight);

    // Lays out every canvas of the scene for a window of this size. Elements under an inactive
    // object or a canvas group with no alpha left are not on screen and not listed. The transform
    // of every anchored element is set to where its pivot lies, in reference pixels of the canvas.
    void Build(const Scene& scene, float windowWidth, float windowHeight);

    const std::vector<UiNode>& nodes() const { return nodes_; }
    float scale() const { return scale_; }
    // The canvas in reference pixels: at least the reference size, more in one direction when
    // the window's shape differs from the reference's.
    Rect canvasRect() const { return canvas_; }
    // The reference layout's own 1080 x 1920 area, centred in the window, in window pixels.
    Rect referenceArea() const;

    // The button a press at (x, y) in window pixels clicks: the topmost element under the point
    // that takes presses decides. A clickable button is pressed; a button that cannot be clicked
    // now, a canvas group that blocks presses or an image that catches them ends the search with
    // nothing pressed. Elements under a canvas group that lets presses through are passed over.
    Button* ButtonAt(float x, float y) const;
    // The node of an object, or nullptr when it is not on screen.
    const UiNode* Find(const SceneObject& object) const;
    // One past the last node of the object's subtree in drawing order, or 0 when the object is
    // not on screen: a renderer draws something of its own between that part and the rest.
    std::size_t SubtreeEnd(const SceneObject& object) const;

    // Canvases are looked up once; a scene that adds one later calls this.
    void ForgetCanvases() { canvases_.clear(); }

private:
    void Visit(const SceneObject& object, const Rect& parentRect, float alpha, bool takesPresses, int depth,
               const Slider* parentSlider);
    void FindCanvases(const Scene& scene);

    std::vector<Ref<Canvas>> canvases_;
    std::vector<UiNode> nodes_;
    float scale_ = 1;
    float windowWidth_ = 0, windowHeight_ = 0;
    Rect canvas_;
};

}  // namespace engine::ui
