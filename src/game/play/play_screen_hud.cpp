// Finding the HUD, and the particles of a cleared level.

#include <string_view>

#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/play/play_screen.h"

using namespace engine;

namespace {
// Looks up the play scene's HUD nodes and texts by name or path and keeps them as references, so
// the other methods can fill and switch them without searching again. A lookup that finds nothing
// leaves its reference empty, and later uses test for that.
constexpr std::string_view kCanvasPath = "Panel/MenuPanel/Canvas";

// Null both when no node has the name and when the node carries no Text part.
Text* TextOf(std::string_view name) {
    Node* o = FindByName(name);
    return o != nullptr ? o->GetPart<Text>() : nullptr;
}

}  // namespace

void PlayScreen::FindHud() {
    noHintsButton = FindByName("ButtonHint0");
    hintButton = FindByName("ButtonHint1");
    soundOnButton = FindByName("ButtonSoundOn");
    soundOffButton = FindByName("ButtonSoundOff");
    vibrationOnButton = FindByName("ButtonVibrationOn");
    vibrationOffButton = FindByName("ButtonVibrationOff");
    undoButton = FindByName("ButtonUndo");
    restartDialog = Find("Panel/RestartPanel");
    if (Node* hint = hintButton.Get()) hintCountText = hint->FindPart<Text>();
    if (Text* t = hintCountText.Get()) t->text.clear();
    noShufflesButton = FindByName("ButtonShuffle0");
    shuffleButton = FindByName("ButtonShuffle1");
    if (Node* shuffle = shuffleButton.Get()) shuffleCountText = shuffle->FindPart<Text>();
    if (Text* t = shuffleCountText.Get()) t->text.clear();

    levelText = TextOf("TextLevel");
    cardsText = TextOf("TextTiles");
    scoreText = TextOf("TextScore");
    bestText = TextOf("TextBest");
    // The list holds copies of the references, but each still leads to the same Text, so clearing
    // through a copy empties the real label.
    for (const auto& ref : {levelText, cardsText, scoreText, bestText})
        if (Text* t = ref.Get()) t->text.clear();

    messageText = TextOf("TextMessage");
    if (Text* t = messageText.Get()) t->text.clear();
    // The remembered text and rect describe what the line was last filled from, so they are reset
    // together with the line just emptied.
    shownMessage_.clear();
    messageBox_ = {};
    bonusLabel = FindByName("TextBonus");

    if (!context_.play.authoring)
        if (Node* debug = Find(std::string(kCanvasPath) + "/DebugPanel")) debug->SetActive(false);
}

void PlayScreen::SpawnFinalParticles() {
    Node* cam = Find("Cameras/FreeLookCameraRig/Pivot/MainCamera");
    const auto particles = Resources::Load<NodeTemplate>("Particles/Zol_FinalParticles");
    if (cam == nullptr || particles == nullptr) return;
    const Vector3 place(0.0f, 1.0f, 15.0f);
    Node* fx = Spawn(*particles, place);
    finalParticles = fx;
    fx->SetParent(cam);
    // Spawn placed the effect before it had a parent; setting the local place again puts it 1 up
    // and 15 along the camera's own z axis, so it moves with the view.
    fx->GetTransform().SetLocalPosition(place);
    fx->GetTransform().SetLocalEulerAngles(Vector3(0.0f));
}
