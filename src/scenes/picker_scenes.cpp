/*
 * Builds two level picker scenes, one with four views and paging and one with nine, where each
 * view is a preview camera with a caption. The builders create the picker script first, then the
 * widgets, with buttons bound to the script and positions left as placeholders. A callback given
 * to ArrangeOnEveryScreen does the real placing: FrameFor stacks the parts into a PickerFrame, and
 * PlaceBar, ViewRects and PlaceViews apply it. Widgets and cameras are found again by name, so a
 * name changed where it is made must change in the arranging code too.
 */
#include "scenes/picker_scenes.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "assets/card_atlas.h"
#include "engine/core/bound_call.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/context/game_context.h"
#include "game/menu/four_view_picker.h"
#include "game/menu/nine_view_picker.h"
#include "scenes/level_preview.h"
#include "scenes/ui_kit.h"

using namespace engine;
using ui::Palette;

namespace {

// ---- sizes, reference pixels ----

constexpr float kPickerMargin = 40.0f;
// Left between neighbouring columns and between neighbouring rows, not at the outer edges of the
// area.
constexpr float kViewGap = 30.0f;
const Vector2 kPickerBackButton{200.0f, 130.0f};
const Vector2 kPickerTitle{700.0f, 110.0f};
const Vector2 kPickerLine{1000.0f, 60.0f};  // the tip and the locked line
const Vector2 kPickerPageText{420.0f, 60.0f};
const Vector2 kPickerPageButton{160.0f, 120.0f};
const Vector2 kRandomButton{300.0f, 120.0f};
// Height before scaling; PlaceViews shrinks the captions of views lower than three times this,
// 192.
constexpr float kCaptionHeight = 64.0f;

// Miniatures stand in a row far below the world, each well outside the others' views.
Vector3 AnchorOf(int view) {
    return {400.0f * static_cast<float>(view), -2000.0f, 0.0f};
}

/// A preview camera (its viewport set by the layout), with its caption on `canvas`.
void PreviewCamera(GameContext& context, int view, Node* canvas) {
    // The number counts from one, and PlaceViews rebuilds the names "L1 Camera" and "Caption1"
    // from it. If the names here and there differ, the layout no longer sets this camera's
    // viewport.
    Node* o = CreateNode("L" + std::to_string(view + 1) + " Camera");
    auto* camera = o->AddPart<Camera>();
    camera->depth = 1.0f + static_cast<float>(view);
    camera->clearColor = Vector4(0.26f, 0.32f, 0.42f, 1.0f);
    camera->fieldOfView = 40.0f;
    auto* preview = o->AddPart<LevelPreview>(context);
    preview->anchor = AnchorOf(view);
    preview->caption = ui::Label("Caption" + std::to_string(view + 1), canvas, Vector3(0.0f), {400.0f, kCaptionHeight},
                                 "", 40, Palette::Light);
}

/// "Page 3 / 45" under the views, read from the selection state each frame.
class PageReadout : public Behaviour {
public:
    explicit PageReadout(GameContext& context) : context_(context) {}

