/*
 * Wires the game together in a fixed order: managers, world points, heroes, the canvas with its
 * menu and in-run layers, and last the button clicks. A short-lived builder does this and keeps
 * what it creates in Ref fields, so later steps can use what earlier ones stored. Settings flow
 * from the loaded content into manager fields, while the template paths asked for on the way are
 * recorded. Once the scene is built, those paths and the ones named by the waves are checked
 * together, and the driver hooks are registered last.
 */
#include "scene/BuildMainScene.h"

#include <functional>
#include <string>
#include <vector>

#include "analytics/Analytics.h"
#include "analytics/FB_Analytics.h"
#include "analytics/HeroMeters.h"
#include "config/GameContent.h"
#include "core/GamePlayManager.h"
#include "core/SilverGoldManager.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/ParticleEffect.h"
#include "engine/Resources.h"
#include "engine/Sound.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "heroes/GameSpeedScaleManager.h"
#include "heroes/HeroesManager.h"
#include "progression/TalentsManager.h"
#include "scene/BuildHeroes.h"
#include "scene/CardOfferPanelBuilder.h"
#include "scene/ChestWindowBuilder.h"
#include "scene/DriverHooks.h"
#include "scene/ExplorePageBuilder.h"
#include "scene/MetersAndHistoryBuilder.h"
#include "scene/ParametersPanelBuilder.h"
#include "scene/SceneNames.h"
#include "scene/ScreensBuilder.h"
#include "scene/TalentsPageBuilder.h"
#include "scene/TemplateFactories.h"
#include "scene/layout/PageLayouts.h"
#include "ui/ButtonColorLerp.h"
#include "ui/CanvasGroupToggle.h"
#include "ui/GamePlayPageScript.h"
#include "ui/GamePlayPagesManager.h"
#include "ui/LiveGamePlayStatisticsManager.h"
#include "ui/MainUIPageScript.h"
#include "ui/MainUIPagesManager.h"
#include "ui/MenuPageScript.h"
#include "ui/MenuPagesManager.h"
#include "ui/MusicManager.h"
#include "ui/UICoinsFlyEffect.h"
#include "ui/UIManager.h"
#include "upgrades/ConstantUpgradeManager.h"
#include "upgrades/TemporaryUpgradeManager.h"
#include "upgrades/UpdateCardsPanelManager.h"
#include "waves/InfinitBackgroundFight.h"
#include "waves/WaveManager.h"

using engine::Ref;
using engine::SceneObject;
namespace ui = engine::ui;

namespace {

// Holds the handles that the build steps share. It is used for one Build() call and then
// destroyed, so nothing it leaves in the scene may point back to it; click handlers capture
// component handles instead.
class SceneBuilder {
public:
    SceneBuilder(engine::Scene& scene, const GameContent& content) : scene_(scene), content_(content) {}

    // The order matters. The world, hero and canvas steps dereference managers, BindButtons copies
    // the hero and button handles, which are empty until the steps before it have run, and the
    // screen helpers look up "Canvas" by name.
    void Build() {
        BuildManagers();
        BuildWorld();
        BuildHeroes();
        BuildCanvas();
        BindButtons();
        screens::BuildScreenHelpers(scene_, *scene_.FindObject("Canvas"), *heroesManager_);
    }

private:
    // Gives a manager an object of its own, named after its type. The result is a reference to the
    // component, which callers store as a Ref or use on the spot to fill its fields.
    template <class T>
    T& Manager() {
        SceneObject& o = scene_.CreateObject(std::string(engine::TypeNameOf(typeid(T))));
        return o.AddComponent<T>();
    }

    // A hidden page stays an active object: it is only transparent and deaf to clicks. The three
    // group fields are set together, because a page with alpha 0 that still blocked raycasts would
    // swallow clicks meant for what lies behind it.
    SceneObject& Page(const std::string& name, SceneObject& parent, bool shown) {
        SceneObject& o = scene_.CreateObject(name, &parent.transform());
        auto& group = o.AddComponent<ui::CanvasGroup>();
        group.alpha = shown ? 1.0f : 0.0f;
        group.interactable = shown;
        group.blocksRaycasts = shown;
        return o;
    }

