#include "scenes/start_scene.h"

#include "backends/ads/simulated_ads.h"
#include "engine/ads/ads.h"
#include "engine/core/bound_call.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/dialog.h"
#include "engine/ui/text.h"
#include "game/startup/startup.h"
#include "scenes/ui_kit.h"

using namespace engine;
using ui::Palette;

namespace {

const Vector2 kStartTitle{1000.0f, 200.0f};
const Vector2 kSubtitle{1000.0f, 80.0f};
const Vector2 kAdvertCard{860.0f, 1100.0f};

// Plainly labelled stand-ins: the simulated SDK fills requests but draws nothing, so the game
// shows where the real adverts would be. A banner along the bottom of the safe area, kept clear
// by the menus, and a full-screen interstitial that closes by itself or by its button. The
// overlay lives as long as the start-up behaviour, through every scene, and follows each turn.
void BuildAdvertStandIns(Node* owner, Startup& script) {
    const ui::ScreenLayout layout = ui::ScreenLayout::ForMenus();
    Node* overlay = ui::CanvasRoot("AdsOverlay", layout, 100, owner);

    Node* banner = ui::Fill("Banner", overlay, Vector3(0.0f), {layout.width, ui::kBannerHeight},
                            Vector4(0.86f, 0.87f, 0.89f, 1.0f), true);
    ui::Label("Text", banner, Vector3(0.0f), {1000.0f, ui::kBannerHeight}, "Advertisement \xE2\x80\x94 demo", 44,
              Palette::Ink);
    banner->SetActive(false);
    script.bannerPlaceholder = banner;

    Node* inter = ui::Fill("Interstitial", overlay, Vector3(0.0f), {layout.width, layout.height},
                           Vector4(0.05f, 0.05f, 0.07f, 0.94f), true);
    inter->AddPart<Dialog>();
    Node* card = ui::Panel("Card", inter, Vector3(0.0f), kAdvertCard, Vector4(0.92f, 0.93f, 0.95f, 1.0f));
    ui::Label("Title", card, {0.0f, 300.0f, 0.0f}, {800.0f, 120.0f}, "Advertisement \xE2\x80\x94 demo", 64,
              Palette::Ink);
    ui::Label("Body", card, {0.0f, 60.0f, 0.0f}, {760.0f, 300.0f},
              "A full-screen advert would show here.\nThis build only simulates adverts.", 44, Palette::Muted);
    ui::ButtonWidget("ButtonClose", card, {0.0f, -380.0f, 0.0f}, {420.0f, 140.0f},
                     BoundCall(&script, &Startup::OnButtonCloseAdvert), "Close", Palette::Primary);
    inter->SetActive(false);
    script.interstitialPlaceholder = inter;

    ui::ArrangeOnEveryScreen(overlay, [banner, inter, card](const ui::ScreenLayout& l) {
        const Rect safe = l.Safe();
        // The banner's strip runs from edge to edge; its text stays in the safe part.
        ui::Place(banner, {l.width * 0.5f, safe.y + ui::kBannerHeight * 0.5f});
        ui::Resize(banner, {l.width, ui::kBannerHeight});
        ui::Place(banner->FindChild("Text"), {safe.x + safe.w * 0.5f - l.width * 0.5f, 0.0f},
                  ui::FitScale({1000.0f, 1.0f}, {safe.w, 1.0f}));
        ui::Place(inter, {l.width * 0.5f, l.height * 0.5f});
        ui::Resize(inter, {l.width, l.height});
        const Vector2 centre{safe.x + safe.w * 0.5f - l.width * 0.5f, safe.y + safe.h * 0.5f - l.height * 0.5f};
        ui::Place(card, centre, ui::FitScale(kAdvertCard, {safe.w - 40.0f, safe.h - 40.0f}));
    });
}

}  // namespace

void BuildStartScene(GameContext& context) {
    ui::BackgroundCamera("StartCamera");
    const ui::ScreenLayout layout = ui::ScreenLayout::ForMenus();
    Node* canvas = ui::CanvasRoot("StartCanvas", layout);
    ui::FitText(ui::Label("Title", canvas, Vector3(0.0f), kStartTitle, "Orbit Pairs", 120, Palette::Accent), 120);
    ui::FitText(ui::Label("Subtitle", canvas, Vector3(0.0f), kSubtitle, "cards on cubes, in pairs", 44, Palette::Dim),
                44);
    ui::ArrangeOnEveryScreen(canvas, [canvas](const ui::ScreenLayout& l) {
        const Rect safe = l.Safe();
        const float k = ui::FitScale(kStartTitle, {safe.w - 80.0f, safe.h * 0.3f});
        const float x = safe.x + safe.w * 0.5f;
        const float y = safe.y + safe.h * 0.56f;
        ui::Place(canvas->FindChild("Title"), {x, y}, k);
        ui::Place(canvas->FindChild("Subtitle"), {x, y - (kStartTitle.y + kSubtitle.y) * 0.5f * k}, k);
    });

    Node* owner = CreateNode("StartScript");
    auto* script = owner->AddPart<Startup>(context);
    if (dynamic_cast<SimulatedAds*>(&AdsSdk::Current()) != nullptr) BuildAdvertStandIns(owner, *script);
}
