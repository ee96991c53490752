#pragma once
// The UI pages: every object with a canvas group that shows (alpha above 0) is a page; its texts
// and buttons are drawn in a column, in hierarchy order, unless an element's RectTransform gives
// it a rectangle (offsets from its anchor in the screen's reference pixels, y downwards). A
// button is labelled with the texts under it and is lit when it can be clicked.
#include <string>
#include <vector>

#include <SDL.h>

#include "app/sdl/SdlTextCache.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class PageView {
public:
    // Draws the pages into `area` and remembers where the buttons are.
    void Draw(SDL_Renderer& renderer, const engine::Scene& scene, SDL_Rect area, SdlTextCache& text,
              SdlTextCache& small);
    // Clicks the button drawn under the point (the one drawn last when they overlap); answers
    // whether there was one.
    bool ClickAt(int x, int y);
    // Scrolls the column by `pixels` (positive: towards the end).
    void Scroll(int pixels) { scroll_ += pixels; }

private:
    struct Hit {
        engine::Ref<engine::ui::Button> button;
        SDL_Rect rect;
    };
    struct Pen {
        SDL_Renderer* renderer;
        SdlTextCache* text;
        SdlTextCache* small;  // page names
        SDL_Rect area;
        int y;
        Uint8 alpha;
    };

    void DrawElement(Pen& pen, const engine::SceneObject& object);
    void DrawPageName(Pen& pen, const engine::SceneObject& page);
    void DrawText(Pen& pen, const engine::SceneObject& object, const engine::ui::Text& text);
    void DrawButton(Pen& pen, const engine::SceneObject& object, engine::ui::Button& button);
    bool PlacedRect(const engine::SceneObject& object, const SDL_Rect& area, SDL_Rect& out) const;
    void CollectLabel(const engine::SceneObject& object);

    std::vector<Hit> hits_;
    std::string label_, plain_;
    SDL_Rect area_{};
    int scroll_ = 0;
};