    // The page must come from Page(), since its CanvasGroup is dereferenced without a check. Type
    // is deduced from the argument, so one template serves the main, menu and in-run page scripts,
    // each with its own enum.
    template <class Script, class Type>
    Script& PageScript(SceneObject& page, Type type) {
        Script& script = page.AddComponent<Script>();
        script.menuPageType = type;
        script._canvas_group = *page.GetComponent<ui::CanvasGroup>();
        return script;
    }

    ui::Text& Text(const std::string& name, SceneObject& parent, const std::string& text = {}) {
        SceneObject& o = scene_.CreateObject(name, &parent.transform());
        auto& t = o.AddComponent<ui::Text>();
        t.text = text;
        return t;
    }

    // The caption is a child object named after the button plus "Label", so a button "A" gets the
    // text object "ALabel". Button names must therefore differ, or a lookup by name becomes
    // ambiguous.
    ui::Button& Button(const std::string& name, SceneObject& parent, const std::string& label) {
        SceneObject& o = scene_.CreateObject(name, &parent.transform());
        auto& button = o.AddComponent<ui::Button>();
        Text(name + "Label", o, label);
        return button;
    }

    // The target must exist before the call, so callers create the text first and pass its
    // transform. Loading the item here also puts its path among the recorded requests, so it is
    // checked at start with the other templates.
    UICoinsFlyEffect& FlyEffect(const std::string& name, SceneObject& parent, const char* item,
                                Ref<engine::Transform> target) {
        SceneObject& o = scene_.CreateObject(name, &parent.transform());
        auto& area = o.AddComponent<ui::RectTransform>();
        area.sizeDelta = {80, 80};
        auto& effect = o.AddComponent<UICoinsFlyEffect>();
        effect.coinPrefab = engine::Resources::LoadTemplate(item);
        effect.spawnArea = area;
        effect.targetPosition = target;
        return effect;
    }

    // A manager is created before the first one that refers to it: the upgrade managers take the
    // game play manager and the wallet, and the meters take the waves and heroes. A Ref copied
    // from a field that is still empty would stay empty in its new owner.
    void BuildManagers() {
        gamePlay_ = Manager<GamePlayManager>();
        gamePlay_->EnemyDiamondConfig = content_.enemyDiamondConfig;
        waves_ = Manager<WaveManager>();
        waves_->gameWavesConfig = content_.gameWavesConfig;
        heroesManager_ = Manager<HeroesManager>();
        heroesManager_->heroConfigurableSettings = content_.heroConfigurableSettings;
        wallet_ = Manager<SilverGoldManager>();
        talents_ = Manager<TalentsManager>();
        talents_->experienceLevelsConfig = content_.experienceLevelsConfig;
        auto& permanent = Manager<ConstantUpgradeManager>();
        permanent.upgrades_config = content_.upgrades_config;
        permanent.heroes_upgrades_config = content_.heroes_upgrades_config;
        permanent.cardLevelPricesConfig = content_.cardLevelPricesConfig;
        permanent.game_play_manager = gamePlay_;
        permanent.silver_gold_manager = wallet_;
        auto& run = Manager<TemporaryUpgradeManager>();
        // The permanent upgrades are needed only within this function, so they are kept in a local
        // reference and not in a builder field like the other shared managers.
        run.constantUpgradeManager = permanent;
        run.game_play_manager = gamePlay_;
        run.silver_gold_manager = wallet_;
        run.cardLevelPricesConfig = content_.cardLevelPricesConfig;
        uiManager_ = Manager<UIManager>();
        mainPages_ = Manager<MainUIPagesManager>();
        // Each of the three page managers gets a toggle on its own object. The in-run one is later
        // shared with the UI manager and the menu one with the chest window, so both must be set
        // before the canvas is built.
        mainPages_->canvasGroupToggle = mainPages_->gameObject().AddComponent<CanvasGroupToggle>();
        gamePlayPages_ = Manager<GamePlayPagesManager>();
        gamePlayPages_->canvasGroupToggle = gamePlayPages_->gameObject().AddComponent<CanvasGroupToggle>();
        menuPages_ = Manager<MenuPagesManager>();
        menuPages_->canvasGroupToggle = menuPages_->gameObject().AddComponent<CanvasGroupToggle>();
        statistics_ = Manager<LiveGamePlayStatisticsManager>();
        cards_ = Manager<UpdateCardsPanelManager>();
        music_ = Manager<MusicManager>();
        music_->menuMusic = {"Sounds/MenuMusic"};
        music_->gameplayMusic = {"Sounds/GameplayMusic"};
        speed_ = Manager<GameSpeedScaleManager>();
        background_ = Manager<InfinitBackgroundFight>();
        background_->waveConfig = content_.backgroundWaveConfig;
        auto& meters = Manager<HeroMeters>();
        meters.game_play_manager = gamePlay_;
        meters.wave_manager = waves_;
        meters.heroes_manager = heroesManager_;
        Manager<Tessel::Analytics::Analytics>();
        Manager<FB_Analytics>();
    }

