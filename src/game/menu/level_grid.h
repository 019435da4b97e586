#pragma once
// The level grid: the levels of one theme in pages of 15 cells, with their best scores,
// completion counts and locks. Choosing an unlocked cell starts that level; a locked one wiggles
// and a line says it is locked. Paging buttons that would do nothing look disabled. Home and
// Escape go back to the main menu. It keeps one setting, the last page chosen from, per theme.

#include <array>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "game/context/game_context.h"
#include "game/menu/level_locks.h"
#include "game/menu/locked_notice.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class LevelGrid : public engine::Behaviour {
public:
    explicit LevelGrid(GameContext& context) : context_(context) {}

    static constexpr int kCellsPerPage = 15;
    static constexpr int kMaxLevels = kRecordedLevels;

    std::array<engine::Ref<engine::Button>, kCellsPerPage> cellButtons{};
    std::array<engine::NodeRef, kCellsPerPage> cellLocks{};
    // A cell shows its level number in one of two texts, by whether the level is open.
    std::array<engine::Ref<engine::Text>, kCellsPerPage> openLevelTexts{};
    std::array<engine::Ref<engine::Text>, kCellsPerPage> bestScoreTexts{};
    std::array<engine::Ref<engine::Text>, kCellsPerPage> clearCountTexts{};
    std::array<engine::Ref<engine::Text>, kCellsPerPage> lockedLevelTexts{};
    /// The cell's face picture, tinted by its state; and the page read-out. Both optional.
    std::array<engine::Ref<engine::Image>, kCellsPerPage> cellFaces{};
    engine::Ref<engine::Text> pageText;
    /// The wiggle and the line for a tap on a locked level.
    LockedNotice lockedNotice;
    // The paging buttons, back (fast, one) and forward (one, fast); optional.
    engine::Ref<engine::Button> fastLeftButton;
    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Button> rightButton;
    engine::Ref<engine::Button> fastRightButton;

    int selectedLevel = 0;
    int selectedPage = 0;
    int selectedTheme = 0;
    int pageCount = 1;
    int levelCount = 0;
    float stepDelay = 0.0f;
    int step = 0;
    std::array<int, kMaxLevels> bestScores{};   ///< of the theme's levels, as stored
    std::array<int, kMaxLevels> clearCounts{};  ///< times each level was cleared, shown up to 999

    // lifecycle
    void OnStart() override;
    void OnUpdate() override;
    void OnDrawGui() override;

    // buttons
    void OnButtonLeft();
    void OnButtonFastLeft();
    void OnButtonRight();
    void OnButtonFastRight();
    void OnButtonHome();
    void OnButtonCell(int cell);

    void ShowThemeTitle();
    void FindCells();
    void ReadPage();
    void ReadRecords();
    void FillCells();
    void WritePage() const;
    /// Paging buttons that would leave the page as it is are not interactable (they look so).
    void ShowPagingState();

private:
    void MirrorAndRefresh();
    GameContext& context_;
};