    // Set by the scene builder after the part is added; while it refers to nothing, OnUpdate does
    // nothing.
    Ref<Text> text;
    void OnUpdate() override {
        // The page index counts from zero and is shown plus one, while the page count is shown as
        // it is.
        if (Text* t = text.Get())
            t->text = "Page " + std::to_string(context_.selection.page + 1) + " / " +
                      std::to_string(context_.selection.pageCount);
    }

private:
    GameContext& context_;
};

/// The bar along the top: its back button at the left and its title in the middle.
void BuildBar(Node* canvas, std::function<void()> back) {
    // No title is made here: ThemeTitles or BuildLevelRandScene adds it. The zero positions and
    // the bar's size hold only until PlaceBar runs.
    ui::Fill("TopBar", canvas, Vector3(0.0f), {1080.0f, 220.0f}, Palette::Bar, false);
    ui::ButtonWidget("ButtonHome", canvas, Vector3(0.0f), kPickerBackButton, std::move(back), "Back",
                     Palette::Secondary);
}

// ---- arranging ----

/// Where a picker's parts go on this screen: the bar, its title, the tip under it, the views'
/// area, the locked line and the paging row under the views.
struct PickerFrame {
    // Height of the bar below the top inset; PlaceBar adds the inset to the background only.
    float barInside = 220.0f;
    float barY = 0.0f;      ///< middle of the bar's safe part
    float barScale = 1.0f;  ///< of the bar's buttons and title
    Vector2 title;          ///< centre of the title
    float tipY = 0.0f;
    Rect views;
    float messageY = 0.0f;
    float pagingY = 0.0f;  ///< the paging row's middle (when there is one)
    float pagingScale = 1.0f;
    // Middle of the page text: below the paging row in portrait, level with the bar's buttons in
    // landscape.
    float pageTextY = 0.0f;
};

// Works inwards from both ends, with y growing upwards: bar and tip are taken off the top, paging
// and message off the bottom, and the views get what is left.
PickerFrame FrameFor(const ui::ScreenLayout& layout, bool paging) {
    PickerFrame f;
    const Rect safe = layout.Safe();
    const Rect content = layout.Content();
    const bool wide = layout.landscape;
    f.barInside = wide ? 170.0f : 220.0f;
    f.barY = safe.y + safe.h - f.barInside * 0.5f;
    // The smaller of two limits. Button, title and four margins (200 + 700 + 160 = 1060) are
    // fitted to the safe width, and the button must leave 30 of the bar's height free, which in
    // landscape allows 140 / 130, about 1.08.
    f.barScale =
        std::min(ui::FitScale({kPickerBackButton.x + kPickerTitle.x + 4.0f * kPickerMargin, 1.0f}, {safe.w, 1.0f}),
                 (f.barInside - 30.0f) / kPickerBackButton.y);
    const float titleLeft = safe.x + 2.0f * kPickerMargin + kPickerBackButton.x * f.barScale;
    // Centred on the safe area unless that would bring the title closer than one margin to the
    // back button. With safe.x 0, width 1080 and scale 1, titleLeft is 280, so the centre moves
    // from 540 to 630.
    f.title = {std::max(safe.x + safe.w * 0.5f, titleLeft + kPickerTitle.x * 0.5f * f.barScale), f.barY};
    const float lineGap = 10.0f;
    f.tipY = safe.y + safe.h - f.barInside - lineGap - kPickerLine.y * 0.5f;
    // The running lower edge of the free space; each part placed below raises it by its height and
    // a gap. In portrait with content.y 0 and paging scale 1, the page text is centred at 50, the
    // paging row at 150 and the message at 250, and the views start at 290.
    float bottom = content.y + kPickerMargin * 0.5f;
    if (paging) {
        const float rowWidth = 4.0f * kPickerPageButton.x + kRandomButton.x + 4.0f * 20.0f;
        f.pagingScale =
            ui::FitScale({rowWidth, kPickerPageButton.y}, {content.w - 2.0f * kPickerMargin, kPickerPageButton.y});
        if (!wide) {
            f.pageTextY = bottom + kPickerPageText.y * 0.5f;
            bottom += kPickerPageText.y + lineGap;
        }
        f.pagingY = bottom + kPickerPageButton.y * 0.5f * f.pagingScale;
        bottom += kPickerPageButton.y * f.pagingScale + lineGap;
    }
    // The message line's space is reserved even while its text is empty, so the views need not
    // move when a message appears.
    f.messageY = bottom + kPickerLine.y * 0.5f;
    bottom += kPickerLine.y + lineGap;
    const float top = f.tipY - kPickerLine.y * 0.5f - lineGap;
    // The height is held at 1 or more, so a very low screen cannot turn the views' area upside
    // down.
    f.views = {content.x + kPickerMargin * 0.5f, bottom, content.w - kPickerMargin, std::max(1.0f, top - bottom)};
    if (wide) f.pageTextY = f.barY;
    return f;
}

void PlaceBar(Node* canvas, const ui::ScreenLayout& layout, const PickerFrame& f) {
    const Rect safe = layout.Safe();
    // The background reaches up through the top inset to the screen's edge, while the button stays
    // in the safe part at barY.
    const float barHeight = f.barInside + layout.insets.top;
    ui::Place(canvas->FindChild("TopBar"), {layout.width * 0.5f, layout.height - barHeight * 0.5f});
    ui::Resize(canvas->FindChild("TopBar"), {layout.width, barHeight});
    ui::Place(canvas->FindChild("ButtonHome"),
              {safe.x + kPickerMargin + kPickerBackButton.x * 0.5f * f.barScale, f.barY}, f.barScale);
    const float lineK = ui::FitScale(kPickerLine, {safe.w - 2.0f * kPickerMargin, kPickerLine.y});
    ui::Place(canvas->FindChild("Tip"), {safe.x + safe.w * 0.5f, f.tipY}, lineK);
    ui::Place(canvas->FindChild("Message"), {safe.x + safe.w * 0.5f, f.messageY}, lineK);
}

/// Views in `columns` by `rows` over `area`; returns their rectangles (reference pixels) in
/// view order, rows from the top.
template <size_t N>
std::array<Rect, N> ViewRects(const Rect& area, int columns) {
    // N must be a multiple of columns, as 4 is of 4 and 2, and 9 of 3. The division drops a
    // partial row, whose views would then land below the area.
    const int rows = static_cast<int>(N) / columns;
    // The gaps come off before dividing: 1040 wide in two columns gives (1040 - 30) / 2 = 505
    // each, the second starting 535 from the left.
    const float w = (area.w - kViewGap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    const float h = (area.h - kViewGap * static_cast<float>(rows - 1)) / static_cast<float>(rows);
    std::array<Rect, N> out{};
    for (size_t i = 0; i < N; ++i) {
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        out[i] = {area.x + static_cast<float>(col) * (w + kViewGap),
                  area.y + area.h - h - static_cast<float>(row) * (h + kViewGap), w, h};
    }
    return out;
}

/// Sets each view's camera, caption and touch area.
template <size_t N>
void PlaceViews(Node* canvas, const ui::ScreenLayout& layout, const std::array<Rect, N>& rects,
                std::array<Rect, N>& touchAreas) {
    for (size_t i = 0; i < N; ++i) {
        const Rect& r = rects[i];
        const std::string n = std::to_string(i + 1);
        // The same fractions serve as touch area and camera viewport, so a tap hits the view that
        // is drawn there.
        touchAreas[i] = layout.ToScreenFractions(r);
        if (Node* camera = Find("L" + n + " Camera"))
            if (auto* c = camera->GetPart<Camera>()) c->viewport = touchAreas[i];
        Node* caption = canvas->FindChild("Caption" + n);
        // Keeps the caption to a third of the view's height: a view 96 high gives 0.5, and the
        // caption takes 32.
        const float k = std::min(1.0f, r.h / (kCaptionHeight * 3.0f));
        // The width is divided by k because Place scales the caption afterwards; on screen it ends
        // up 20 * k narrower than the view.
        ui::Resize(caption, {std::max(1.0f, r.w / k - 20.0f), kCaptionHeight});
        ui::Place(caption, {r.x + r.w * 0.5f, r.y + (kCaptionHeight * 0.5f + 12.0f) * k}, k);
        // Fitted only after the resize, since the caption's new width decides how large the text
        // can be.
        if (auto* text = caption != nullptr ? caption->GetPart<Text>() : nullptr) ui::FitText(text, 40, 0.0f);
    }
}

// Portrait: two by two views; landscape: the four in a row. The paging row goes under them.
void ArrangeView4(Node* canvas, FourViewPicker* picker, const ui::ScreenLayout& layout) {
    const PickerFrame f = FrameFor(layout, true);
    PlaceBar(canvas, layout, f);
    const auto rects = ViewRects<FourViewPicker::kViews>(f.views, layout.landscape ? 4 : 2);
    PlaceViews(canvas, layout, rects, picker->touchAreas);
    const float cx = f.views.x + f.views.w * 0.5f;
    const float k = f.pagingScale;
    // Distances of the button centres from the middle of the row before scaling. They shrink by
    // the same k as the buttons, so the gaps keep their proportion.
    const std::pair<const char*, float> row[] = {{"ButtonFastLeft", -440.0f},
                                                 {"ButtonLeft", -260.0f},
                                                 {"ButtonRandom", 0.0f},
                                                 {"ButtonRight", 260.0f},
                                                 {"ButtonFastRight", 440.0f}};
    for (const auto& [name, dx] : row) ui::Place(canvas->FindChild(name), {cx + dx * k, f.pagingY}, k);
    const Rect safe = layout.Safe();
    // In landscape the text ends one margin from the safe area's right edge: with width 1920 and
    // scale 1 it is centred at 1670.
    const float pageX = layout.landscape ? safe.x + safe.w - kPickerMargin - kPickerPageText.x * 0.5f * f.barScale : cx;
    ui::Place(canvas->FindChild("PageText"), {pageX, f.pageTextY}, layout.landscape ? f.barScale : 1.0f);
}

void ArrangeNine(Node* canvas, NineViewPicker* picker, const ui::ScreenLayout& layout) {
    // Without a paging row the message and views sit lower, leaving more height for three rows.
    const PickerFrame f = FrameFor(layout, false);
    PlaceBar(canvas, layout, f);
    ui::Place(canvas->FindChild("Title"), f.title, f.barScale);
    PlaceViews(canvas, layout, ViewRects<NineViewPicker::kViews>(f.views, 3), picker->touchAreas);
}

/// The theme's title, on a canvas of its own above the picker's (the picker hides the ones
/// of the other themes).
void ThemeTitles() {
    const ui::ScreenLayout layout = ui::ScreenLayout::ForMenus();
    const auto titleCanvas = [&](Node* root, std::initializer_list<const char*> names) {
        // The callback outlives this call, so the names are copied into a vector; the array behind
        // an initializer_list would be gone by then.
        ui::ArrangeOnEveryScreen(root, [root, names = std::vector<const char*>(names)](const ui::ScreenLayout& l) {
            // The paging flag makes no difference here, because the title and bar scale are
            // settled before FrameFor looks at it.
            const PickerFrame f = FrameFor(l, true);
            for (const char* name : names) ui::Place(root->FindChild(name), f.title, f.barScale);
        });
    };
    Node* challenge = ui::CanvasRoot("MenuGroup", layout, 1);
    ui::Label("Title", challenge, Vector3(0.0f), kPickerTitle, "Challenge", 72, Palette::Accent);
    titleCanvas(challenge, {"Title"});
    Node* adventure = CreateNode("Menu1Group");
    Node* adventureCanvas = ui::CanvasRoot("Canvas", layout, 1, adventure);
    // Both titles take the same place, so only one of them should show at a time.
    ui::Label("im_Easy", adventureCanvas, Vector3(0.0f), kPickerTitle, "Adventure", 72, Palette::Accent);
    ui::Label("im_Hard", adventureCanvas, Vector3(0.0f), kPickerTitle, "Adventure+", 72, Palette::Accent);
    titleCanvas(adventureCanvas, {"im_Easy", "im_Hard"});
}

}  // namespace

void BuildLevelView4Scene(GameContext& context) {
    ApplyDeckSetting(context);
    ui::BackgroundCamera("PickerCamera");
    const ui::ScreenLayout layout = ui::ScreenLayout::ForMenus();
    Node* picker = CreateNode("LevelView4");
    // Made before the widgets, because the button calls are bound to it.
    auto* script = picker->AddPart<FourViewPicker>(context);
    Node* canvas = ui::CanvasRoot("Canvas", layout);
    BuildBar(canvas, BoundCall(script, &FourViewPicker::OnButtonHome));
    ThemeTitles();
    for (int i = 0; i < FourViewPicker::kViews; ++i) PreviewCamera(context, i, canvas);
    ui::Label("Tip", canvas, Vector3(0.0f), kPickerLine, "Tap a preview to play it", 40, Palette::Dim);
    ui::Label("Message", canvas, Vector3(0.0f), kPickerLine, "", 40, Palette::Warning);

    // The paging row below the views (taps there are outside every view's area).
    const auto button = [&](const char* name, void (FourViewPicker::*action)(), const char* caption,
                            const Vector2& size, const Vector4& color) {
        ui::ButtonWidget(name, canvas, Vector3(0.0f), size, BoundCall(script, action), caption, color);
    };
    button("ButtonFastLeft", &FourViewPicker::OnButtonFastLeft, "<<", kPickerPageButton, Palette::Secondary);
    button("ButtonLeft", &FourViewPicker::OnButtonLeft, "<", kPickerPageButton, Palette::Secondary);
    button("ButtonRandom", &FourViewPicker::OnButtonRandom, "Random", kRandomButton, Palette::Primary);
    button("ButtonRight", &FourViewPicker::OnButtonRight, ">", kPickerPageButton, Palette::Secondary);
    button("ButtonFastRight", &FourViewPicker::OnButtonFastRight, ">>", kPickerPageButton, Palette::Secondary);
    auto* readout = picker->AddPart<PageReadout>(context);
    readout->text = ui::Label("PageText", canvas, Vector3(0.0f), kPickerPageText, "", 40, Palette::Light);
    // Registered last, when the widgets and cameras that ArrangeView4 looks up by name exist. The
    // picker is held through a Ref, so a layout after it is gone does nothing.
    ui::ArrangeOnEveryScreen(canvas, [canvas, picker = Ref<FourViewPicker>(script)](const ui::ScreenLayout& l) {
        if (FourViewPicker* p = picker.Get()) ArrangeView4(canvas, p, l);
    });
}

void BuildLevelRandScene(GameContext& context) {
    ApplyDeckSetting(context);
    ui::BackgroundCamera("PickerCamera");
    const ui::ScreenLayout layout = ui::ScreenLayout::ForMenus();
    Node* picker = CreateNode("LevelRand");
    auto* script = picker->AddPart<NineViewPicker>(context);
    Node* canvas = ui::CanvasRoot("Canvas", layout);
    BuildBar(canvas, BoundCall(script, &NineViewPicker::OnButtonHome));
    // This picker has a single fixed title on its own canvas, placed by ArrangeNine instead of
    // ThemeTitles.
    ui::Label("Title", canvas, Vector3(0.0f), kPickerTitle, "Nine levels", 72, Palette::Accent);
    ui::Label("Tip", canvas, Vector3(0.0f), kPickerLine, "Tap a preview to play it", 40, Palette::Dim);
    ui::Label("Message", canvas, Vector3(0.0f), kPickerLine, "", 40, Palette::Warning);
    for (int i = 0; i < NineViewPicker::kViews; ++i) PreviewCamera(context, i, canvas);
    ui::ArrangeOnEveryScreen(canvas, [canvas, picker = Ref<NineViewPicker>(script)](const ui::ScreenLayout& l) {
        if (NineViewPicker* p = picker.Get()) ArrangeNine(canvas, p, l);
    });
}
