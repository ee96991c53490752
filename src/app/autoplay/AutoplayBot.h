#pragma once
// A simple player for balance runs and demonstrations. It reads what the driver's view shows (the
// counters, the wave, the ready skills, the cards on offer and on the open pages) and whether a
// button can be pressed, as a player reads the screen, and acts only through the headless
// driver's commands (`click NAME`, `frames N`), as a script would, so whatever hears the
// driver's commands hears the bot's too.
//
// In a run it buys the affordable cards its score prefers, rerolls when no card scores, skips,
// and fires each skill when it is ready; when the heroes fall it ends the run. Between runs it
// claims the idle chest when it holds something, spends gold in the shop and diamonds on the
// talents the level allows.
#include <functional>
#include <map>
#include <string>

#include "app/RunSummary.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"

class HeadlessDriver;
class UpdateCardObjBase;

class AutoplayBot {
public:
    struct Options {
        int framesPerLook = 5;  // frames run between two looks at the scene
        // A run still going after this much game time is ended by the bot (pause, then end).
        double maxRunGameSeconds = 4 * 3600.0;
    };
    // Hears the bot after every look in a run: the wave under way and the run's game time.
    using Progress = std::function<void(int wave, double gameSeconds)>;

    AutoplayBot(engine::Scene& scene, HeadlessDriver& driver, Options options, Progress progress = nullptr);

    // From the menu: starts a run, plays it to its end and returns to the menu. Throws
    // std::runtime_error when a command fails or the run cannot be brought to an end.
    RunSummary PlayRun();
    // In the menu: the chest, the shop, the talents; back on the main page after.
    void SpendBetweenRuns();

    // How much the bot wants a card: 0 means not at all. Higher is better; ties go to the cheaper.
    static int CardScore(const UpdateCardObjBase& card, int wave);

private:
    void Command(const std::string& line);
    void Frames(int count) { Command("frames " + std::to_string(count)); }
    void Click(const std::string& name) { Command("click " + name); }
    engine::ui::Button* ButtonNamed(const std::string& name);
    bool Clickable(const std::string& name);

    // One look in a run; answers false once the run has ended.
    bool Look();
    void PlayOffer();
    bool BuyBestCard(int wave);
    void FireReadySkills();
    void EndOverlongRun();
    void ClaimChest();
    void BuyInShop();
    void BuyTalents();

    engine::Scene& scene_;
    HeadlessDriver& driver_;
    Options options_;
    Progress progress_;
    std::map<std::string, engine::Ref<engine::ui::Button>> buttons_;
    RunSummary finished_;
    bool ended_ = false;
};
