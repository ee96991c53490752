/*
 * Connects a running scene to the engine's console, so that a driver can read the game's state as
 * JSON and change it with typed commands. One helper reports a single component under its type
 * name, the other an array of the components of a type under a given name. Both search the scene
 * again at each query, so they follow objects that come and go. Number arguments are checked
 * first, and a bad one ends in an exception before the game is touched. The callbacks keep a
 * reference to the scene, so it must outlive their registration.
 */
#include "scene/DriverHooks.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/HeroMeters.h"
#include "config/EnemyConfig.h"
#include "core/CustomSRDebugOptions.h"
#include "core/GamePlayManager.h"
#include "core/SilverGoldManager.h"
#include "engine/Console.h"
#include "engine/Inspector.h"
#include "engine/NumberText.h"
#include "heroes/AttackManagerBase.h"
#include "heroes/HeroHealthManagerBase.h"
#include "heroes/HeroScript.h"
#include "heroes/HeroesManager.h"
#include "progression/ChestSaveManager.h"
#include "progression/ExploreUpgradeCardScript.h"
#include "progression/IdleChestAwayEarnings.h"
#include "progression/IdleChestManager.h"
#include "progression/IdleChestOutlook.h"
#include "progression/IdleChestUI.h"
#include "progression/TalentLvlAndExperiencePanel.h"
#include "progression/TalentPanelPagesManager.h"
#include "progression/TalentsManager.h"
#include "progression/TalentsPanelScript.h"
#include "ui/ButtonSoundManager.h"
#include "ui/CurrentStagePanelScript.h"
#include "ui/EndGameStatsPanelScript.h"
#include "ui/GamePlayPageScript.h"
#include "ui/GamePlayPagesManager.h"
#include "ui/GamePlayParametersPagesManager.h"
#include "ui/HeroCardPanelManager.h"
#include "ui/HighestWavePanelScript.h"
#include "ui/LiveGamePlayStatisticsManager.h"
#include "ui/MainUIPagesManager.h"
#include "ui/MenuPagesManager.h"
#include "ui/MusicManager.h"
#include "ui/ParameterCardScript.h"
#include "ui/ParametersPanelManager.h"
#include "ui/RunHistoryPage.h"
#include "ui/SpecialParameterCardScript.h"
#include "ui/StageCompletedPanelScript.h"
#include "ui/UIManager.h"
#include "upgrades/ConstantUpgradeManager.h"
#include "upgrades/TemporaryUpgradeManager.h"
#include "upgrades/UpdateCardObjBase.h"
#include "upgrades/UpdateCardsPanelManager.h"
#include "waves/Enemy.h"
#include "waves/WaveManager.h"

namespace {

// The component writes its own fields into the inspector, so a new field shows up in the state
// once its Inspect reports it, with no change here.
nlohmann::json Fields(const engine::Component& c) {
    engine::JsonInspector in;
    c.Inspect(in);
    return in.result;
}

// The section's key is the type's own name, so renaming the class renames the key a script asks
// for. A scene without such a component reports null instead of failing, so a section can be
// registered before its manager exists.
template <class T>
void ManagerSection(engine::Scene& scene) {
    engine::Console::RegisterState(std::string(engine::TypeNameOf(typeid(T))), [&scene]() -> nlohmann::json {
        const T* found = scene.FindFirst<T>(true);
        return found ? Fields(*found) : nlohmann::json(nullptr);
    });
}

// Entries follow the order of FindAll. With no match the result is an empty array, not null,
// because the list is created as an array before the loop.
template <class T, class Extra>
void ListSection(engine::Scene& scene, const char* name, Extra extra) {
    engine::Console::RegisterState(name, [&scene, extra]() {
        nlohmann::json list = nlohmann::json::array();
        for (const T* c : scene.FindAll<T>(true)) {
            nlohmann::json entry = Fields(*c);
            entry["name"] = c->gameObject().name();
            // Set after the inspected fields, so the object's name replaces a field called "name"
            // if the component reports one. The extra step runs last and can add to or replace
            // both.
            extra(*c, entry);
            list.push_back(std::move(entry));
        }
        return list;
    });
}

// Goes through the driver's own parser: "nan" or "inf" would make a wallet or an enemy's health
// unusable for the rest of the run, and nothing past the float range could be kept.
float Amount(const std::vector<std::string>& args, const char* usage) {
    // An empty list and a surplus word both answer with the usage text. The sign is not checked
    // here, so a command that needs a range tests the result itself.
    if (args.size() != 1) throw std::invalid_argument(std::string("expected: ") + usage);
    double v = 0;
    if (!engine::ParseFiniteNumber(args[0], v)) throw std::invalid_argument("'" + args[0] + "' is not a finite number");
    // Compared as double before the cast, because converting a value beyond float's range is
    // undefined. 1e39 is finite and passes the parser, but exceeds the float limit of about 3.4e38
    // and is refused here.
    if (std::fabs(v) > std::numeric_limits<float>::max()) throw std::invalid_argument("'" + args[0] + "' is too large");
    return static_cast<float>(v);
}

// One registration serves the three add commands; the member pointer selects which
// CustomSRDebugOptions method gets the amount. The callback keeps the usage pointer, not a copy of
// the text, so pass a string literal.
void DebugAmount(const char* name, const char* usage, void (CustomSRDebugOptions::*add)(float)) {
    engine::Console::RegisterCommand(
        name,
        [usage, add](const std::vector<std::string>& args) {
            const float amount = Amount(args, usage);
            (CustomSRDebugOptions::Instance().*add)(amount);
            return engine::FloatText(amount);
        },
        usage);
}

}  // namespace

