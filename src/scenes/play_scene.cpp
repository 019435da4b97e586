// The play scene and the board-only scene: camera rig, board objects, HUD canvas, the final
// dialogs and the play controller with its clips.
//
// Index
//   layout on any screen          scale and edge pinning of widgets authored for 1080 x 1920
//   widgets                       pictures, texts, labels and buttons
//   camera and board objects      the orbit rig and camera, the group and path holders
//   HUD, final and restart panels
//   sounds                        the clips the controller plays
//   scenes                        BuildBoardScene, BuildPlayScene

#include "scenes/play_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/card_atlas.h"
#include "assets/card_deck_key.h"
#include "engine/audio/audio.h"
#include "engine/core/bound_call.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/board.h"
#include "game/play/orbit_camera.h"
#include "game/play/play_screen.h"
#include "scenes/authoring_panel.h"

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

// ---- layout on any screen ----

// Screens other than 1080 x 1920: each canvas root is scaled by its Canvas::ScaleFactor (by width),
// and widgets keep to the edge they belong to. Positions stay authored for 1080 x 1920; a widget
// pinned to the top moves up by the extra height of a tall screen, a centred one by half of it.
enum class Pin { Bottom, Middle, Top };

// What Canvas::ScaleFactor gives a canvas that follows the width (the default).
float ScreenScale() {
    return Screen::width > 0 ? static_cast<float>(Screen::width) / 1080.0f : 1.0f;
}

// Layout units the screen has above the 1920 of the reference layout (0 on 16:9).
float ExtraHeight() {
    return static_cast<float>(Screen::height) / ScreenScale() - 1920.0f;
}

// On tall screens the controller moves the HUD down twice the notch margin at the bottom (once
// with the canvas, once on its own); widgets pinned to the bottom start that much higher, as a
// home-bar margin, so they end where they are authored.
float NotchShift() {
    const bool tall = static_cast<float>(Screen::width) / static_cast<float>(Screen::height) < 0.47f;
    return tall ? static_cast<float>(Screen::height * 87 / 2436) / ScreenScale() : 0.0f;
}

float BottomLift() {
    return 2.0f * NotchShift();
}

Vector3 Pinned(Vector3 pixels, Pin pin) {
    if (pin == Pin::Top) pixels.y += ExtraHeight();
    if (pin == Pin::Middle) pixels.y += ExtraHeight() * 0.5f;
    if (pin == Pin::Bottom) pixels.y += BottomLift();
    return pixels;
}

void ScaleCanvas(Node* canvasObject) {
    const float s = ScreenScale();
    canvasObject->GetTransform().SetLocalScale(Vector3(s, s, 1.0f));
}

// ---- widgets ----

// A HUD picture ("Sprites/UI/..."); nullptr leaves a plain coloured rectangle.
std::shared_ptr<Sprite> UiPicture(const std::string& name) {
    return Resources::Load<Sprite>("Sprites/UI/" + name);
}

Node* Widget(const std::string& name, Node* parent, const Vector3& pixels, const Vector2& size) {
    Node* o = CreateNode(name, parent);
    o->GetTransform().SetLocalPosition(pixels);
    o->AddPart<RectTransform>()->size = size;
    return o;
}

Text* AddText(Node* o, const std::string& text, int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* t = o->AddPart<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = kTextColor;
    t->alignment = alignment;
    t->horizontalOverflow = HorizontalOverflow::Overflow;
    return t;
}

Node* TextWidget(const std::string& name, Node* parent, const Vector3& pixels, int fontSize,
                 TextAnchor alignment = TextAnchor::MiddleLeft) {
    Node* o = Widget(name, parent, pixels, {420.0f, 70.0f});
    AddText(o, "", fontSize, alignment);
    return o;
}

void AddLabel(Node* button, const std::string& label, const Vector2& size) {
    AddText(Widget("Text", button, Vector3(0.0f), size), label, 44)->color = Vector4(0.1f, 0.1f, 0.15f, 1.0f);
}

