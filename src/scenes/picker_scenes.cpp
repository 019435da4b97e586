#include "scenes/picker_scenes.h"

#include <string>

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

// Miniatures stand in a row far below the world, each well outside the others' views.
Vector3 AnchorOf(int view) {
    return {400.0f * static_cast<float>(view), -2000.0f, 0.0f};
}

/// A preview camera drawing into `rect` (screen fractions), with its caption on `canvas`.
void PreviewCamera(GameContext& context, int view, const Rect& rect, Node* canvas, const ui::ScreenLayout& layout) {
    Node* o = CreateNode("L" + std::to_string(view + 1) + " Camera");
    auto* camera = o->AddPart<Camera>();
    camera->viewport = rect;
    camera->depth = 1.0f + static_cast<float>(view);
    camera->clearColor = Vector4(0.26f, 0.32f, 0.42f, 1.0f);
    camera->fieldOfView = 40.0f;
    auto* preview = o->AddPart<LevelPreview>(context);
    preview->anchor = AnchorOf(view);
    const Vector3 at{(rect.x + rect.w * 0.5f) * layout.width, (rect.y + 0.035f) * layout.height, 0.0f};
    preview->caption = ui::Label("Caption" + std::to_string(view + 1), canvas, at, {rect.w * layout.width, 70.0f}, "",
                                 40, Palette::Light);
}

/// "Page 3 / 45" under the views, read from the selection state each frame.
class PageReadout : public Behaviour {
public:
    explicit PageReadout(GameContext& context) : context_(context) {}

    Ref<Text> text;
    void OnUpdate() override {
        if (Text* t = text.Get())
            t->text = "Page " + std::to_string(context_.selection.page + 1) + " / " +
                      std::to_string(context_.selection.pageCount);
    }

private:
    GameContext& context_;
};

void ThemeRibbons(const ui::ScreenLayout& layout) {
    Node* challenge = ui::CanvasRoot("MenuGroup", layout, 1);
    ui::Label("Title", challenge, layout.FromTop(60.0f, 120.0f), {700.0f, 110.0f}, "Challenge", 72, Palette::Accent);
    Node* adventure = CreateNode("Menu1Group");
    Node* canvas = ui::CanvasRoot("Canvas", layout, 1, adventure);
    ui::Label("im_Easy", canvas, layout.FromTop(60.0f, 120.0f), {700.0f, 110.0f}, "Adventure", 72, Palette::Accent);
    ui::Label("im_Hard", canvas, layout.FromTop(60.0f, 120.0f), {700.0f, 110.0f}, "Adventure+", 72, Palette::Accent);
}

}  // namespace

void BuildLevelView4Scene(GameContext& context) {
    ApplyDeckSetting(context);
    ui::BackgroundCamera("PickerCamera");
    const ui::ScreenLayout layout = ui::ScreenLayout::ForScreen();
    Node* picker = CreateNode("LevelView4");
    auto* script = picker->AddPart<FourViewPicker>(context);
    Node* canvas = ui::CanvasRoot("Canvas", layout);
    ui::Fill("TopBar", canvas, layout.FromTop(0.0f, 120.0f), {layout.width, 240.0f}, Vector4(0.05f, 0.09f, 0.15f, 0.9f),
             false);
    ui::ButtonWidget("ButtonHome", canvas, layout.FromTop(-400.0f, 120.0f), {200.0f, 130.0f},
                     BoundCall(script, &FourViewPicker::OnButtonHome), "Menu", Palette::Secondary);
    ThemeRibbons(layout);
    for (int i = 0; i < 4; ++i) {
        const Rect r{script->previewRects[i][0], script->previewRects[i][1], script->previewWidth,
                     script->previewHeight};
        PreviewCamera(context, i, r, canvas, layout);
    }
    ui::Label("Tip", canvas, {layout.CentreX(), layout.height * 0.895f, 0.0f}, {1000.0f, 60.0f},
              "Tap a preview to play it", 40, Palette::Dim);

    // The paging row below the views (taps there are outside every view's area).
    const float y = layout.height * 0.17f;
    const Vector2 small{160.0f, 120.0f};
    const auto button = [&](const char* name, void (FourViewPicker::*action)(), const char* caption, float dx,
                            const Vector2& size, const Vector4& color) {
        ui::ButtonWidget(name, canvas, {layout.CentreX() + dx, y, 0.0f}, size, BoundCall(script, action), caption,
                         color);
    };
    button("ButtonFastLeft", &FourViewPicker::OnButtonFastLeft, "<<", -440.0f, small, Palette::Secondary);
    button("ButtonLeft", &FourViewPicker::OnButtonLeft, "<", -260.0f, small, Palette::Secondary);
    button("ButtonRandom", &FourViewPicker::OnButtonRandom, "Random", 0.0f, {300.0f, 120.0f}, Palette::Primary);
    button("ButtonRight", &FourViewPicker::OnButtonRight, ">", 260.0f, small, Palette::Secondary);
    button("ButtonFastRight", &FourViewPicker::OnButtonFastRight, ">>", 440.0f, small, Palette::Secondary);
    auto* readout = picker->AddPart<PageReadout>(context);
    readout->text =
        ui::Label("PageText", canvas, {layout.CentreX(), y - 110.0f, 0.0f}, {600.0f, 70.0f}, "", 40, Palette::Light);
}

void BuildLevelRandScene(GameContext& context) {
    ApplyDeckSetting(context);
    ui::BackgroundCamera("PickerCamera");
    const ui::ScreenLayout layout = ui::ScreenLayout::ForScreen();
    Node* picker = CreateNode("LevelRand");
    picker->AddPart<NineViewPicker>(context);
    Node* canvas = ui::CanvasRoot("Canvas", layout);
    ui::Label("Title", canvas, layout.FromTop(0.0f, 130.0f), {1000.0f, 120.0f}, "Nine levels", 80, Palette::Accent);
    ui::Label("Tip", canvas, layout.FromTop(0.0f, 230.0f), {1000.0f, 60.0f}, "Esc goes back to the menu", 40,
              Palette::Dim);
    for (int i = 0; i < NineViewPicker::kViews; ++i) {
        const int col = i % 3;
        const int row = i / 3;
        const Rect r{0.025f + 0.325f * static_cast<float>(col), 0.61f - 0.255f * static_cast<float>(row), 0.3f, 0.235f};
        PreviewCamera(context, i, r, canvas, layout);
    }
}
