// Finding and laying out the HUD, and the particles of a cleared level.

#include <string_view>
#include <vector>

#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/play/play_screen.h"

using namespace engine;

namespace {
constexpr std::string_view kCanvasPath = "Panel/MenuPanel/Canvas";
constexpr float kTallScreenRatio = 0.47f;

Text* TextOf(std::string_view name) {
    Node* o = FindByName(name);
    return o != nullptr ? o->GetPart<Text>() : nullptr;
}

// Active objects of the subtree, each before its descendants.
void CollectActive(Node& o, std::vector<Node*>& out) {
    if (!o.IsActiveSelf()) return;
    out.push_back(&o);
    for (int c = 0; c < o.ChildCount(); ++c) CollectActive(*o.GetChild(c), out);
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
    for (const auto& ref : {levelText, cardsText, scoreText, bestText})
        if (Text* t = ref.Get()) t->text.clear();

    if (!context_.play.authoring)
        if (Node* debug = Find(std::string(kCanvasPath) + "/DebugPanel")) debug->SetActive(false);

    // On tall screens the whole HUD moves down, clear of the notch. Children move with their
    // parents and then by their own shift, so the shifts add up down the tree.
    if (aspectRatio >= kTallScreenRatio) return;
    Node* canvas = Find(kCanvasPath);
    if (canvas == nullptr) return;
    const int shift = Screen::height * 87 / 2436;
    std::vector<Node*> objects;
    CollectActive(*canvas, objects);
    for (Node* o : objects) {
        const std::string& name = o->Name();
        if (name == "SeledObjects" || name == "BonusObjects" || name == "Text") continue;
        Vector3 p = o->GetTransform().Position();
        p.y -= static_cast<float>(shift);
        o->GetTransform().SetPosition(p);
    }
}

void PlayScreen::SpawnFinalParticles() {
    Node* cam = Find("Cameras/FreeLookCameraRig/Pivot/MainCamera");
    const auto particles = Resources::Load<NodeTemplate>("Particles/Zol_FinalParticles");
    if (cam == nullptr || particles == nullptr) return;
    const Vector3 place(0.0f, 1.0f, 15.0f);
    Node* fx = Spawn(*particles, place);
    finalParticles = fx;
    fx->SetParent(cam);
    fx->GetTransform().SetLocalPosition(place);
    fx->GetTransform().SetLocalEulerAngles(Vector3(0.0f));
}
