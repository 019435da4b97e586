#include "scenes/play_scene.h"

#include <string>

#include "board/make_cube.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "play/free_look_cam.h"
#include "play/play_script.h"
#include "play/protect_camera_from_wall_clip.h"

using namespace engine;

namespace {

// The camera's distance from the pivot as laid out; the zoom floor (19 at level start) may hold
// it further out.
constexpr float kCameraDistance = 22.0f;
// The board puts the camera target 4 units below the centre of the current group; the pivot
// sits 4 above the rig so the camera orbits the centre itself.
constexpr float kPivotHeight = 4.0f;

const Vector4 kPanelColor{0.08f, 0.12f, 0.22f, 0.92f};
const Vector4 kButtonColor{0.96f, 0.78f, 0.25f, 1.0f};
const Vector4 kTextColor{1.0f, 1.0f, 1.0f, 1.0f};

GameObject* Widget(const std::string& name, GameObject* parent, const Vector3& pixels, const Vector2& size) {
    GameObject* o = CreateGameObject(name, parent);
    o->GetTransform().SetLocalPosition(pixels);
    o->AddComponent<RectTransform>()->size = size;
    return o;
}

Text* AddText(GameObject* o, const std::string& text, int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = kTextColor;
    t->alignment = alignment;
    t->horizontalOverflow = HorizontalOverflow::Overflow;
    return t;
}

GameObject* TextWidget(const std::string& name, GameObject* parent, const Vector3& pixels, int fontSize,
                       TextAnchor alignment = TextAnchor::MiddleLeft) {
    GameObject* o = Widget(name, parent, pixels, {420.0f, 70.0f});
    AddText(o, "", fontSize, alignment);
    return o;
}

void AddLabel(GameObject* button, const std::string& label, const Vector2& size) {
    AddText(Widget("Text", button, Vector3(0.0f), size), label, 44)->color = Vector4(0.1f, 0.1f, 0.15f, 1.0f);
}

// A button that sends `handler` to the controller; its label is a child named "Text".
GameObject* ButtonWidget(const std::string& name, GameObject* parent, const Vector3& pixels, const Vector2& size,
                         GameObject* controller, const std::string& handler, const std::string& label) {
    GameObject* o = Widget(name, parent, pixels, size);
    o->AddComponent<Image>()->color = kButtonColor;
    o->AddComponent<Button>()->AddBinding(controller, handler);
    if (!label.empty()) AddLabel(o, label, size);
    return o;
}

void BuildCameraRig(bool withRig) {
    GameObject* cameras = CreateGameObject("Cameras");
    GameObject* rig = CreateGameObject("FreeLookCameraRig", cameras);
    rig->GetTransform().SetPosition({100.0f, -3.0f, 100.0f});
    GameObject* pivot = CreateGameObject("Pivot", rig);
    pivot->GetTransform().SetLocalPosition({0.0f, kPivotHeight, 0.0f});
    GameObject* cam = CreateGameObject("MainCamera", pivot);
    cam->SetTag("MainCamera");
    cam->GetTransform().SetLocalPosition({0.0f, 0.0f, -kCameraDistance});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 30.0f;
    camera->farClip = 500.0f;
    if (!withRig) return;
    auto* look = rig->AddComponent<FreeLookCam>();
    // Follow every late frame, and turn with a short lag: smooth at any frame rate.
    look->m_UpdateType = AbstractTargetFollower::UpdateType::LateUpdate;
    look->m_TurnSmoothing = 12.0f;
    rig->AddComponent<ProtectCameraFromWallClip>();
}

void BuildBoardObjects() {
    GameObject* mast = CreateGameObject("MastObjs");
    for (int g = 0; g < 10; ++g) CreateGameObject("Group" + std::to_string(g), mast);
    CreateGameObject("MastTargetObj")->GetTransform().SetPosition({100.0f, -3.0f, 100.0f});
    CreateGameObject("PathObjs");
}

// The HUD canvas, laid out for a 1080 × 1920 screen (pixels, origin bottom left).
GameObject* BuildHud() {
    GameObject* panel = CreateGameObject("Panel");
    GameObject* menuPanel = CreateGameObject("MenuPanel", panel);
    GameObject* canvas = CreateGameObject("Canvas", menuPanel);
    canvas->AddComponent<Canvas>();

    GameObject* seled = Widget("SeledObjects", canvas, {540.0f, 1560.0f, 0.0f}, {1000.0f, 120.0f});
    Widget("SeledObj0", seled, {-420.0f, 0.0f, 0.0f}, {100.0f, 140.0f});
    Widget("SeledObj1", seled, {-300.0f, 0.0f, 0.0f}, {100.0f, 140.0f});

    GameObject* bonus = Widget("BonusObjects", canvas, {540.0f, 1400.0f, 0.0f}, {1000.0f, 120.0f});
    for (int i = 0; i < MakeCube::BonusFrameAboveMax; ++i)
        Widget("BonusHintFrame" + std::to_string(i), bonus, {-300.0f + 150.0f * static_cast<float>(i), 0.0f, 0.0f},
               {120.0f, 160.0f});
    Widget("TextBonusDefAddText", bonus, {0.0f, -120.0f, 0.0f}, {600.0f, 80.0f});
    return canvas;
}

void BuildPlayHud(GameObject* canvas, GameObject* controller) {
    GameObject* top = Widget("TopBar", canvas, {540.0f, 1800.0f, 0.0f}, {1080.0f, 240.0f});
    top->AddComponent<Image>()->color = Vector4(0.05f, 0.08f, 0.16f, 0.55f);
    TextWidget("TextLevel", top, {-300.0f, 60.0f, 0.0f}, 48);
    TextWidget("TextBest", top, {-300.0f, -30.0f, 0.0f}, 40);
    TextWidget("TextTiles", top, {230.0f, 60.0f, 0.0f}, 48);
    TextWidget("TextScore", top, {230.0f, -30.0f, 0.0f}, 48);

    const Vector2 square{150.0f, 150.0f};
    ButtonWidget("ButtonExit", canvas, {110.0f, 130.0f, 0.0f}, square, controller, "OnButtonExit", "Exit");
    ButtonWidget("ButtonSoundOn", canvas, {300.0f, 130.0f, 0.0f}, square, controller, "OnButtonSoundOn", "Sound");
    ButtonWidget("ButtonSoundOff", canvas, {300.0f, 130.0f, 0.0f}, square, controller, "OnButtonSoundOff", "Muted");
    ButtonWidget("ButtonHint0", canvas, {970.0f, 130.0f, 0.0f}, square, controller, "OnButtonHint", "Hint");
    GameObject* hint =
        ButtonWidget("ButtonHint1", canvas, {970.0f, 130.0f, 0.0f}, square, controller, "OnButtonHint", "");
    // The count sits in a badge at the button's corner; it is the first text below the button.
    AddText(Widget("HintCount", hint, {60.0f, 60.0f, 0.0f}, {64.0f, 64.0f}), "", 40)->color =
        Vector4(0.9f, 0.1f, 0.1f, 1.0f);
    AddLabel(hint, "Hint", square);
    // The shuffle, beside the hint and built the same way; its empty face is greyed and dead.
    GameObject* noShuffle = ButtonWidget("ButtonShuffle0", canvas, {780.0f, 130.0f, 0.0f}, square, controller,
                                         "OnButtonShuffle", "Shuffle");
    noShuffle->GetComponent<Image>()->color = Vector4(0.55f, 0.55f, 0.55f, 1.0f);
    noShuffle->GetComponent<Button>()->interactable = false;
    GameObject* shuffle =
        ButtonWidget("ButtonShuffle1", canvas, {780.0f, 130.0f, 0.0f}, square, controller, "OnButtonShuffle", "");
    AddText(Widget("ShuffleCount", shuffle, {60.0f, 60.0f, 0.0f}, {64.0f, 64.0f}), "", 40)->color =
        Vector4(0.9f, 0.1f, 0.1f, 1.0f);
    AddLabel(shuffle, "Shuffle", square);

    GameObject* debug = Widget("DebugPanel", canvas, {540.0f, 300.0f, 0.0f}, {900.0f, 160.0f});
    debug->AddComponent<Image>()->color = Vector4(0.2f, 0.2f, 0.2f, 0.6f);
    AddText(Widget("Text", debug, Vector3(0.0f), {900.0f, 160.0f}), "Authoring", 40);
}

// The end-of-level dialog; the last level of a theme has no next level to offer.
void BuildFinalPanel(int index, GameObject* controller, bool withNext) {
    GameObject* root = Find("Panel");
    GameObject* panel = CreateGameObject("FinalPanel" + std::to_string(index), root);
    GameObject* canvas = CreateGameObject("Canvas", panel);
    canvas->AddComponent<Canvas>()->sortOrder = 10;
    GameObject* back = Widget("Back", canvas, {540.0f, 960.0f, 0.0f}, {860.0f, 760.0f});
    back->AddComponent<Image>()->color = kPanelColor;
    AddText(Widget("Title", canvas, {540.0f, 1220.0f, 0.0f}, {800.0f, 120.0f}),
            withNext ? "Level Clear!" : "All Levels Clear!", 72);
    AddText(Widget("Label", canvas, {540.0f, 1080.0f, 0.0f}, {800.0f, 80.0f}), "Score", 48);
    AddText(Widget("TextFinal", canvas, {540.0f, 980.0f, 0.0f}, {800.0f, 110.0f}), "", 96);
    const Vector2 wide{300.0f, 120.0f};
    if (withNext) {
        ButtonWidget("ButtonNext", canvas, {540.0f, 800.0f, 0.0f}, wide, controller, "OnButtonNext", "Next");
        ButtonWidget("ButtonAgain", canvas, {360.0f, 650.0f, 0.0f}, wide, controller, "OnButtonAgain", "Again");
        ButtonWidget("ButtonExit", canvas, {720.0f, 650.0f, 0.0f}, wide, controller, "OnButtonExit", "Levels");
    } else {
        ButtonWidget("ButtonAgain", canvas, {360.0f, 760.0f, 0.0f}, wide, controller, "OnButtonAgain", "Again");
        ButtonWidget("ButtonExit", canvas, {720.0f, 760.0f, 0.0f}, wide, controller, "OnButtonExit", "Levels");
    }
}

void SetClips(PlayScript& play) {
    const auto clip = [](const char* name) { return Resources::Load<AudioClip>(std::string("Audio/") + name); };
    play.AudioPaired = clip("Paired");
    play.AudioDick = clip("Dick");
    play.AudioReshuffle = clip("Reshuffle");
    play.AudioCompleted = clip("Completed");
    play.AudioGameOver = clip("GameOver");
    play.AudioGood = clip("Good");
    play.AudioFail = clip("Fail");
    play.AudioStart = clip("Start");
    play.AudioHint = clip("Hint");
    play.AudioChange = clip("Change");
    play.AudioFinalOne = clip("FinalOne");
    play.AudioBonus = clip("Bonus");
}

}  // namespace

void BuildBoardScene() {
    BuildCameraRig(false);
    BuildBoardObjects();
    BuildHud();
    CreateGameObject("Scripts")->AddComponent<MakeCube>();
}

void BuildPlayScene() {
    // The controller comes first: it puts a continued game's mode into the selection state in
    // its Start, before the board's Start copies it.
    GameObject* controller = CreateGameObject("PlayControl");
    auto* play = controller->AddComponent<PlayScript>();
    SetClips(*play);
    BuildCameraRig(true);
    BuildBoardObjects();
    GameObject* canvas = BuildHud();
    BuildPlayHud(canvas, controller);
    BuildFinalPanel(0, controller, true);
    BuildFinalPanel(1, controller, false);
    GameObject* rig = Find("Cameras/FreeLookCameraRig");
    rig->GetComponent<FreeLookCam>()->SetTarget(Find("MastTargetObj"));
    CreateGameObject("Scripts")->AddComponent<MakeCube>();
}
