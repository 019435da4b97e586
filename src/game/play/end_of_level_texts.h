#pragma once
// Floating "new record" and "game over" objects: creates them from templates on request, lets the
// record object settle, hold and sink away over 5.5 s, and slides the game-over object to its rest.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace engine {
class NodeTemplate;
}

class EndOfLevelTexts : public engine::Behaviour {
public:
    engine::Vector2 newRecordSpeed{10.0f, 10.0f};
    std::shared_ptr<const engine::NodeTemplate> newRecordTemplate;  // template, set by the scene
    engine::Vector3 newRecordStartPosition{0.0f, 0.0f, -8.0f};
    engine::Vector3 newRecordEndPosition{0.0f, 0.0f, -8.0f};
    engine::NodeRef newRecordText;
    engine::Vector2 gameOverSpeed{10.0f, 10.0f};
    std::shared_ptr<const engine::NodeTemplate> gameOverTemplate;  // template, set by the scene
    engine::Vector3 gameOverStartPosition{0.0f, 0.0f, -8.0f};
    engine::Vector3 gameOverEndPosition{0.0f, 0.0f, -8.0f};
    engine::NodeRef gameOverText;
    float newRecordAge = 0.0f;                                // seconds the record object has been shown
    engine::Quaternion textRotation{1.0f, 0.0f, 0.0f, 0.0f};  // rotation of created objects

    void OnUpdate() override;

    // the new-record and game-over texts
    void CreateNewRecord();
    void CreateGameOver();
    void DestroyGameOver();

private:
    void StepNewRecord(float dt);
    void StepGameOver(float dt);
};