// A button that calls `handler` of the controller; its label is a child named "Text".
Node* ButtonWidget(const std::string& name, Node* parent, const Vector3& pixels, const Vector2& size,
                   PlayScreen* controller, void (PlayScreen::*handler)(), const std::string& label) {
    Node* o = Widget(name, parent, pixels, size);
    auto* image = o->AddPart<Image>();
    image->sprite = UiPicture(size.x > size.y ? "ButtonWide" : "ButtonSquare");
    image->color = image->sprite != nullptr ? Vector4(1.0f) : kButtonColor;
    o->AddPart<Button>()->OnPress(BoundCall(controller, handler));
    if (!label.empty()) AddLabel(o, label, size);
    return o;
}

// ---- camera and board objects ----

void BuildCameraRig(GameContext& context, bool withRig) {
    Node* cameras = CreateNode("Cameras");
    Node* rig = CreateNode("FreeLookCameraRig", cameras);
    rig->GetTransform().SetPosition({100.0f, -3.0f, 100.0f});
    Node* pivot = CreateNode("Pivot", rig);
    pivot->GetTransform().SetLocalPosition({0.0f, kPivotHeight, 0.0f});
    Node* cam = CreateNode("MainCamera", pivot);
    cam->SetTag("MainCamera");
    cam->GetTransform().SetLocalPosition({0.0f, 0.0f, -kCameraDistance});
    auto* camera = cam->AddPart<Camera>();
    // Narrow enough that a typical challenge board fills most of a portrait screen's width at
    // the start (about 60 to 90 %); the player zooms out for the largest ones. Screens narrower
    // than 9:16 widen it, so the board keeps the same share of the width.
    constexpr float kFieldOfView = 21.0f;
    const float aspect = static_cast<float>(Screen::width) / static_cast<float>(std::max(1, Screen::height));
    const float widen = std::max(1.0f, (9.0f / 16.0f) / aspect);
    camera->fieldOfView =
        2.0f * std::atan(std::tan(kFieldOfView * 0.5f * Scalar::kDegToRad) * widen) * Scalar::kRadToDeg;
    camera->farClip = 500.0f;
    if (!withRig) return;
    rig->AddPart<OrbitCamera>(context);
}

void BuildBoardObjects() {
    Node* mast = CreateNode("MastObjs");
    for (int g = 0; g < 10; ++g) CreateNode("Group" + std::to_string(g), mast);
    CreateNode("MastTargetObj")->GetTransform().SetPosition({100.0f, -3.0f, 100.0f});
    CreateNode("PathObjs");
}

// ---- HUD and final panels ----

// The HUD canvas, laid out for a 1080 × 1920 screen (pixels, origin bottom left).
Node* BuildHud() {
    Node* panel = CreateNode("Panel");
    Node* menuPanel = CreateNode("MenuPanel", panel);
    Node* canvas = CreateNode("Canvas", menuPanel);
    canvas->AddPart<Canvas>();
    ScaleCanvas(canvas);

    // The two holders are not shifted themselves (their children are), so they start one notch
    // shift lower to stay as far below the top bar as on a 16:9 screen.
    const Vector3 notch(0.0f, NotchShift(), 0.0f);
    Node* seled = Widget("SeledObjects", canvas, Pinned({540.0f, 1400.0f, 0.0f}, Pin::Top) - notch, {1000.0f, 120.0f});
    Widget("SeledObj0", seled, {-420.0f, 0.0f, 0.0f}, {120.0f, 120.0f});
    Widget("SeledObj1", seled, {-290.0f, 0.0f, 0.0f}, {120.0f, 120.0f});

    Node* bonus = Widget("BonusObjects", canvas, Pinned({540.0f, 1400.0f, 0.0f}, Pin::Top) - notch, {1000.0f, 120.0f});
    for (int i = 0; i < BonusFrames::kFrameCount; ++i)
        Widget("BonusHintFrame" + std::to_string(i), bonus, {-300.0f + 150.0f * static_cast<float>(i), 0.0f, 0.0f},
               {130.0f, 130.0f});
    Widget("TextBonusDefAddText", bonus, {0.0f, -120.0f, 0.0f}, {600.0f, 80.0f});
    return canvas;
}

