/*
 * Collects the running game's state into one JSON object and returns it as text or writes it to a
 * file. StateReport finds the play screen and its board and takes the level's values from them, or
 * falls back to the context's selection and zeros outside a level. Widgets lists the UI, and
 * AddBoard projects the cubes through the player's camera. Both pass their coordinates through
 * Window, which turns engine pixels with the origin at the bottom into scaled report pixels with
 * the origin at the top. The report reads the state as it stands, so it belongs between frames.
 */
#include "app/state_report.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/text_measure.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_events.h"
#include "game/board/board.h"
#include "game/context/game_context.h"
#include "game/play/play_area.h"
#include "game/play/play_screen.h"
#include "game/rules/cell_name.h"

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

// Hundredths of a pixel are more than any layout rule looks at, and keep the files readable.
double Number(float v) {
    // Rounding is done in double: a rounded float widened later would print as a long tail of
    // digits instead of 12.35.
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

// Engine pixels (origin bottom left) to report pixels (origin top left).
struct Window {
    // Engine pixels per report pixel. It is a divisor, so it must stay above zero; StateReport
    // sees to that.
    float scale = 1.0f;

    float Height() const { return static_cast<float>(Screen::height); }
    double Length(float pixels) const { return Number(pixels / scale); }
    Json Rectangle(const Rect& r) const {
        // The top edge in engine space is y + h, and that is what becomes the report's y. With a
        // height of 800, scale 2, y = 100 and h = 50, it is (800 - 150) / 2 = 325.
        return {{"x", Length(r.x)}, {"y", Length(Height() - (r.y + r.h))}, {"w", Length(r.w)}, {"h", Length(r.h)}};
    }
    // Not rounded, unlike Rectangle, so the caller passes the result through Number.
    Vector2 Point(const Vector2& p) const { return {p.x / scale, (Height() - p.y) / scale}; }
};

// [SECTION] widgets

bool Draws(const Node& o) {
    // A fully transparent image does not count as drawn, but Widgets still lists its node if it
    // takes taps.
    if (const auto* image = o.GetPart<Image>(); image != nullptr && image->enabled && image->color.a > 0.0f)
        return true;
    if (const auto* text = o.GetPart<Text>(); text != nullptr && text->enabled && !text->text.empty()) return true;
    if (const auto* toggle = o.GetPart<Toggle>(); toggle != nullptr && toggle->enabled) return true;
    const auto* field = o.GetPart<InputField>();
    return field != nullptr && field->enabled;
}

// Whether the button, toggle or field that would handle a tap on `o` takes it (true for none).
bool Enabled(const Node& o, const Node* canvasRoot) {
    // The nearest enabled control decides, starting with the node itself, so a label inside a
    // button reports the button's state. Controls that are switched off are passed over, and the
    // canvas root is the last node looked at.
    for (const Node* n = &o; n != nullptr; n = n == canvasRoot ? nullptr : n->Parent()) {
        if (const auto* b = n->GetPart<Button>(); b != nullptr && b->enabled) return b->IsInteractable();
        if (const auto* t = n->GetPart<Toggle>(); t != nullptr && t->enabled) return t->IsInteractable();
        if (const auto* f = n->GetPart<InputField>(); f != nullptr && f->enabled) return f->IsInteractable();
    }
    return true;
}

// The drawn text of a widget and where its glyphs go, laid out as the renderer lays it out.
std::string TextOf(const Node& o, const Rect& rect, TextMeasure& measure, std::optional<Rect>& glyphs) {
    const auto defaultFont = Resources::Load<Font>(kDefaultFontPath);
    if (const auto* text = o.GetPart<Text>(); text != nullptr && text->enabled && !text->text.empty()) {
        // A font without data cannot be measured, so the default font stands in for it.
        const Font* font = text->font != nullptr && text->font->HasData() ? text->font.get() : defaultFont.get();
        // A mirrored widget has a negative scale, while the text size needs its magnitude.
        const float scale = std::abs(o.GetTransform().LossyScale().y);
        if (font != nullptr) glyphs = measure.Bounds(*font, text->text, text->LayoutIn(rect, scale), rect);
        return text->text;
    }
    if (const auto* field = o.GetPart<InputField>(); field != nullptr && field->enabled) {
        Rect box;
        // LayoutIn also sets box, the area the text is laid out in, which Bounds needs next.
        const TextLayout layout = field->LayoutIn(rect, box);
        if (defaultFont != nullptr) glyphs = measure.Bounds(*defaultFont, field->ShownText(), layout, box);
        return field->ShownText();
    }
    return {};
}

Json Widgets(const World& world, const Window& window) {
    Json out = Json::array();
    TextMeasure measure;
    std::map<std::string, int> seen;
    for (const UiWidget& w : UiEvents::Widgets(world)) {
        const Node& o = *w.object;
        const bool taps = UiEvents::TakesTaps(o);
        // Nodes that neither draw nor take taps are skipped before names are counted, so they do
        // not use up a number.
        if (!taps && !Draws(o)) continue;
        std::string name = o.Path();
        // The first use of a path keeps it plain; the third "Panel/Button" becomes
        // "Panel/Button#3". The numbers follow the order in which UiEvents::Widgets returns the
        // nodes.
        if (const int n = ++seen[name]; n > 1) name += "#" + std::to_string(n);
        const Rect rect = o.GetPart<RectTransform>()->WorldRect();
        std::optional<Rect> glyphs;
        const std::string text = TextOf(o, rect, measure, glyphs);
        Json widget{{"name", name}, {"rect", window.Rectangle(rect)}, {"text", text}};
        // Left out when there is no text or no font to measure it with.
        if (glyphs) widget["text_rect"] = window.Rectangle(*glyphs);
        widget["enabled"] = Enabled(o, w.canvasRoot);
        widget["covered"] = w.covered;
        widget["taps"] = taps;
        out.push_back(std::move(widget));
    }
    return out;
}

// [SECTION] the board

// The 8 corners of the cube's body box in world space.
std::vector<Vector3> Corners(const Node& cube) {
    std::vector<Vector3> out;
    for (const BoxCollider* box : cube.FindParts<BoxCollider>()) {
        // Triggers are not the body. The first other box is used and the rest are ignored; a cube
        // without one gives an empty list.
        if (box->isTrigger) continue;
        const Transform& t = box->GetTransform();
        for (int i = 0; i < 8; ++i) {
            // Each bit of i picks the side on one axis: i = 5 is binary 101 and gives (+0.5, -0.5,
            // +0.5), which is then multiplied by the box's size.
            const Vector3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
            out.push_back(t.TransformPoint(box->center + sign * box->size));
        }
        break;
    }
    return out;
}

// The current group's cubes in play and the rectangle their projected boxes cover.
void AddBoard(Json& report, Board& board, const PlayScreen& play, const Window& window) {
    Json cubes = Json::array();
    const Camera* camera = play.playerCamera.Get();
    const int group = board.Select().Group();
    const auto& groups = board.State().groupObjects;
    // The group index may be out of range, for instance negative; the holder is then null and the
    // cube list stays empty.
    const Node* holder =
        group >= 0 && group < static_cast<int>(groups.size()) ? groups[static_cast<size_t>(group)].Get() : nullptr;
    bool any = false;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    for (int i = 0; holder != nullptr && camera != nullptr && i < holder->ChildCount(); ++i) {
        const Node& cube = *holder->GetChild(i);
        if (!cube.IsActiveInTree() || !IsCubeInPlay(cube.Name())) continue;
        const Vector3 centre = camera->WorldToPixel(cube.GetTransform().Position());
        const Vector2 pixel(centre.x, centre.y);
        // A point behind the camera still projects to some pixel, so depth is tested first. The
        // tap test gets engine pixels, before Window converts them.
        const bool hit = centre.z > 0.0f && play.CubeATapSelects(pixel) == cube.Name();
        const Vector2 at = window.Point(pixel);
        cubes.push_back({{"name", cube.Name()}, {"x", Number(at.x)}, {"y", Number(at.y)}, {"hit", hit}});
        for (const Vector3& corner : Corners(cube)) {
            const Vector3 p = camera->WorldToPixel(corner);
            // The first corner sets all four limits. Starting from the initial zeros would stretch
            // the rectangle to the screen's corner: corners at x = 300 and 420 must give 300 as
            // the left edge, not 0.
            x0 = any ? std::min(x0, p.x) : p.x;
            x1 = any ? std::max(x1, p.x) : p.x;
            y0 = any ? std::min(y0, p.y) : p.y;
            y1 = any ? std::max(y1, p.y) : p.y;
            any = true;
        }
    }
    report["cubes"] = std::move(cubes);
    // Without any corner there is no rectangle, so the key is left out instead of reporting an
    // empty one at the origin.
    if (any) report["board_rect"] = window.Rectangle(Rect{x0, y0, x1 - x0, y1 - y0});
    float distance = 0.0f;
    // Measured from the camera to its parent node; without a camera or a parent it stays 0.
    if (camera != nullptr && camera->Owner().Parent() != nullptr)
        distance = Distance(camera->GetTransform().Position(), camera->Owner().Parent()->GetTransform().Position());
    report["camera_distance"] = Number(distance);
}

}  // namespace

