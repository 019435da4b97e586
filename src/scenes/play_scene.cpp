// The play scene and the board-only scene: camera rig, board objects, HUD canvas, the final
// dialogs and the play controller with its clips.
//
// Index
//   widgets                       pictures, texts, labels and buttons
//   camera and board objects      the orbit rig and camera, the group and path holders
//   HUD                           its widgets and their arrangement on the current screen
//   final and restart panels      the end-of-level dialogs, the question before a restart
//   sounds                        the clips the controller plays
//   scenes                        BuildBoardScene, BuildPlayScene

#include "scenes/play_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/card_atlas.h"
#include "assets/card_deck_key.h"
#include "assets/palette.h"
#include "engine/audio/audio.h"
#include "engine/core/bound_call.h"
#include "engine/haptics/haptics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dialog.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/relayout.h"
#include "engine/ui/text.h"
#include "engine/ui/text_extent.h"
#include "engine/ui/text_fit.h"
#include "game/board/board.h"
#include "game/board/bonus_frames.h"
#include "game/play/hud_layout.h"
#include "game/play/orbit_camera.h"
#include "game/play/play_screen.h"
#include "scenes/authoring_panel.h"

using namespace engine;

namespace {

// The camera's distance from the pivot as laid out: where it stands until the board has a group
// to frame, and in the authoring mode.
constexpr float kCameraDistance = 22.0f;
// The board puts the camera target 4 units below the centre of the current group; the pivot
// sits 4 above the rig so the camera orbits the centre itself.
constexpr float kPivotHeight = 4.0f;

const Vector4 kPanelColor{0.08f, 0.12f, 0.22f, 0.92f};
const Vector4 kButtonColor{0.96f, 0.78f, 0.25f, 1.0f};
const Vector4 kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
const Vector4 kLabelColor{0.1f, 0.1f, 0.15f, 1.0f};

// Font sizes, layout units.
constexpr int kSmallestFont = 16;
constexpr int kButtonFont = 36;
constexpr int kBarFont = 48;
constexpr int kBestFont = 40;
constexpr int kLineFont = 44;  // the landscape top line
constexpr int kMessageFont = 36;
constexpr int kCountFont = 34;
// A label keeps this share of its button's height clear at each edge.
constexpr float kLabelPadding = 0.12f;

// ---- widgets ----
// Widgets are made once with any size; the arrangement functions below place and size them.

// A HUD picture ("Sprites/UI/..."); nullptr leaves a plain coloured rectangle.
std::shared_ptr<Sprite> UiPicture(const std::string& name) {
    return Resources::Load<Sprite>("Sprites/UI/" + name);
}

Node* Widget(const std::string& name, Node* parent) {
    Node* o = CreateNode(name, parent);
    o->AddPart<RectTransform>();
    return o;
}

// A text kept inside its widget: drawn at `largest` where it fits, smaller where it does not.
Text* AddText(Node* o, const std::string& text, int largest, TextAnchor alignment = TextAnchor::MiddleCenter,
              HorizontalOverflow overflow = HorizontalOverflow::Overflow) {
    auto* t = o->AddPart<Text>();
    t->text = text;
    t->fontSize = largest;
    t->color = kTextColor;
    t->alignment = alignment;
    t->horizontalOverflow = overflow;
    auto* fit = o->AddPart<TextFit>();
    fit->largest = largest;
    fit->smallest = std::min(largest, kSmallestFont);
    return t;
}

Node* TextWidget(const std::string& name, Node* parent, int largest, TextAnchor alignment = TextAnchor::MiddleLeft) {
    Node* o = Widget(name, parent);
    AddText(o, "", largest, alignment);
    return o;
}

void AddLabel(Node* button, const std::string& label) {
    AddText(Widget("Text", button), label, kButtonFont)->color = kLabelColor;
}

// A button that calls `handler` of the controller; its label is a child named "Text".
Node* ButtonWidget(const std::string& name, Node* parent, bool wide, PlayScreen* controller,
                   void (PlayScreen::*handler)(), const std::string& label) {
    Node* o = Widget(name, parent);
    auto* image = o->AddPart<Image>();
    image->sprite = UiPicture(wide ? "ButtonWide" : "ButtonSquare");
    image->color = image->sprite != nullptr ? Vector4(1.0f) : kButtonColor;
    o->AddPart<Button>()->OnPress(BoundCall(controller, handler));
    if (!label.empty()) AddLabel(o, label);
    return o;
}

// Puts `o` on the pixel rect `r`, in the units of a parent whose centre is at `origin` (pixels)
// and whose units are `unit` pixels.
void Place(Node* o, const Rect& r, const Vector2& origin, float unit) {
    if (o == nullptr) return;
    const Vector2 centre = (r.Center() - origin) / unit;
    o->GetTransform().SetLocalPosition(Vector3(centre.x, centre.y, 0.0f));
    if (auto* rect = o->GetPart<RectTransform>()) rect->size = Vector2(r.w, r.h) / unit;
}

Rect Inset(const Rect& r, float by) {
    return {r.x + by, r.y + by, std::max(0.0f, r.w - 2.0f * by), std::max(0.0f, r.h - 2.0f * by)};
}

// One font size for a set of labels: the largest at which each fits its own widget.
void FitTogether(const std::vector<Text*>& labels, int largest, float unit) {
    int size = largest;
    for (const Text* t : labels) {
        const auto* rect = t->Owner().GetPart<RectTransform>();
        if (rect != nullptr)
            size = std::min(size, FittingFontSize(*t, rect->WorldRect(), unit, largest, kSmallestFont));
    }
    for (Text* t : labels) {
        t->fontSize = size;
        if (auto* fit = t->Owner().GetPart<TextFit>()) fit->largest = size;
    }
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
    // The rig keeps the field of view to the screen's shape and frames the group itself; the
    // board-only scene keeps this one.
    camera->fieldOfView = OrbitCamera::FieldOfViewFor(camera->Aspect());
    camera->farClip = 1000.0f;
    if (!withRig) return;
    rig->AddPart<OrbitCamera>(context);
}

void BuildBoardObjects() {
    Node* mast = CreateNode("MastObjs");
    for (int g = 0; g < 10; ++g) CreateNode("Group" + std::to_string(g), mast);
    CreateNode("MastTargetObj")->GetTransform().SetPosition({100.0f, -3.0f, 100.0f});
    CreateNode("PathObjs");
}

// ---- HUD ----

// The HUD buttons by the side they take (in portrait the left ones come first in the row). A
// slot holds the faces of one button, shown one at a time; slots none of whose buttons exist
// are skipped, so buttons added later fall into place.
using ButtonSlot = std::vector<const char*>;
const std::vector<ButtonSlot> kLeftButtons = {{"ButtonExit"},
                                              {"ButtonSoundOn", "ButtonSoundOff"},
                                              {"ButtonVibrationOn", "ButtonVibrationOff"},
                                              {"ButtonRestart"}};
const std::vector<ButtonSlot> kRightButtons = {
    {"ButtonUndo"}, {"ButtonShuffle0", "ButtonShuffle1"}, {"ButtonHint0", "ButtonHint1"}};

std::vector<std::vector<Node*>> PresentSlots(Node* canvas, const std::vector<ButtonSlot>& slots) {
    std::vector<std::vector<Node*>> present;
    for (const ButtonSlot& slot : slots) {
        std::vector<Node*> faces;
        for (const char* name : slot)
            if (Node* o = canvas->FindChild(name)) faces.push_back(o);
        if (!faces.empty()) present.push_back(std::move(faces));
    }
    return present;
}

// A button on the pixel rect `r`: its label in the middle, clear of the edges, and its count
// badge (if it has one) in the top right corner.
void ArrangeButton(Node* button, const Rect& r, float unit, std::vector<Text*>& labels) {
    Place(button, r, Vector2(0.0f), unit);
    const Rect local{-r.w * 0.5f, -r.h * 0.5f, r.w, r.h};  // pixels, about the button's centre
    for (int c = 0; c < button->ChildCount(); ++c) {
        Node* child = button->GetChild(c);
        if (child->Name() == "Text") {
            Place(child, Inset(local, kLabelPadding * r.h), Vector2(0.0f), unit);
            if (auto* t = child->GetPart<Text>()) labels.push_back(t);
        } else if (child->GetPart<Text>() != nullptr) {
            const float badge = 0.4f * std::min(r.w, r.h);
            Place(child, {local.x + local.w - badge, local.y + local.h - badge, badge, badge}, Vector2(0.0f), unit);
        }
    }
}

void ArrangeButtons(Node* canvas, const HudLayout& layout) {
    const auto left = PresentSlots(canvas, kLeftButtons);
    const auto right = PresentSlots(canvas, kRightButtons);
    const std::vector<Rect> places = layout.ButtonPlaces(static_cast<int>(left.size()), static_cast<int>(right.size()));
    std::vector<Text*> labels;
    size_t next = 0;
    for (const auto* side : {&left, &right})
        for (const auto& slot : *side) {
            if (next >= places.size()) break;
            for (Node* face : slot) ArrangeButton(face, places[next], layout.unit, labels);
            ++next;
        }
    FitTogether(labels, kButtonFont, layout.unit);
}

// The tray and bonus holders: each on its area, their templates on their places inside it.
void ArrangeHolders(Node* canvas, const HudLayout& layout) {
    const float u = layout.unit;
    if (Node* tray = canvas->FindChild("SeledObjects")) {
        Place(tray, layout.tray, Vector2(0.0f), u);
        for (int i = 0; i < 2; ++i)
            Place(tray->FindChild("SeledObj" + std::to_string(i)), layout.TrayPlace(i), layout.tray.Center(), u);
    }
    if (Node* bonus = canvas->FindChild("BonusObjects")) {
        Place(bonus, layout.bonus, Vector2(0.0f), u);
        for (int i = 0; i < BonusFrames::kFrameCount; ++i)
            Place(bonus->FindChild("BonusHintFrame" + std::to_string(i)), layout.BonusFrame(i), layout.bonus.Center(),
                  u);
        Place(bonus->FindChild("TextBonusDefAddText"), layout.BonusPoints(), layout.bonus.Center(), u);
    }
    Place(canvas->FindChild("TextBonus"), layout.bonusLabel, Vector2(0.0f), u);
    // The badge keeps one shape: the holder keeps its size and is scaled into the area.
    if (Node* combo = canvas->FindChild("ComboObjects")) {
        const Vector2 size = HudLayout::kComboSize;
        const float k = std::min(layout.combo.w / layout.Pixels(size.x), layout.combo.h / layout.Pixels(size.y));
        Place(combo, layout.combo, Vector2(0.0f), u);
        combo->GetPart<RectTransform>()->size = size;
        combo->GetTransform().SetLocalScale(Vector3(k, k, 1.0f));
    }
}

// Everything of the HUD canvas that exists, on the current screen. The canvas is scaled to the
// layout unit, so widget positions and sizes are in layout units.
void ArrangeHud(Node* canvas) {
    const HudLayout layout = HudLayout::ForScreen();
    const float u = layout.unit;
    canvas->GetTransform().SetLocalPosition(Vector3(0.0f));
    canvas->GetTransform().SetLocalScale(Vector3(u, u, 1.0f));
    ArrangeHolders(canvas, layout);

    Place(canvas->FindChild("TopBar"), layout.topBar, Vector2(0.0f), u);
    const std::pair<const char*, const Rect*> texts[] = {{"TextLevel", &layout.levelText},
                                                         {"TextBest", &layout.bestText},
                                                         {"TextTiles", &layout.cardsText},
                                                         {"TextScore", &layout.scoreText}};
    for (const auto& [name, rect] : texts) {
        Node* o = canvas->FindChild(name);
        Place(o, *rect, Vector2(0.0f), u);
        if (auto* fit = o != nullptr ? o->GetPart<TextFit>() : nullptr) {
            const bool best = std::string_view(name) == "TextBest";
            fit->largest = layout.landscape ? kLineFont : best ? kBestFont : kBarFont;
            fit->Refit();
        }
    }
    Place(canvas->FindChild("TextMessage"), layout.message, Vector2(0.0f), u);
    ArrangeButtons(canvas, layout);
    // The authoring note sits just over the play area's bottom edge.
    const Rect& play = layout.playArea;
    const float noteHeight = std::min(layout.Pixels(160.0f), play.h * 0.2f);
    const float noteWidth = std::min(layout.Pixels(900.0f), play.w);
    const Rect note{play.Center().x - noteWidth * 0.5f, play.y, noteWidth, noteHeight};
    if (Node* debug = canvas->FindChild("DebugPanel")) {
        Place(debug, note, Vector2(0.0f), u);
        Place(debug->FindChild("Text"), note, note.Center(), u);
    }
    for (TextFit* fit : canvas->FindParts<TextFit>(true)) fit->Refit();
}

// The HUD canvas with the board's holders: the tray, the bonus frames and the combo badge. It
// lays itself out again whenever the screen changes.
Node* BuildHud() {
    Node* panel = CreateNode("Panel");
    Node* menuPanel = CreateNode("MenuPanel", panel);
    Node* canvas = CreateNode("Canvas", menuPanel);
    canvas->AddPart<Canvas>();

    Node* seled = Widget("SeledObjects", canvas);
    Widget("SeledObj0", seled);
    Widget("SeledObj1", seled);
    Node* bonus = Widget("BonusObjects", canvas);
    for (int i = 0; i < BonusFrames::kFrameCount; ++i) Widget("BonusHintFrame" + std::to_string(i), bonus);
    Widget("TextBonusDefAddText", bonus);
    Widget("ComboObjects", canvas);

    ArrangeHud(canvas);  // now, so the board finds its templates in place at its start
    canvas->AddPart<Relayout>([canvas] { ArrangeHud(canvas); });
    return canvas;
}

void BuildPlayHud(Node* canvas, PlayScreen* controller) {
    Node* top = Widget("TopBar", canvas);
    auto* shade = top->AddPart<Image>();
    shade->sprite = UiPicture("TopBar");
    shade->color = shade->sprite != nullptr ? Vector4(1.0f) : Vector4(0.05f, 0.08f, 0.16f, 0.55f);
    TextWidget("TextLevel", canvas, kBarFont);
    TextWidget("TextBest", canvas, kBestFont);
    TextWidget("TextTiles", canvas, kBarFont);
    TextWidget("TextScore", canvas, kBarFont);
    // Named plainly so that "How to play" can explain the row by it; adventure levels show it.
    AddText(Widget("TextBonus", canvas), "Bonus", kBestFont)->color = palette::kGold.ToVector();
    Text* message =
        AddText(Widget("TextMessage", canvas), "", kMessageFont, TextAnchor::MiddleCenter, HorizontalOverflow::Wrap);
    message->color = Vector4(1.0f, 0.35f, 0.3f, 1.0f);

    ButtonWidget("ButtonExit", canvas, false, controller, &PlayScreen::OnButtonExit, "Exit");
    ButtonWidget("ButtonSoundOn", canvas, false, controller, &PlayScreen::OnButtonSoundOn, "Sound");
    ButtonWidget("ButtonSoundOff", canvas, false, controller, &PlayScreen::OnButtonSoundOff, "Muted");
    ButtonWidget("ButtonHint0", canvas, false, controller, &PlayScreen::OnButtonHint, "Hint");
    Node* hint = ButtonWidget("ButtonHint1", canvas, false, controller, &PlayScreen::OnButtonHint, "");
    // The count sits in a badge at the button's corner; it is the first text below the button.
    const auto addCountBadge = [](Node* button, const char* name) {
        Node* count = Widget(name, button);
        auto* badge = count->AddPart<Image>();
        badge->sprite = UiPicture("Badge");
        badge->raycastTarget = false;
        AddText(count, "", kCountFont)->color =
            badge->sprite != nullptr ? Vector4(1.0f) : Vector4(0.9f, 0.1f, 0.1f, 1.0f);
    };
    addCountBadge(hint, "HintCount");
    AddLabel(hint, "Hint");
    // The shuffle, beside the hint and built the same way; its empty face is greyed and dead.
    Node* noShuffle =
        ButtonWidget("ButtonShuffle0", canvas, false, controller, &PlayScreen::OnButtonShuffle, "Shuffle");
    noShuffle->GetPart<Image>()->color = Vector4(0.55f, 0.55f, 0.55f, 1.0f);
    noShuffle->GetPart<Button>()->interactable = false;
    Node* shuffle = ButtonWidget("ButtonShuffle1", canvas, false, controller, &PlayScreen::OnButtonShuffle, "");
    addCountBadge(shuffle, "ShuffleCount");
    AddLabel(shuffle, "Shuffle");
    // Undo is greyed by the controller while there is nothing to take back; Restart asks first
    // (BuildRestartPanel).
    ButtonWidget("ButtonUndo", canvas, false, controller, &PlayScreen::OnButtonUndo, "Undo");
    ButtonWidget("ButtonRestart", canvas, false, controller, &PlayScreen::OnButtonRestart, "Restart");
    // Vibration has a switch only where the device can vibrate.
    if (HapticsBackend::Current().CanVibrate()) {
        ButtonWidget("ButtonVibrationOn", canvas, false, controller, &PlayScreen::OnButtonVibrationOn, "Vibrate");
        ButtonWidget("ButtonVibrationOff", canvas, false, controller, &PlayScreen::OnButtonVibrationOff, "Still");
    }

    Node* debug = Widget("DebugPanel", canvas);
    debug->AddPart<Image>()->color = Vector4(0.2f, 0.2f, 0.2f, 0.6f);
    AddText(Widget("Text", debug), "Authoring", 40);
    ArrangeHud(canvas);
}

// ---- final panels ----

// The dialog, in its own units (pixels at the layout unit when the screen has room).
constexpr float kDialogWidth = 900.0f;
constexpr float kDialogHeight = 720.0f;
constexpr float kDialogButtonWidth = 250.0f;
constexpr float kDialogButtonHeight = 120.0f;
constexpr float kDialogButtonGap = 30.0f;

// The dialog in the middle of the safe area, shrunk where the screen is too small for it.
// The buttons of each dialog, in their row from left to right.
const std::vector<const char*> kFinalButtons = {"ButtonAgain", "ButtonExit", "ButtonNext"};
const std::vector<const char*> kRestartButtons = {"ButtonRestartYes", "ButtonRestartNo"};

// A dialog on the current screen: its panel in the middle of the safe area, scaled down to fit,
// the texts in rows from the top and the buttons (those that exist) in one row along the bottom.
void ArrangeDialog(Node* canvas, const std::vector<const char*>& buttonNames) {
    const HudLayout layout = HudLayout::ForScreen();
    const float margin = layout.Pixels(HudLayout::kMargin);
    const float fit = std::min({1.0f, (layout.safe.w - 2.0f * margin) / layout.Pixels(kDialogWidth),
                                (layout.safe.h - 2.0f * margin) / layout.Pixels(kDialogHeight)});
    const float u = layout.unit * std::max(fit, 0.05f);
    const Vector2 centre = layout.safe.Center();
    canvas->GetTransform().SetLocalPosition(Vector3(centre.x, centre.y, 0.0f));
    canvas->GetTransform().SetLocalScale(Vector3(u, u, 1.0f));
    // Rows from the top, in dialog units about the centre.
    const auto row = [&](const char* name, float y, float h) {
        Place(canvas->FindChild(name), {-400.0f * u, y * u - h * u * 0.5f, 800.0f * u, h * u}, Vector2(0.0f), u);
    };
    Place(canvas->FindChild("Back"),
          {-kDialogWidth * 0.5f * u, -kDialogHeight * 0.5f * u, kDialogWidth * u, kDialogHeight * u}, Vector2(0.0f), u);
    row("Title", 265.0f, 110.0f);
    row("Label", 165.0f, 70.0f);
    row("TextFinal", 75.0f, 110.0f);
    row("TextRecord", -25.0f, 70.0f);
    row("TextTime", -100.0f, 60.0f);
    std::vector<Node*> buttons;
    for (const char* name : buttonNames)
        if (Node* b = canvas->FindChild(name)) buttons.push_back(b);
    const float n = static_cast<float>(buttons.size());
    const float span = n * kDialogButtonWidth + (n - 1.0f) * kDialogButtonGap;
    std::vector<Text*> labels;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const float x = -span * 0.5f + static_cast<float>(i) * (kDialogButtonWidth + kDialogButtonGap);
        const Rect r{x * u, (-kDialogHeight * 0.5f + 60.0f) * u, kDialogButtonWidth * u, kDialogButtonHeight * u};
        Place(buttons[i], r, Vector2(0.0f), u);
        if (Node* label = buttons[i]->FindChild("Text")) {
            Place(label, Inset({-r.w * 0.5f, -r.h * 0.5f, r.w, r.h}, kLabelPadding * r.h), Vector2(0.0f), u);
            if (auto* t = label->GetPart<Text>()) labels.push_back(t);
        }
    }
    FitTogether(labels, 48, u);
    for (TextFit* f : canvas->FindParts<TextFit>(true)) f->Refit();
}