void BuildPlayHud(Node* canvas, PlayScreen* controller) {
    // The bar's texts are the canvas's own children, beside the bar rather than in it: the
    // tall-screen shift then moves them as far as the bar.
    Node* top = Widget("TopBar", canvas, Pinned({540.0f, 1800.0f, 0.0f}, Pin::Top), {1080.0f, 240.0f});
    auto* shade = top->AddPart<Image>();
    shade->sprite = UiPicture("TopBar");
    shade->color = shade->sprite != nullptr ? Vector4(1.0f) : Vector4(0.05f, 0.08f, 0.16f, 0.55f);
    TextWidget("TextLevel", canvas, Pinned({240.0f, 1860.0f, 0.0f}, Pin::Top), 48);
    TextWidget("TextBest", canvas, Pinned({240.0f, 1770.0f, 0.0f}, Pin::Top), 40);
    TextWidget("TextTiles", canvas, Pinned({770.0f, 1860.0f, 0.0f}, Pin::Top), 48);
    TextWidget("TextScore", canvas, Pinned({770.0f, 1770.0f, 0.0f}, Pin::Top), 48);

    const Vector2 square{150.0f, 150.0f};
    const auto bottom = [](float x) { return Pinned({x, 130.0f, 0.0f}, Pin::Bottom); };
    ButtonWidget("ButtonExit", canvas, bottom(110.0f), square, controller, &PlayScreen::OnButtonExit, "Exit");
    ButtonWidget("ButtonSoundOn", canvas, bottom(300.0f), square, controller, &PlayScreen::OnButtonSoundOn, "Sound");
    ButtonWidget("ButtonSoundOff", canvas, bottom(300.0f), square, controller, &PlayScreen::OnButtonSoundOff, "Muted");
    ButtonWidget("ButtonHint0", canvas, bottom(970.0f), square, controller, &PlayScreen::OnButtonHint, "Hint");
    Node* hint = ButtonWidget("ButtonHint1", canvas, bottom(970.0f), square, controller, &PlayScreen::OnButtonHint, "");
    // The count sits in a badge at the button's corner; it is the first text below the button.
    // Below the button it takes one more notch shift of its own; it starts that much higher.
    const auto addCountBadge = [](Node* button, const char* name) {
        Node* count = Widget(name, button, {60.0f, 60.0f + NotchShift(), 0.0f}, {64.0f, 64.0f});
        auto* badge = count->AddPart<Image>();
        badge->sprite = UiPicture("Badge");
        badge->raycastTarget = false;
        AddText(count, "", 36)->color = badge->sprite != nullptr ? Vector4(1.0f) : Vector4(0.9f, 0.1f, 0.1f, 1.0f);
    };
    addCountBadge(hint, "HintCount");
    AddLabel(hint, "Hint", square);
    // The shuffle, beside the hint and built the same way; its empty face is greyed and dead.
    Node* noShuffle = ButtonWidget("ButtonShuffle0", canvas, bottom(780.0f), square, controller,
                                   &PlayScreen::OnButtonShuffle, "Shuffle");
    noShuffle->GetPart<Image>()->color = Vector4(0.55f, 0.55f, 0.55f, 1.0f);
    noShuffle->GetPart<Button>()->interactable = false;
    Node* shuffle =
        ButtonWidget("ButtonShuffle1", canvas, bottom(780.0f), square, controller, &PlayScreen::OnButtonShuffle, "");
    addCountBadge(shuffle, "ShuffleCount");
    AddLabel(shuffle, "Shuffle", square);
    // Undo and Restart share the gap between Sound and Shuffle; the controller greys Undo while
    // there is nothing to take back. Restart asks first (BuildRestartPanel).
    ButtonWidget("ButtonUndo", canvas, bottom(622.0f), square, controller, &PlayScreen::OnButtonUndo, "Undo");
    ButtonWidget("ButtonRestart", canvas, bottom(458.0f), square, controller, &PlayScreen::OnButtonRestart, "Restart");
    // Vibration, above Sound; shown only where the device can vibrate.
    const Vector3 aboveSound = bottom(300.0f) + Vector3(0.0f, 170.0f, 0.0f);
    ButtonWidget("ButtonVibrationOn", canvas, aboveSound, square, controller, &PlayScreen::OnButtonVibrationOn,
                 "Vibrate");
    ButtonWidget("ButtonVibrationOff", canvas, aboveSound, square, controller, &PlayScreen::OnButtonVibrationOff,
                 "Still");

    Node* debug = Widget("DebugPanel", canvas, Pinned({540.0f, 300.0f, 0.0f}, Pin::Bottom), {900.0f, 160.0f});
    debug->AddPart<Image>()->color = Vector4(0.2f, 0.2f, 0.2f, 0.6f);
    AddText(Widget("Text", debug, Vector3(0.0f), {900.0f, 160.0f}), "Authoring", 40);
}

