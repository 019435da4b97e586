#pragma once
// What answers the pickers' preview cameras: a slowly turning miniature of a level's layout,
// built far from everything else so that only its own camera sees it, with a caption. A locked
// level's miniature is drawn in plain grey and its caption says it is locked.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "game/context/game_context.h"
#include "game/menu/preview_view.h"

namespace engine {
class Text;
}

class LevelPreview : public engine::Behaviour, public PreviewView {
public:
    explicit LevelPreview(GameContext& context) : context_(context) {}

    /// Where this view's miniature stands, world units.
    engine::Vector3 anchor{0.0f};
    engine::Ref<engine::Text> caption;
    /// Degrees a second about y.
    float spin = 24.0f;

    void ShowLevel(int level, bool locked) override;
    void ClearLevel() override;
    void OnUpdate() override;

    /// The cube places (board space) of a level of the current theme; empty for −1.
    static std::vector<engine::Vector3> LayoutOf(int theme, int level);
    /// The level now shown, −1 for none.
    int Shown() const { return shown_; }
    bool ShownLocked() const { return locked_; }
    engine::Node* Model() const { return model_.Get(); }

private:
    void FrameModel();

    engine::NodeRef model_;
    float radius_ = 1.0f;
    float framedAspect_ = 0.0f;
    int shown_ = -1;
    bool locked_ = false;
    float turn_ = 0.0f;
    GameContext& context_;
};