    // Sets the two ends of the enemies' way: the point they must reach and the area they start
    // from. Both are plain objects whose transforms the wave manager refers to, so moving either
    // object moves that end.
    void BuildWorld() {
        SceneObject& turret = scene_.CreateObject(names::Turret);
        waves_->pointForEnemiesToReach = turret.transform();
        SceneObject& spawn = scene_.CreateObject(names::SpawnCenter);
        // The enemies come from a strip in front of the heroes.
        spawn.transform().SetLocalPosition({0, 0, 18});
        waves_->spawnCenter = spawn.transform();
        waves_->spawnWidth = 30;
        waves_->spawnHeight = 6;
    }

    // The leading :: is needed: without it the name would find this member, which takes no
    // arguments, and not the free function. The four handles are kept for the skill buttons bound
    // at the end.
    void BuildHeroes() {
        const HeroRoster roster = ::BuildHeroes(scene_, *heroesManager_);
        swordsman_ = roster.swordsman;
        archer_ = roster.archer;
        wizard_ = roster.wizard;
        healer_ = roster.healer;
    }

    // Both layers are registered with the main page manager before they are filled, the menu
    // first. The shown flags given here are the starting state, with the menu visible and the run
    // hidden.
    void BuildCanvas() {
        SceneObject& canvas = scene_.CreateObject("Canvas");
        // The main layers: the menu shown, the in-run layer hidden.
        SceneObject& menu = Page(names::MenuLayer, canvas, true);
        mainPages_->pages.emplace_back(PageScript<MainUIPageScript>(menu, MainUIPageTypes::Menu));
        SceneObject& run = Page(names::GamePlayLayer, canvas, false);
        mainPages_->pages.emplace_back(PageScript<MainUIPageScript>(run, MainUIPageTypes::GamePlay));
        BuildMenu(menu);
        BuildRun(run);
    }