// The end-of-level dialog; the last level of a theme has no next level to offer.
void BuildFinalPanel(int index, PlayScreen* controller, bool withNext) {
    Node* root = Find("Panel");
    Node* panel = CreateNode("FinalPanel" + std::to_string(index), root);
    Node* canvas = CreateNode("Canvas", panel);
    canvas->AddPart<Canvas>()->sortOrder = 10;
    ScaleCanvas(canvas);
    // The dialog stays in the middle of the screen.
    canvas->GetTransform().SetLocalPosition(Vector3(0.0f, ExtraHeight() * 0.5f * ScreenScale(), 0.0f));
    Node* back = Widget("Back", canvas, {540.0f, 960.0f, 0.0f}, {860.0f, 760.0f});
    auto* backImage = back->AddPart<Image>();
    backImage->sprite = UiPicture("Panel");
    backImage->color = backImage->sprite != nullptr ? Vector4(1.0f) : kPanelColor;
    AddText(Widget("Title", canvas, {540.0f, 1220.0f, 0.0f}, {800.0f, 120.0f}),
            withNext ? "Level Clear!" : "All Levels Clear!", 72);
    AddText(Widget("Label", canvas, {540.0f, 1080.0f, 0.0f}, {800.0f, 80.0f}), "Score", 48);
    AddText(Widget("TextFinal", canvas, {540.0f, 980.0f, 0.0f}, {800.0f, 110.0f}), "", 96);
    AddText(Widget("TextTime", canvas, {540.0f, 890.0f, 0.0f}, {800.0f, 70.0f}), "", 44);
    const Vector2 wide{300.0f, 120.0f};
    if (withNext) {
        ButtonWidget("ButtonNext", canvas, {540.0f, 780.0f, 0.0f}, wide, controller, &PlayScreen::OnButtonNext, "Next");
        ButtonWidget("ButtonAgain", canvas, {360.0f, 650.0f, 0.0f}, wide, controller, &PlayScreen::OnButtonAgain,
                     "Again");
        ButtonWidget("ButtonExit", canvas, {720.0f, 650.0f, 0.0f}, wide, controller, &PlayScreen::OnButtonExit,
                     "Levels");
    } else {
        ButtonWidget("ButtonAgain", canvas, {360.0f, 760.0f, 0.0f}, wide, controller, &PlayScreen::OnButtonAgain,
                     "Again");
        ButtonWidget("ButtonExit", canvas, {720.0f, 760.0f, 0.0f}, wide, controller, &PlayScreen::OnButtonExit,
                     "Levels");
    }
}