// The end-of-level dialog; the last level of a theme has no next level to offer.
void BuildFinalPanel(int index, PlayScreen* controller, bool withNext) {
    Node* root = Find("Panel");
    Node* panel = CreateNode("FinalPanel" + std::to_string(index), root);
    panel->AddPart<Dialog>();  // nothing behind it reacts while it shows
    Node* canvas = CreateNode("Canvas", panel);
    canvas->AddPart<Canvas>()->sortOrder = 10;
    auto* backImage = Widget("Back", canvas)->AddPart<Image>();
    backImage->sprite = UiPicture("Panel");
    backImage->color = backImage->sprite != nullptr ? Vector4(1.0f) : kPanelColor;
    AddText(Widget("Title", canvas), withNext ? "Level Clear!" : "All Levels Clear!", 72);
    AddText(Widget("Label", canvas), "Score", 48);
    AddText(Widget("TextFinal", canvas), "", 96);
    AddText(Widget("TextRecord", canvas), "", 48)->color = palette::kGold.ToVector();
    AddText(Widget("TextTime", canvas), "", 44);
    ButtonWidget("ButtonAgain", canvas, true, controller, &PlayScreen::OnButtonAgain, "Again");
    ButtonWidget("ButtonExit", canvas, true, controller, &PlayScreen::OnButtonExit, "Levels");
    if (withNext) ButtonWidget("ButtonNext", canvas, true, controller, &PlayScreen::OnButtonNext, "Next");
    ArrangeDialog(canvas, kFinalButtons);
    canvas->AddPart<Relayout>([canvas] { ArrangeDialog(canvas, kFinalButtons); });
}

