#pragma once
// The nine-view picker: fills its preview cameras ("L1 Camera" .. "L9 Camera") with the levels
// of the current page by message (CreateLevelRandom) and goes back to the menu on Escape.

#include <array>

#include "platform/core/message_table.h"
#include "platform/core/ref.h"
#include "state/game_context.h"

class LevelRandScript : public engine::MessageBehaviour<LevelRandScript> {
public:
    explicit LevelRandScript(GameContext& context) : context_(context) {}

    int RunStep = 0;  ///< step of the start-up machine

    static void BindMessages(engine::MessageTable<LevelRandScript>& t);

    static constexpr int kViews = 9;
    /// Its own level limit per theme: 50 levels for theme 0.
    static constexpr std::array<int, 1> MaxLevel{50};

    std::array<engine::ObjRef, 10> LCamManager{};
    int SelPage = 0;
    int SelThemes = 0;
    float StepCount = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// The level of view `view` (0-based) on the current page, or −1 beyond the limit.
    int LevelOfView(int view) const;
    /// The limit of the current theme (themes past the table use the theme's level count).
    int LevelLimit() const;

private:
    GameContext& context_;
};