// The question before Restart, over the whole screen so that nothing under it takes a tap.
void BuildRestartPanel(PlayScreen* controller) {
    Node* panel = CreateNode("RestartPanel", Find("Panel"));
    Node* canvas = CreateNode("Canvas", panel);
    canvas->AddPart<Canvas>()->sortOrder = 20;
    ScaleCanvas(canvas);
    canvas->GetTransform().SetLocalPosition(Vector3(0.0f, ExtraHeight() * 0.5f * ScreenScale(), 0.0f));
    const float height = 1920.0f + std::max(0.0f, ExtraHeight());
    Widget("Shade", canvas, {540.0f, 960.0f, 0.0f}, {1080.0f, height})->AddPart<Image>()->color =
        Vector4(0.0f, 0.0f, 0.0f, 0.5f);
    Node* back = Widget("Back", canvas, {540.0f, 960.0f, 0.0f}, {860.0f, 460.0f});
    auto* backImage = back->AddPart<Image>();
    backImage->sprite = UiPicture("Panel");
    backImage->color = backImage->sprite != nullptr ? Vector4(1.0f) : kPanelColor;
    AddText(Widget("Title", canvas, {540.0f, 1080.0f, 0.0f}, {800.0f, 100.0f}), "Restart this deal?", 60);
    AddText(Widget("Note", canvas, {540.0f, 990.0f, 0.0f}, {800.0f, 70.0f}), "The same cards, from the start", 40);
    const Vector2 wide{300.0f, 120.0f};
    ButtonWidget("ButtonRestartYes", canvas, {360.0f, 840.0f, 0.0f}, wide, controller, &PlayScreen::OnButtonRestartYes,
                 "Restart");
    ButtonWidget("ButtonRestartNo", canvas, {720.0f, 840.0f, 0.0f}, wide, controller, &PlayScreen::OnButtonRestartNo,
                 "Cancel");
    panel->SetActive(false);
}

// ---- sounds ----

void SetClips(PlayScreen& play) {
    const auto clip = [](const char* name) { return Resources::Load<AudioClip>(std::string("Audio/") + name); };
    play.pairedClip = clip("Paired");
    play.reshuffleClip = clip("Reshuffle");
    play.completedClip = clip("Completed");
    play.comboClip = clip("Combo");
    play.startClip = clip("Start");
    play.hintClip = clip("Hint");
    play.groupChangeClip = clip("GroupChange");
    play.bonusClip = clip("Bonus");
    play.mismatchClip = clip("Mismatch");
}

}  // namespace

// ---- scenes ----

void BuildBoardScene(GameContext& context) {
    ApplyDeckSetting(context);
    BuildCameraRig(context, false);
    BuildBoardObjects();
    BuildHud();
    CreateNode("Scripts")->AddPart<Board>(context);
}

void BuildPlayScene(GameContext& context) {
    ApplyDeckSetting(context);
    // The controller comes first: it puts a continued game's mode into the selection state in
    // its Start, before the board's Start copies it.
    Node* controller = CreateNode("PlayControl");
    auto* play = controller->AddPart<PlayScreen>(context);
    SetClips(*play);
    BuildCameraRig(context, true);
    BuildBoardObjects();
    Node* canvas = BuildHud();
    BuildPlayHud(canvas, play);
    BuildFinalPanel(0, play, true);
    BuildFinalPanel(1, play, false);
    BuildRestartPanel(play);
    Node* rig = Find("Cameras/FreeLookCameraRig");
    rig->GetPart<OrbitCamera>()->SetTarget(Find("MastTargetObj"));
    CreateNode("DeckKey")->AddPart<CardDeckKey>(context);
    Node* scripts = CreateNode("Scripts");
    scripts->AddPart<Board>(context);
    if (context.play.authoring) BuildAuthoringScene(scripts);
}