    // Works from the outside in: the shared header and currency texts, then the pages, then what
    // goes inside the pages. The page contents and the chest window find their parent by name and
    // dereference it at once, so the page loop must run before them.
    void BuildMenu(SceneObject& menu) {
        menuPages_->header_page_name_text = Text(names::MenuHeaderText, menu, "");
        uiManager_->_gold_text = Text("MenuGoldText", menu);
        uiManager_->_diamonds_text = Text("MenuDiamondsText", menu);
        wallet_->menu_gold_fly_effect =
            FlyEffect("MenuGoldFlyEffect", menu, "Popups/GoldCoin", uiManager_->_gold_text->transform());
        talents_->menu_diamonds_fly_effect =
            FlyEffect("MenuDiamondsFlyEffect", menu, "Popups/Diamond", uiManager_->_diamonds_text->transform());

        // Exactly one page starts shown. Keep this table in the same order as the button table
        // below, because a button passes on its position, not its page type, when it is clicked.
        const std::tuple<const char*, MenuPageTypes, bool> pages[] = {
            {names::MainMenuPage, MenuPageTypes::MainMenu, true},
            {names::ExplorePage, MenuPageTypes::Explore, false},
            {names::TalentsTreePage, MenuPageTypes::TalentsTree, false}};
        for (const auto& [name, type, shown] : pages) {
            SceneObject& page = Page(name, menu, shown);
            menuPages_->pages.emplace_back(PageScript<MenuPageScript>(page, type));
        }
        startButton_ = Button(names::MenuStartButton, *scene_.FindObject(names::MainMenuPage), "Start");
        screens::BuildStagePanels(scene_, *scene_.FindObject(names::MainMenuPage));
        BuildExplorePage(scene_, *scene_.FindObject(names::ExplorePage), menuPages_);
        BuildTalentsPage(scene_, *scene_.FindObject(names::TalentsTreePage), content_.talentsTreeConfig, menuPages_);

        const std::tuple<const char*, MenuPageTypes, const char*> buttons[] = {
            {names::MenuMainButton, MenuPageTypes::MainMenu, "Main"},
            {names::MenuExploreButton, MenuPageTypes::Explore, "Explore"},
            {names::MenuTalentsButton, MenuPageTypes::TalentsTree, "Talents"}};
        for (const auto& [name, type, label] : buttons) {
            ui::Button& button = Button(name, menu, label);
            auto& lerp = button.gameObject().AddComponent<ButtonColorLerp>();
            lerp.buttonPageType = type;
            SceneObject& pressed = scene_.CreateObject(std::string(name) + "Pressed", &button.transform());
            // The pressed look starts on for the main menu button alone, to match the page that
            // starts visible. If another page were to start shown, this test would have to change
            // with it.
            pressed.SetActive(type == MenuPageTypes::MainMenu);
            lerp.pressed_button_panel = pressed;
            menuPages_->buttons.emplace_back(lerp);
            // The position in this list becomes the number given to SwitchPage, so buttons must be
            // added in page order: Main is 0, Explore 1 and Talents 2.
            menuButtons_.emplace_back(button);
        }
        musicButton_ = Button(names::MusicButton, menu, "Music");
        BuildChestWindow(scene_, content_, menu, *scene_.FindObject(names::MainMenuPage),
                         menuPages_->canvasGroupToggle);
    }

    // Fills the in-run layer: currency texts and their fly effects, the HUD, the buttons used
    // during play, and then the overlay pages with their contents. As in the menu, a text is made
    // before the effect that flies to it.
    void BuildRun(SceneObject& run) {
        uiManager_->_silver_text = Text("SilverText", run);
        uiManager_->in_game_gold_text = Text("InGameGoldText", run);
        uiManager_->in_game_diamonds_text = Text("InGameDiamondsText", run);
        wallet_->silver_fly_effect =
            FlyEffect("SilverFlyEffect", run, "Popups/Coin", uiManager_->_silver_text->transform());
        wallet_->gold_fly_effect =
            FlyEffect("GoldFlyEffect", run, "Popups/GoldCoin", uiManager_->in_game_gold_text->transform());
        talents_->diamonds_fly_effect =
            FlyEffect("DiamondsFlyEffect", run, "Popups/Diamond", uiManager_->in_game_diamonds_text->transform());

        screens::BuildRunHud(scene_, run, *statistics_, *heroesManager_);
        BuildParametersPanel(scene_, run);

        pauseButton_ = Button(names::PauseButton, run, "Pause");
        swordsmanSkill_ = Button(names::SkillButtonSwordsman, run, "Stance");
        archerSkill_ = Button(names::SkillButtonArcher, run, "Rapid fire");
        wizardSkill_ = Button(names::SkillButtonWizard, run, "Icy rain");
        healerSkill_ = Button(names::SkillButtonHealer, run, "Charm");
        speedButton_ = Button(names::GameSpeedButton, run, "x1.5");

        // The overlays start hidden, unlike the menu pages, so at the start of a run nothing
        // covers the play view. The lookups by name below depend on this loop having created them.
        const std::pair<const char*, GamePlayPageTypes> overlays[] = {
            {names::PausePage, GamePlayPageTypes::Pause},
            {names::GameEndPage, GamePlayPageTypes::GameEnd},
            {names::UpgradeCardsPanelPage, GamePlayPageTypes::UpgradeCardsPanel},
            {names::StageCompletedPage, GamePlayPageTypes::StageCompleted}};
        for (const auto& [name, type] : overlays) {
            SceneObject& page = Page(name, run, false);
            gamePlayPages_->pages.emplace_back(PageScript<GamePlayPageScript>(page, type));
        }
        uiManager_->_update_cards_panel =
            *scene_.FindObject(names::UpgradeCardsPanelPage)->GetComponent<ui::CanvasGroup>();
        // The panel's managers are set before its cards and buttons are built, so the panel is
        // already complete when the builder hands it to the click handlers.
        cards_->_wave_manager = waves_;
        cards_->_game_play_manager = gamePlay_;
        BuildCardOfferPanel(scene_, *scene_.FindObject(names::UpgradeCardsPanelPage), *cards_);
        // The UI manager uses the same toggle as the in-run page manager, not one of its own, so
        // both act on the overlay groups through one component.
        uiManager_->_canvas_group_toggle = gamePlayPages_->canvasGroupToggle;
        continueButton_ = Button(names::ContinueButton, *scene_.FindObject(names::PausePage), "Continue");
        endGameButton_ = Button(names::EndGameButton, *scene_.FindObject(names::GameEndPage), "Menu");
        restartButton_ = Button(names::RestartButton, *scene_.FindObject(names::GameEndPage), "Restart");
        stageMenuButton_ =
            Button(names::StageCompletedMenuButton, *scene_.FindObject(names::StageCompletedPage), "Menu");
        screens::BuildRunSummaries(scene_, *scene_.FindObject(names::GameEndPage),
                                   *scene_.FindObject(names::StageCompletedPage));
    }

