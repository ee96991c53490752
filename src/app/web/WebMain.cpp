// herodefence in a browser tab. The page (web/shell.js) mounts the save folder from the browser's
// storage and takes the save's lock before this runs; the frames then come from the browser's
// animation frames, one call each.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <exception>
#include <memory>
#include <string>

#include "app/web/WebGame.h"
#include "engine/Storage.h"

namespace {

constexpr const char* kSaveFolder = "/save";
constexpr const char* kAssets = "/assets";

std::unique_ptr<WebGame> gGame;

// The page stores the save folder in the browser's storage after a change (coalescing changes
// that come while a store is under way).
EM_JS(void, StoreSaveFolder, (), { Module.storeSaveFolder(); });
EM_JS(void, ShowFailure, (const char* text), { Module.showFailure(UTF8ToString(text)); });

void Tick() {
    if (gGame && !gGame->Offer(emscripten_get_now() / 1000.0)) emscripten_cancel_main_loop();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void herodefence_visible(int visible) {
    if (gGame) gGame->SetVisible(visible != 0);
}

EMSCRIPTEN_KEEPALIVE void herodefence_quit() {
    if (gGame) gGame->Quit();
}

EMSCRIPTEN_KEEPALIVE void herodefence_hold(int held) {
    if (gGame) gGame->Hold(held != 0);
}

// The page's test hook: a line of the headless command language, answered with what it printed.
EMSCRIPTEN_KEEPALIVE const char* herodefence_command(const char* line) {
    static std::string answer;
    answer = gGame ? gGame->Command(line) : std::string("[error] the game has not started\n");
    return answer.c_str();
}
}

int main() {
    engine::Storage::SetChangeListener(StoreSaveFolder);
    try {
        gGame = std::make_unique<WebGame>(kSaveFolder, kAssets);
    } catch (const std::exception& e) {
        ShowFailure(e.what());
        return 1;
    }
    // 0: at the browser's own animation frames, which the pacer thins to the game's rate.
    emscripten_set_main_loop(Tick, 0, 0);
    return 0;
}
