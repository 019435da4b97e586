#pragma once
// What answers the pickers' preview cameras: a slowly turning miniature of a level's layout,
// built far from everything else so that only its own camera sees it, with a caption.

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/message_table.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}

// going: the level pickers still send CreateLevel4, RemoveLevel4 and CreateLevelRandom by name.
class LevelPreview : public engine::MessageBehaviour<LevelPreview> {
public:
    static void BindMessages(engine::MessageTable<LevelPreview>& t);

    /// Where this view's miniature stands, world units.
    engine::Vector3 anchor{0.0f};
    engine::Ref<engine::Text> caption;
    /// Degrees a second about y.
    float spin = 24.0f;

    void CreateLevel4(int level);
    void RemoveLevel4(int index);
    void CreateLevelRandom(int level);
    void RemoveCube(int index);
    void Update() override;

    /// The cube places (board space) of a level of the current theme; empty for −1.
    static std::vector<engine::Vector3> LayoutOf(int theme, int level);
    /// The level now shown, −1 for none.
    int Shown() const { return shown_; }
    engine::GameObject* Model() const { return model_.Get(); }

private:
    void Build(int level);
    void Clear();

    engine::ObjRef model_;
    int shown_ = -1;
    float turn_ = 0.0f;
};