    static void Bind(ui::Button& button, std::function<void()> action) { button.onClick.Subscribe(std::move(action)); }

    // The handlers capture Ref copies held in locals, never `this`. The builder is a temporary
    // that is gone before the first click, so a handler reading its fields would use a dead
    // object.
    void BindButtons() {
        const Ref<GamePlayManager> flow = gamePlay_;
        Bind(*startButton_, [flow] { flow->StartGame(); });
        Bind(*pauseButton_, [flow] { flow->PauseGame(); });
        Bind(*continueButton_, [flow] { flow->ContinueGame(); });
        Bind(*endGameButton_, [flow] { flow->EndGame(); });
        Bind(*restartButton_, [flow] { flow->RestartGame(); });
        // Leaving from the stage-completed page takes the same path as leaving from the game-end
        // page: both call EndGame.
        Bind(*stageMenuButton_, [flow] { flow->EndGame(); });
        const Ref<MenuPagesManager> menu = menuPages_;
        // The index is captured by value, so each handler keeps its own number. For the Explore
        // button i is 1, and its click calls SwitchPage(1) long after the loop has ended.
        for (int i = 0; i < static_cast<int>(menuButtons_.size()); ++i)
            Bind(*menuButtons_[i], [menu, i] { menu->SwitchPage(i); });
        const Ref<GameSpeedScaleManager> speed = speed_;
        Bind(*speedButton_, [speed] { speed->ToggleGameSpeed(); });
        const Ref<SwordsmanScript> swordsman = swordsman_;
        Bind(*swordsmanSkill_, [swordsman] { swordsman->SwitchCurStance(); });
        const Ref<ArcherScript> archer = archer_;
        Bind(*archerSkill_, [archer] { archer->TurnHighSpeedShoot(); });
        const Ref<WizardScript> wizard = wizard_;
        Bind(*wizardSkill_, [wizard] { wizard->TurnIcyRainMode(); });
        const Ref<HealerScript> healer = healer_;
        Bind(*healerSkill_, [healer] { healer->TurnProtectiveCharmnMode(); });
        const Ref<MusicManager> music = music_;
        Bind(*musicButton_, [music] { music->ToggleMusic(); });
    }