void RegisterDriverHooks(engine::Scene& scene) {
    ManagerSection<GamePlayManager>(scene);
    ManagerSection<SilverGoldManager>(scene);
    ManagerSection<WaveManager>(scene);
    ManagerSection<HeroesManager>(scene);
    ManagerSection<TalentsManager>(scene);
    ManagerSection<ConstantUpgradeManager>(scene);
    ManagerSection<TemporaryUpgradeManager>(scene);
    ManagerSection<MainUIPagesManager>(scene);
    ManagerSection<MenuPagesManager>(scene);
    ManagerSection<GamePlayPagesManager>(scene);
    ManagerSection<UpdateCardsPanelManager>(scene);
    ManagerSection<IdleChestManager>(scene);
    ManagerSection<IdleChestUI>(scene);
    ManagerSection<IdleChestOutlook>(scene);
    ManagerSection<IdleChestAwayEarnings>(scene);
    ManagerSection<ChestSaveManager>(scene);
    ManagerSection<UIManager>(scene);
    ManagerSection<LiveGamePlayStatisticsManager>(scene);
    ManagerSection<ParametersPanelManager>(scene);
    ManagerSection<EndGameStatsPanelScript>(scene);
    ManagerSection<StageCompletedPanelScript>(scene);
    ManagerSection<CurrentStagePanelScript>(scene);
    ManagerSection<HighestWavePanelScript>(scene);
    ManagerSection<MusicManager>(scene);
    ManagerSection<ButtonSoundManager>(scene);
    ManagerSection<TalentsPanelScript>(scene);
    ManagerSection<GamePlayParametersPagesManager>(scene);
    ManagerSection<HeroMeters>(scene);
    ManagerSection<RunHistoryPage>(scene);
    ListSection<ParameterCardScript>(scene, "parameterCards", [](const ParameterCardScript&, nlohmann::json&) {});
    ListSection<SpecialParameterCardScript>(scene, "specialParameterCards",
                                            [](const SpecialParameterCardScript&, nlohmann::json&) {});
    ManagerSection<TalentLvlAndExperiencePanel>(scene);
    ListSection<HeroTalentPageScript>(scene, "talentPages", [](const HeroTalentPageScript&, nlohmann::json&) {});
    ListSection<HeroCardPanelManager>(scene, "heroCards", [](const HeroCardPanelManager&, nlohmann::json&) {});
    // A hero's health and attack live in separate managers, so they are nested in its entry.
    // Either key is left out when the hero has no such manager, so a reader must allow for a
    // missing key.
    ListSection<HeroScript>(scene, "heroes", [](const HeroScript& h, nlohmann::json& entry) {
        if (const auto health = h.GetHeroHealthManager()) entry["health"] = Fields(*health);
        if (const auto attack = h.GetHeroAttackManager()) entry["attack"] = Fields(*attack);
        // typeid on the reference yields the object's runtime class, so a hero of a derived class
        // reports that class and not HeroScript.
        entry["type"] = engine::TypeNameOf(typeid(h));
    });
    ListSection<UpdateCardObjBase>(scene, "offerCards", [](const UpdateCardObjBase&, nlohmann::json&) {});
    ListSection<ExploreUpgradeCardScript>(scene, "shopCards", [](const ExploreUpgradeCardScript&, nlohmann::json&) {});
    ListSection<Enemy>(scene, "enemies", [](const Enemy&, nlohmann::json&) {});
    ListSection<GamePlayPageScript>(scene, "pages", [](const GamePlayPageScript&, nlohmann::json&) {});

    DebugAmount("debug add-gold", "debug add-gold N", &CustomSRDebugOptions::AddGold);
    DebugAmount("debug add-diamonds", "debug add-diamonds N", &CustomSRDebugOptions::AddDiamonds);
    DebugAmount("debug add-experience", "debug add-experience N", &CustomSRDebugOptions::AddExperience);

    // Testing aids while the card offer cannot be left by its own buttons: let the next wave run,
    // and hurt every living enemy or hero.
    engine::Console::RegisterCommand(
        "debug start-wave",
        [](const std::vector<std::string>&) -> std::string {
            // Checked before the page is turned, so a failed command leaves the open page as it
            // was.
            if (!WaveManager::Instance) throw std::runtime_error("no wave manager");
            // The pages manager is optional: without it the wave is still started and just the
            // page is left alone.
            if (GamePlayPagesManager::Instance)
                GamePlayPagesManager::Instance->TurnExactPage(GamePlayPageTypes::UpgradeCardsPanel, false);
            WaveManager::Instance->ChangeWaveInProgressStatus(true);
            return "True";
        },
        "debug start-wave");
    engine::Console::RegisterCommand(
        "debug damage-enemies",
        [&scene](const std::vector<std::string>& args) {
            const float amount = Amount(args, "debug damage-enemies N");
            int hit = 0;
            // Enemies that are no longer alive are skipped, and the reply counts the ones that
            // were hit. With five found and two of them dead it is 3.
            for (Enemy* enemy : scene.FindAll<Enemy>())
                if (enemy->IsAlive) {
                    enemy->TakeDamage(amount);
                    ++hit;
                }
            return std::to_string(hit);
        },
        "debug damage-enemies N");
    // The other side of the same aid: a run can be lost when a script wants it.
    engine::Console::RegisterCommand(
        "debug damage-heroes",
        [&scene](const std::vector<std::string>& args) {
            const float amount = Amount(args, "debug damage-heroes N");
            int hit = 0;
            // A hero without a health manager is passed over, and the pointer is tested before the
            // hero's own alive flag. Neither kind of skipped hero adds to the reply.
            for (HeroScript* hero : scene.FindAll<HeroScript>())
                if (const auto health = hero->GetHeroHealthManager(); health && hero->isHeroAlive) {
                    health->DamageHero(amount, nullptr);
                    ++hit;
                }
            return std::to_string(hit);
        },
        "debug damage-heroes N");
    // A crowd for measuring: N enemies of the first kind at the spawn edge that walk in but
    // neither hurt nor die, so the count holds while frames are timed. With "hit" each takes a
    // point of damage as it comes, so that every one shows its health bar (and a popup).
    engine::Console::RegisterCommand(
        "debug spawn-enemies",
        [](const std::vector<std::string>& args) {
            constexpr const char* kUsage = "debug spawn-enemies N [hit]";
            if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "hit"))
                throw std::invalid_argument(std::string("expected: ") + kUsage);
            const bool hit = args.size() == 2;
            const float amount = Amount({args[0]}, kUsage);
            if (!WaveManager::Instance) throw std::runtime_error("no wave manager");
            // Tested while still a float, which keeps the cast to int below in range. A fraction
            // passes and is cut off there: 2.7 spawns 2 enemies, while -0.5 is refused.
            if (amount < 0 || amount > 100000) throw std::invalid_argument("N must be 0 to 100000");
            EnemyConfig crowd;
            crowd.health = 1e9f;
            crowd.speed = 2;
            const int count = static_cast<int>(amount);
            for (int i = 0; i < count; ++i) {
                // The same config serves the whole crowd. The returned reference can be empty, so
                // it is tested before the damage.
                const engine::Ref<Enemy> enemy = WaveManager::Instance->SpawnEnemy(crowd);
                if (hit && enemy) enemy->TakeDamage(1);
            }
            return std::to_string(count);
        },
        "debug spawn-enemies N [hit]");
}
