#include "engine/ui/Screen.h"

namespace engine::ui {
namespace {
int gWidth = 1080, gHeight = 1920;
Rect gSafe{0, 0, 1080, 1920};
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
Rect Screen::safeArea() { return gSafe; }
void Screen::Set(int width, int height, Rect safeArea) {
    gWidth = width;
    gHeight = height;
    gSafe = safeArea;
}

}  // namespace engine::ui