    engine::Scene& scene_;
    // Borrowed from the caller, like the scene, so it must outlive the builder.
    const GameContent& content_;
    Ref<GamePlayManager> gamePlay_;
    Ref<WaveManager> waves_;
    Ref<HeroesManager> heroesManager_;
    Ref<SilverGoldManager> wallet_;
    Ref<TalentsManager> talents_;
    Ref<UIManager> uiManager_;
    Ref<MainUIPagesManager> mainPages_;
    Ref<GamePlayPagesManager> gamePlayPages_;
    Ref<MenuPagesManager> menuPages_;
    Ref<LiveGamePlayStatisticsManager> statistics_;
    Ref<UpdateCardsPanelManager> cards_;
    Ref<MusicManager> music_;
    Ref<GameSpeedScaleManager> speed_;
    Ref<InfinitBackgroundFight> background_;
    Ref<ui::Button> startButton_, pauseButton_, continueButton_, endGameButton_, restartButton_, stageMenuButton_,
        speedButton_, musicButton_, swordsmanSkill_, archerSkill_, wizardSkill_, healerSkill_;
    Ref<SwordsmanScript> swordsman_;
    Ref<ArcherScript> archer_;
    Ref<WizardScript> wizard_;
    Ref<HealerScript> healer_;
    std::vector<Ref<ui::Button>> menuButtons_;
};

}  // namespace

namespace {

// Every template the waves name (their enemies are made only when a wave spawns) and every one the
// scene asked for while it was built.
std::vector<NamedTemplate> TemplatesOf(const GameContent& content, const std::vector<std::string>& requested) {
    // Pairs each template path with the place that named it, so that a failed check can point to
    // its source. Duplicates are kept: an enemy type used in two waves appears twice, each time
    // with its own location.
    std::vector<NamedTemplate> templates;
    for (const std::string& path : requested) templates.push_back({path, "the main scene"});
    // Appends one entry per enemy of a wave. With the prefix "stages[0].waves[2]." the second
    // enemy is reported as "stages[0].waves[2].enemies[1]._enemy_type"; indices count from 0, as
    // in the JSON arrays. A wave without enemies adds nothing.
    const auto addWave = [&](const WaveConfig& wave, const std::string& where) {
        for (std::size_t i = 0; i < wave.enemies.size(); ++i)
            templates.push_back({WaveManager::EnemyTemplatePath(wave.enemies[i]._enemy_type),
                                 where + "enemies[" + std::to_string(i) + "]._enemy_type"});
    };
    const std::string wavesFile = engine::Resources::PathOf(std::string(kGameWavesConfigPath), ".json").string();
    for (std::size_t s = 0; s < content.gameWavesConfig->stages.size(); ++s) {
        const Stage& stage = content.gameWavesConfig->stages[s];
        for (std::size_t w = 0; w < stage.waves.size(); ++w)
            addWave(*stage.waves[w],
                    wavesFile + ": stages[" + std::to_string(s) + "].waves[" + std::to_string(w) + "].");
    }
    // The background fight is a single wave in a file of its own, so its prefix is just the file
    // path, with no stage or wave index.
    addWave(*content.backgroundWaveConfig,
            engine::Resources::PathOf(std::string(kBackgroundWaveConfigPath), ".json").string() + ": ");
    return templates;
}

}  // namespace

// Content is loaded before recording is switched on, so a failure there leaves no recorder to
// clear and an untouched scene.
void BuildMainScene(engine::Scene& scene) {
    RegisterTemplateFactories();
    const GameContent content = GameContent::Load();
    std::vector<std::string> requested;
    // The recorder is given the address of a local vector. It has to be cleared on both ways out
    // of the build, or later requests would write to a vector that no longer exists.
    engine::Resources::RecordTemplateRequests(&requested);
    try {
        // Every component's fields are set before any of them is created.
        engine::Scene::Construction batch(scene);
        // Layout and the meters and history run inside the same batch as the builder, so what they
        // add or change is also in place before components are created. The batch ends with the
        // try block, while requests are still being recorded.
        SceneBuilder(scene, content).Build();
        LayOutMainScene(scene);
        BuildMetersAndHistory(scene);
    } catch (...) {
        // By now the batch has been unwound. The recorder is cleared first and the same exception
        // is then passed on unchanged.
        engine::Resources::RecordTemplateRequests(nullptr);
        throw;
    }
    engine::Resources::RecordTemplateRequests(nullptr);
    // Checked like the configuration: a broken template stops the start, not a wave.
    CheckTemplates(TemplatesOf(content, requested));
    // Comes after the check, so the hooks are not registered if the check throws.
    RegisterDriverHooks(scene);
}
