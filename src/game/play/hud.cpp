/*
 * Places the HUD widgets once when the scene starts, then copies the values in context_.hud into
 * them in each Gui pass. OnStart works out widthScale first, because the layout methods multiply
 * their offsets and sizes by it. A widget that is not found is logged once and skipped afterwards,
 * so a scene may lack some of them.
 */
#include "game/play/hud.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {
constexpr float kLayoutWidth = 1080.0f;

// The object at `path`, or an empty handle with one log line.
NodeRef FindWidget(std::string_view path) {
    Node* object = Find(path);
    if (object == nullptr) Log::Warning("play", "HUD: " + std::string(path) + " not found");
    return NodeRef(object);
}

// An empty handle or an object without a Text part is passed over silently.
void SetText(const NodeRef& object, const std::string& value) {
    if (!object) return;
    if (auto* text = object->GetPart<Text>()) text->text = value;
}
}  // namespace

void Hud::OnStart() {
    // Only the width decides the scale: a screen 540 pixels wide gives 0.5 whatever its height.
    widthScale = static_cast<float>(Screen::width) / kLayoutWidth;
    // The context is only referenced here, so texts left from before would otherwise show until
    // they are set again.
    context_.hud.levelText.clear();
    context_.hud.tilesText.clear();
    context_.hud.timeText.clear();
    context_.hud.bestText.clear();

    titleImage = FindWidget("/Canvas/TitleImage");
    progressBarBack = FindWidget("/Canvas/ProgressBarBack");
    progressBar = FindWidget("/Canvas/ProgressBar");
    levelText = FindWidget("/Canvas/TextLevel");
    tilesText = FindWidget("/Canvas/TextTiles");
    timeText = FindWidget("/Canvas/TextTime");
    bestText = FindWidget("/Canvas/TextBest");

    LayoutTitleImage();
    if (progressBarBack) {
        LayoutProgressBar(progressBarBack.Get(), 22.0f);
    }
    LayoutProgressBar(progressBar.Get(), 20.0f);
    LayoutText(levelText.Get(), 0);
    LayoutText(tilesText.Get(), 1);
    LayoutText(timeText.Get(), 2);
    LayoutText(bestText.Get(), 3);
}

void Hud::LayoutTitleImage() {
    Node* title = titleImage.Get();
    if (title == nullptr) return;
    const float s = widthScale;
    const auto height = static_cast<float>(Screen::height);
    Transform& t = title->GetTransform();
    t.SetLocalScale(Vector3(s, s, 1.0f));
    // Positions count up from the bottom edge, so offsets from the top are subtracted from the
    // height: at 540 by 960 the title lies at 960 - 36.25 = 923.75.
    t.SetPosition(Vector3(static_cast<float>(Screen::width / 2), height - 72.5f * s, 0.0f));
}

// Back and bar share place and scale and differ only in height.
void Hud::LayoutProgressBar(Node* bar, float height) {
    if (bar == nullptr) return;
    const float s = widthScale;
    Transform& t = bar->GetTransform();
    t.SetLocalScale(Vector3(1.0f, s, 2.0f));
    t.SetPosition(Vector3(35.0f * s, static_cast<float>(Screen::height) - 135.0f * s, 0.0f));
    if (auto* rect = bar->GetPart<RectTransform>()) rect->size = Vector2(900.0f * s, height * s);
}

void Hud::LayoutText(Node* text, int slot) {
    if (text == nullptr) return;
    const float s = widthScale;
    // `slot` follows the order of textPositions (level, tiles, time, best) and must be 0 to 3; it
    // is not checked.
    const float x = textPositions[static_cast<size_t>(slot)].x;
    const float y = textPositions[static_cast<size_t>(slot)].y;
    text->GetTransform().SetPosition(Vector3(x * s, static_cast<float>(Screen::height) - y * s, 0.0f));
    if (auto* widget = text->GetPart<Text>()) {
        // The size is cut to a whole number: 44 * 0.5 gives 22.
        widget->fontSize = static_cast<int>(44.0f * s);
        widget->horizontalOverflow = HorizontalOverflow::Truncate;
    }
}

void Hud::OnDrawGui() {
    // Without the level text the whole pass is skipped, the bar included.
    if (!levelText) return;
    SetText(levelText, context_.hud.levelText);
    SetText(tilesText, context_.hud.tilesText);
    SetText(timeText, context_.hud.timeText);
    SetText(bestText, context_.hud.bestText);
    if (progressBar) progressBar->GetTransform().SetLocalScale(Vector3(context_.hud.progressBarScale, 1.0f, 1.0f));
}

void Hud::OnButton() {}
