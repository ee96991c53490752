/*
 * Starts the game and lets a host drive it by offering the current time again and again. The
 * constructor sets the engine's global state, builds the scene and only then the front end and the
 * command driver that use it. Offer asks the pacer whether a frame is due and runs it through the
 * front end, and the driver's frames take the same path. Once the game has quit, Offer answers
 * false from then on.
 */
#include "app/web/WebGame.h"

#include <chrono>
#include <random>
#include <stdexcept>

#include "analytics/AppMetricaActivator.h"
#include "app/saves/SaveArchive.h"
#include "engine/Application.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/RunErrors.h"
#include "engine/Storage.h"
#include "scene/BuildMainScene.h"
#include "upgrades/ConstantUpgradeManager.h"

namespace {

std::uint64_t SeedFromTime() {
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Mixing in the clock keeps seeds apart even where random_device repeats its sequence.
    return now ^ (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

WebGame::WebGame(const std::filesystem::path& dataDir, const std::filesystem::path& assets) {
    // The browser's console is slow to print to: warnings and errors only.
    console_.minimum = engine::LogLevel::Warning;
    engine::Application::persistentDataPath = dataDir;
    engine::Application::targetFrameRate = kFps;
    logFile_ = std::make_unique<engine::FileLogSink>((dataDir / "herodefence.log").string());
    logFile_->minimum = engine::LogLevel::Warning;
    SaveArchive::FinishInterruptedImports(dataDir);
    engine::Storage::RemoveStaleTemporaries(dataDir / ConstantUpgradeManager::SaveFileName);
    prefs_ = std::make_unique<engine::PreferenceStore>(dataDir / "prefs.json");
    engine::Prefs::Use(*prefs_);
    AppMetricaActivator::Activate();

    const std::uint64_t seed = SeedFromTime();
    engine::Log::Info("Random seed {0}", seed);
    // Seeded before the scene is built, so random draws made while building follow the seed handed
    // to the run history.
    engine::Random::InitState(seed);
    engine::Resources::SetRoot(assets);
    try {
        BuildMainScene(scene_);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("the game cannot start: ") + e.what());
    }
    history_ = std::make_unique<RunHistory>(scene_, dataDir / kRunHistoryFileName, seed);
    // One frame runs before the front end exists, so that an error recorded by then stops the
    // start with an exception.
    scene_.Frame(1.0f / kFps);
    if (engine::RunErrors::Count() > 0) throw std::runtime_error("the game cannot start: " + engine::RunErrors::Last());

    SdlFrontEnd::Options options;
    options.fps = kFps;
    frontEnd_ = std::make_unique<SdlFrontEnd>(scene_, options);
    HeadlessDriver::Options driverOptions;
    driverOptions.fps = kFps;
    // The lambda keeps this, so the object must stay at its address while the driver lives.
    driverOptions.runFrame = [this] { frontEnd_->RunFrame(1.0f / kFps); };
    driver_ = std::make_unique<HeadlessDriver>(scene_, driverOut_, driverOptions);
}

WebGame::~WebGame() {
    // Flushed while this object's store is still the one in use; the switch to the default follows
    // because prefs_ is about to be destroyed.
    engine::Prefs::Flush();
    engine::Prefs::UseDefault();
}

bool WebGame::Offer(double now) {
    if (ended_) return false;
    // Held, no frame runs, yet true tells the caller to go on offering.
    if (held_) return true;
    const float dt = pacer_.Offer(now);
    if (dt <= 0) return true;
    if (!frontEnd_->RunFrame(dt)) Quit();
    return !ended_;
}

void WebGame::SetVisible(bool visible) {
    if (ended_ || visible == visible_) return;
    visible_ = visible;
    frontEnd_->SetFocus(visible);
}

void WebGame::Quit() {
    if (ended_) return;
    // Set before the scene quits, so a call back into Quit from there returns at once.
    ended_ = true;
    engine::Application::isQuitting = true;
    scene_.Quit();
}

void WebGame::Hold(bool held) {
    held_ = held;
    // Released, the frames go on from now: the time held is no stall of the game's.
    if (!held) pacer_ = FramePacer(kFps);
}

std::string WebGame::Command(const std::string& line) {
    // str empties the text of the previous command, while clear only resets the stream's error
    // flags; both are needed for a fresh answer.
    driverOut_.str({});
    driverOut_.clear();
    driver_->RunLine(line);
    return driverOut_.str();
}