// The question before Restart: a dialog like the final ones, above them.
void BuildRestartPanel(PlayScreen* controller) {
    Node* panel = CreateNode("RestartPanel", Find("Panel"));
    panel->AddPart<Dialog>();
    Node* canvas = CreateNode("Canvas", panel);
    canvas->AddPart<Canvas>()->sortOrder = 20;
    auto* backImage = Widget("Back", canvas)->AddPart<Image>();
    backImage->sprite = UiPicture("Panel");
    backImage->color = backImage->sprite != nullptr ? Vector4(1.0f) : kPanelColor;
    AddText(Widget("Title", canvas), "Restart this deal?", 64);
    AddText(Widget("Label", canvas), "The same cards, from the start", 44);
    ButtonWidget("ButtonRestartYes", canvas, true, controller, &PlayScreen::OnButtonRestartYes, "Restart");
    ButtonWidget("ButtonRestartNo", canvas, true, controller, &PlayScreen::OnButtonRestartNo, "Cancel");
    ArrangeDialog(canvas, kRestartButtons);
    canvas->AddPart<Relayout>([canvas] { ArrangeDialog(canvas, kRestartButtons); });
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
    CreateNode("DeckKey")->AddPart<CardDeckKey>(context);
    Node* scripts = CreateNode("Scripts");
    scripts->AddPart<Board>(context);
    auto* orbit = Find("Cameras/FreeLookCameraRig")->GetPart<OrbitCamera>();
    orbit->SetTarget(Find("MastTargetObj"));
    orbit->FrameBoardOf(scripts);
    if (context.play.authoring) BuildAuthoringScene(scripts);
}