std::string StateReport(Engine& eng, const GameContext& context, float pixelScale) {
    const Window window{pixelScale > 0.0f ? pixelScale : 1.0f};
    const World& world = eng.GetWorld();
    const Node* control = world.Find("PlayControl");
    const PlayScreen* play = control != nullptr ? control->GetPart<PlayScreen>() : nullptr;
    Board* board = play != nullptr ? Board::Of(play->boardHolder.Get()) : nullptr;
    // Both must exist. The lines below follow the play and board pointers only where this is true.
    const bool inLevel = play != nullptr && board != nullptr;

    Json report;
    report["scene"] = eng.SceneName();
    report["theme"] = inLevel ? play->selectedTheme : context.selection.theme;
    report["level"] = inLevel ? play->selectedLevel : context.selection.level;
    const int mode = inLevel ? play->selectedMode : context.selection.mode;
    report["mode"] = mode == 0 ? "matching" : "pyramid";
    report["score"] = inLevel ? play->shownScore : 0;
    report["best"] = inLevel ? static_cast<int>(play->bestScore) : 0;
    report["cards_left"] = inLevel ? board->State().cardsLeft : 0;
    Json selected = Json::array();
    // Holds at most one name, as an array so that an empty selection is [] and not null.
    if (inLevel && board->Select().Count() > 0) selected.push_back(board->Select().SelectedName());
    report["selected"] = std::move(selected);
    report["hints_left"] = context.play.hintsLeft;
    report["shuffles_left"] = context.play.shufflesLeft;
    const Node* dialog = UiEvents::OpenDialog(world);
    report["dialog"] = dialog != nullptr ? Json(dialog->Name()) : Json(nullptr);
    report["window"] = {{"w", window.Length(static_cast<float>(Screen::width))},
                        {"h", window.Length(static_cast<float>(Screen::height))}};
    const ScreenInsets& inset = Screen::safeArea;
    report["safe_area"] = {{"left", window.Length(inset.left)},
                           {"top", window.Length(inset.top)},
                           {"right", window.Length(inset.right)},
                           {"bottom", window.Length(inset.bottom)}};
    if (inLevel) report["play_area"] = window.Rectangle(PlayArea());
    report["widgets"] = Widgets(world, window);
    // Written first so that the key exists outside a level too; in a level AddBoard replaces the
    // value, and the ordered JSON keeps its place.
    report["cubes"] = Json::array();
    if (inLevel) {
        AddBoard(report, *board, *play, window);
        report["zoom"] = Number(context.orbitCamera.zoom);
    } else {
        report["camera_distance"] = 0.0;
    }
    // No indent argument, so the whole report is a single line.
    return report.dump();
}

bool WriteStateReport(const std::string& path, Engine& eng, const GameContext& context) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << StateReport(eng, context) << "\n";
    // Closing flushes the buffer, so a write that fails late, on a full disk for example, is
    // caught by the test below.
    out.close();
    if (!out) {
        Log::Error("state", "cannot write the state report " + path);
        return false;
    }
    return true;
}
