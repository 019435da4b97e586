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

// Plainly labelled stand-ins: the simulated SDK fills requests but draws nothing, so the game
// shows where the real adverts would be. A banner along the bottom, kept clear by the menus, and
// a full-screen interstitial that closes by itself or by its button.
void BuildAdvertStandIns(Node* owner, Startup& script) {
    const ui::ScreenLayout layout = ui::ScreenLayout::ForScreen();
    Node* overlay = ui::CanvasRoot("AdsOverlay", layout, 100, owner);

    Node* banner = ui::Fill("Banner", overlay, layout.FromBottom(0.0f, ui::kBannerHeight * 0.5f),
                            {layout.width, ui::kBannerHeight}, Vector4(0.86f, 0.87f, 0.89f, 1.0f), true);
    ui::Label("Text", banner, Vector3(0.0f), {layout.width, ui::kBannerHeight}, "Advertisement \xE2\x80\x94 demo", 44,
              Palette::Ink);
    banner->SetActive(false);
    script.bannerPlaceholder = banner;

    Node* inter = ui::Fill("Interstitial", overlay, {layout.CentreX(), layout.height * 0.5f, 0.0f},
                           {layout.width, layout.height}, Vector4(0.05f, 0.05f, 0.07f, 0.94f), true);
    inter->AddPart<Dialog>();
    Node* card = ui::Panel("Card", inter, Vector3(0.0f), {860.0f, 1100.0f}, Vector4(0.92f, 0.93f, 0.95f, 1.0f));
    ui::Label("Title", card, {0.0f, 300.0f, 0.0f}, {800.0f, 120.0f}, "Advertisement \xE2\x80\x94 demo", 64,
              Palette::Ink);
    ui::Label("Body", card, {0.0f, 60.0f, 0.0f}, {760.0f, 300.0f},
              "A full-screen advert would show here.\nThis build only simulates adverts.", 44, Palette::Muted);
    ui::ButtonWidget("ButtonClose", card, {0.0f, -380.0f, 0.0f}, {420.0f, 140.0f},
                     BoundCall(&script, &Startup::OnButtonCloseAdvert), "Close", Palette::Primary);
    inter->SetActive(false);
    script.interstitialPlaceholder = inter;
}

}  // namespace

void BuildStartScene(GameContext& context) {
    ui::BackgroundCamera("StartCamera");
    const ui::ScreenLayout layout = ui::ScreenLayout::ForScreen();
    Node* canvas = ui::CanvasRoot("StartCanvas", layout);
    ui::Label("Title", canvas, {layout.CentreX(), layout.height * 0.56f, 0.0f}, {1000.0f, 200.0f}, "Orbit Pairs", 120,
              Palette::Accent);
    ui::Label("Subtitle", canvas, {layout.CentreX(), layout.height * 0.56f - 150.0f, 0.0f}, {1000.0f, 80.0f},
              "cards on cubes, in pairs", 44, Palette::Dim);

    Node* owner = CreateNode("StartScript");
    auto* script = owner->AddPart<Startup>(context);
    if (dynamic_cast<SimulatedAds*>(&AdsSdk::Current()) != nullptr) BuildAdvertStandIns(owner, *script);
}
