#pragma once
// The level grid: the levels of one theme in pages of 15 cells, with their best scores,
// completion counts and locks. Choosing an unlocked cell starts that level; home and Escape go
// back to the main menu. It keeps one setting, the last page chosen from, per theme.

#include <array>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "game/context/game_context.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class LevelGrid : public engine::Behaviour {
public:
    explicit LevelGrid(GameContext& context) : context_(context) {}

    static constexpr int FrameMax = 15;
    static constexpr int kRecordMax = 300;

    std::array<engine::Ref<engine::Button>, FrameMax> FrameButton{};
    std::array<engine::NodeRef, FrameMax> FrameLockObject{};
    std::array<engine::Ref<engine::Text>, FrameMax> FrameLevelText{};
    std::array<engine::Ref<engine::Text>, FrameMax> FrameScoreText{};
    std::array<engine::Ref<engine::Text>, FrameMax> FrameWinsText{};
    std::array<engine::Ref<engine::Text>, FrameMax> FrameLevelText0{};
    /// The cell's face picture, tinted by its state; and the page read-out. Both optional.
    std::array<engine::Ref<engine::Image>, FrameMax> FrameFace{};
    engine::Ref<engine::Text> PageText;

    int selectedLevel = 0;
    int selectedPage = 0;
    int selectedTheme = 0;
    int pageCount = 1;
    int DefMaxLevel = 0;
    float stepDelay = 0.0f;
    int step = 0;
    std::array<int, kRecordMax> RecordScore{};
    std::array<int, kRecordMax> RecordCount{};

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
    void OnButtonCell(int rei);

    void InitMenu();
    void InitFrame();
    void ReadSetting();
    void ReadRecord();
    void SetLevelFrameName();
    void WriteSetting() const;

private:
    void MirrorAndRefresh();
    GameContext& context_;
};
