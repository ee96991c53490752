#pragma once
// The names of every object a player can press or a script reads, in one place, so that the
// driver, the tests and the renderer find them.
namespace names {
inline constexpr const char* MenuStartButton = "MenuStartButton";
inline constexpr const char* MenuMainButton = "MenuMainButton";
inline constexpr const char* MenuExploreButton = "MenuExploreButton";
inline constexpr const char* MenuTalentsButton = "MenuTalentsButton";
inline constexpr const char* PauseButton = "PauseButton";
inline constexpr const char* ContinueButton = "ContinueButton";
inline constexpr const char* EndGameButton = "EndGameButton";
inline constexpr const char* RestartButton = "RestartButton";
inline constexpr const char* StageCompletedMenuButton = "StageCompletedMenuButton";
inline constexpr const char* GameSpeedButton = "GameSpeedButton";
inline constexpr const char* MusicButton = "MusicButton";
inline constexpr const char* RerollButton = "RerollButton";
inline constexpr const char* SkipButton = "SkipButton";
inline constexpr const char* ChestOpenButton = "ChestOpenButton";
inline constexpr const char* ChestClaimButton = "ChestClaimButton";
inline constexpr const char* ChestCloseButton = "ChestCloseButton";
inline constexpr const char* SkillButtonSwordsman = "SkillButtonSwordsman";
inline constexpr const char* SkillButtonArcher = "SkillButtonArcher";
inline constexpr const char* SkillButtonWizard = "SkillButtonWizard";
inline constexpr const char* SkillButtonHealer = "SkillButtonHealer";

inline constexpr const char* MenuLayer = "MenuLayer";
inline constexpr const char* GamePlayLayer = "GamePlayLayer";
inline constexpr const char* MainMenuPage = "MainMenuPage";
inline constexpr const char* ExplorePage = "ExplorePage";
inline constexpr const char* TalentsTreePage = "TalentsTreePage";
inline constexpr const char* PausePage = "PausePage";
inline constexpr const char* GameEndPage = "GameEndPage";
inline constexpr const char* UpgradeCardsPanelPage = "UpgradeCardsPanelPage";
inline constexpr const char* StageCompletedPage = "StageCompletedPage";
inline constexpr const char* ChestWindow = "ChestWindow";
inline constexpr const char* MenuHeaderText = "MenuHeaderText";
inline constexpr const char* DebugOptionsPage = "DebugOptionsPage";

inline constexpr const char* StatisticsPanel = "StatisticsPanel";
inline constexpr const char* HeroCardsPanel = "HeroCardsPanel";
inline constexpr const char* HeroCardPrefix = "HeroCard";
inline constexpr const char* CurrentStagePanel = "CurrentStagePanel";
inline constexpr const char* HighestWavePanel = "HighestWavePanel";
inline constexpr const char* MainCamera = "MainCamera";
inline constexpr const char* ParametersPanel = "ParametersPanel";
// Followed by the HeroType name: "ParametersHeroButtonArcher".
inline constexpr const char* ParametersHeroButtonPrefix = "ParametersHeroButton";
// Followed by the page index 0 to 2: "ParametersPageButton1".
inline constexpr const char* ParametersPageButtonPrefix = "ParametersPageButton";
// Followed by the ParametersPageTypes name: "ParametersPageDefenceParameters".
inline constexpr const char* ParametersPagePrefix = "ParametersPage";
inline constexpr const char* TalentLevelPanel = "TalentLevelPanel";
// Followed by the card's index: "UpgradeCard0" (0 to 2) and "SpecialCard1" (0 and 1); a card's
// buy button adds BuyButtonSuffix ("UpgradeCard0BuyButton").
inline constexpr const char* UpgradeCardPrefix = "UpgradeCard";
inline constexpr const char* SpecialCardPrefix = "SpecialCard";
inline constexpr const char* BuyButtonSuffix = "BuyButton";
// Followed by the HeroType name: "ExploreHeroButtonWizard", the shop page of that hero.
inline constexpr const char* ExploreHeroButtonPrefix = "ExploreHeroButton";
// Followed by the HeroType name: "TalentHeroButtonArcher". A talent card's buy button is
// "Talent{HeroType}{requiredLevel}{TalentCardType}BuyButton", its card "...Card".
inline constexpr const char* TalentHeroButtonPrefix = "TalentHeroButton";

// The hero meters' table on the run screen, its button, and the game-end page's table.
inline constexpr const char* HeroMetersPanel = "HeroMetersPanel";
inline constexpr const char* MetersButton = "MetersButton";
inline constexpr const char* GameEndMetersPanel = "GameEndMetersPanel";
// The menu's run history page, the main menu's button that opens it and its close button.
inline constexpr const char* HistoryWindow = "HistoryWindow";
inline constexpr const char* MenuHistoryButton = "MenuHistoryButton";
inline constexpr const char* HistoryCloseButton = "HistoryCloseButton";

inline constexpr const char* SpawnCenter = "SpawnCenter";
inline constexpr const char* Turret = "Turret";
}  // namespace names
