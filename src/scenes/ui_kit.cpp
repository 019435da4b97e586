/*
 * Lays out and builds the user interface in reference units instead of pixels. A ScreenLayout
 * derives the scale and visible area from the screen, and FitCanvas puts that scale on a canvas
 * root, so widgets below it can use the same numbers on every screen. ArrangeOnEveryScreen ties a
 * placing callback to the root, and such callbacks typically combine Safe, FitScale, Place and
 * Resize. Text is measured separately by MeasureText, which FitText uses to choose a font size.
 */
#include "scenes/ui_kit.h"

#include <algorithm>
#include <cmath>

#include "assets/menu_pictures.h"
#include "engine/render/camera.h"
#include "engine/render/font_raster.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/relayout.h"
#include "engine/ui/text.h"

using namespace engine;

namespace ui {

namespace {
constexpr float kShortSide = 1080.0f;
constexpr float kLongSide = 1920.0f;
// The renderer draws glyphs at whole pixel sizes in this range and scales the quads beyond it.
constexpr int kRasterMin = 4;
constexpr int kRasterMax = 160;
constexpr int kSmallestFont = 12;

// Negative insets count as none. At scale 1.5, 90 pixels become 60 units.
float ToReference(float pixels, float scale) {
    return std::max(0.0f, pixels) / scale;
}
}  // namespace

// ---- the reference area ----

ScreenLayout ScreenLayout::ForScreen() {
    ScreenLayout l;
    // At least one pixel is assumed, so a screen reporting zero size cannot lead to a zero scale
    // and a division by it.
    const float w = static_cast<float>(std::max(1, Screen::width));
    const float h = static_cast<float>(std::max(1, Screen::height));
    // The reference area fits inside the screen and grows along the longer side.
    l.scale = std::min(w / kShortSide, h / kLongSide);
    // One side matches the reference exactly and the other may exceed it: 1080 x 2400 pixels give
    // scale 1 and an area of 1080 x 2400 units.
    l.width = w / l.scale;
    l.height = h / l.scale;
    return l;
}

ScreenLayout ScreenLayout::ForMenus() {
    ScreenLayout l;
    const float w = static_cast<float>(std::max(1, Screen::width));
    const float h = static_cast<float>(std::max(1, Screen::height));
    // A square screen counts as portrait. Swapping the reference sides keeps landscape widgets
    // large: 2400 x 1080 gets scale 1 here, but ForScreen would give 0.5625.
    l.landscape = w > h;
    const float referenceW = l.landscape ? kLongSide : kShortSide;
    const float referenceH = l.landscape ? kShortSide : kLongSide;
    l.scale = std::min(w / referenceW, h / referenceH);
    l.width = w / l.scale;
    l.height = h / l.scale;
    const ScreenInsets& s = Screen::safeArea;
    l.insets = {ToReference(s.left, l.scale), ToReference(s.top, l.scale), ToReference(s.right, l.scale),
                ToReference(s.bottom, l.scale)};
    return l;
}

// The origin is the bottom-left corner with y upward, so the bottom inset becomes y. Sides are at
// least 1 unit, even when the insets exceed the screen.
Rect ScreenLayout::Safe() const {
    const float w = std::max(1.0f, width - insets.left - insets.right);
    const float h = std::max(1.0f, height - insets.top - insets.bottom);
    return {insets.left, insets.bottom, w, h};
}

Rect ScreenLayout::Content() const {
    Rect r = Safe();
    // On a low screen the banner strip takes at most a quarter of the safe height, leaving the
    // rest for content.
    const float banner = std::min(kBannerHeight, r.h * 0.25f);
    r.y += banner;
    r.h -= banner;
    return r;
}

Rect ScreenLayout::ToScreenFractions(const Rect& r) const {
    return {r.x / width, r.y / height, r.w / width, r.h / height};
}

// ---- canvases ----

Node* CanvasRoot(const std::string& name, const ScreenLayout& layout, int sortOrder, Node* parent) {
    Node* root = CreateNode(name, parent);
    auto* canvas = root->AddPart<Canvas>();
    canvas->sortOrder = sortOrder;
    auto* rect = root->AddPart<RectTransform>();
    // With the pivot in the corner, the root's origin is the bottom-left of the area, matching the
    // rectangles from Safe and Content.
    rect->pivot = Vector2(0.0f, 0.0f);
    FitCanvas(root, layout);
    return root;
}

void FitCanvas(Node* root, const ScreenLayout& layout) {
    if (root == nullptr) return;
    // The scale turns units back into pixels, so the size set below times this scale covers the
    // screen exactly.
    root->GetTransform().SetLocalScale(Vector3(layout.scale, layout.scale, 1.0f));
    if (auto* rect = root->GetPart<RectTransform>()) rect->size = Vector2(layout.width, layout.height);
}

// The root's Relayout part keeps the callback, so whatever it captures must stay valid as long as
// the root does. The canvas is refitted before the callback runs, always with the ForMenus layout,
// whatever layout the root was created with.
void ArrangeOnEveryScreen(Node* root, std::function<void(const ScreenLayout&)> arrange) {
    if (root == nullptr) return;
    // The part lives on the root, so the root outlives every call.
    auto* relayout = root->AddPart<Relayout>([root, arrange = std::move(arrange)] {
        const ScreenLayout layout = ScreenLayout::ForMenus();
        FitCanvas(root, layout);
        arrange(layout);
    });
    relayout->ArrangeNow();
}

// ---- widgets ----

Node* Widget(const std::string& name, Node* parent, const Vector3& position, const Vector2& size) {
    Node* o = CreateNode(name, parent);
    o->GetTransform().SetLocalPosition(position);
    o->AddPart<RectTransform>()->size = size;
    return o;
}

Node* Panel(const std::string& name, Node* parent, const Vector3& position, const Vector2& size, const Vector4& color,
            bool takesTaps, float radius) {
    Node* o = Widget(name, parent, position, size);
    auto* image = o->AddPart<Image>();
    // The rounded picture is made for this very size and radius; to change the size later, use
    // ResizePanel, which makes a new one, rather than Resize.
    image->sprite = RoundedPicture(size, radius);
    image->color = color;
    image->raycastTarget = takesTaps;
    return o;
}

// Without a sprite there is no corner shape to preserve, so plain Resize is enough for these.
Node* Fill(const std::string& name, Node* parent, const Vector3& position, const Vector2& size, const Vector4& color,
           bool takesTaps) {
    Node* o = Widget(name, parent, position, size);
    auto* image = o->AddPart<Image>();
    image->color = color;
    image->raycastTarget = takesTaps;
    return o;
}

Text* Label(const std::string& name, Node* parent, const Vector3& position, const Vector2& size,
            const std::string& text, int fontSize, const Vector4& color, TextAnchor alignment) {
    Node* o = Widget(name, parent, position, size);
    auto* t = o->AddPart<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    // Wrapping is the default, and FitText reads this setting, so change it before fitting, as
    // ButtonWidget does.
    t->horizontalOverflow = HorizontalOverflow::Wrap;
    t->font = Resources::Load<Font>(kGameFontPath);
    return t;
}

Node* ButtonWidget(const std::string& name, Node* parent, const Vector3& position, const Vector2& size,
                   std::function<void()> onPress, const std::string& caption, const Vector4& color) {
    Node* o = Widget(name, parent, position, size);
    o->AddPart<Button>()->OnPress(std::move(onPress));
    // A darker lip under the face reads as a raised, pressable key.
    const Vector4 lip(color.r * 0.62f, color.g * 0.62f, color.b * 0.62f, color.a);
    // Corners are capped at 44 units: a button 140 high gets 44, while one 60 high gets 30, making
    // its ends half circles.
    const float radius = std::min(size.y * 0.5f, 44.0f);
    // The lip has the face's size but sits 8 units lower, so just its bottom edge shows. Neither
    // picture takes taps; the press handler is on the parent node.
    Panel("Lip", o, Vector3(0.0f, -8.0f, 0.0f), size, lip, false, radius);
    Panel("Face", o, Vector3(0.0f), size, color, false, radius);
    // The channels sum to 3 for white, so above 1.9 the face is light and needs dark text.
    const bool darkText = color.r + color.g + color.b > 1.9f;
    if (!caption.empty()) {
        Text* text = Label("Text", o, Vector3(0.0f), size, caption, 56, darkText ? Palette::Ink : Palette::Light);
        text->horizontalOverflow = HorizontalOverflow::Overflow;  // one line, the font fitted to it
        // The side padding is 12% of the width up to 36 units: a button 200 wide keeps 24 on each
        // side, one 420 wide keeps 36.
        FitText(text, 56, std::min(36.0f, size.x * 0.12f));
    }
    return o;
}

// ---- placing ----

void Place(Node* widget, const Vector2& position, float scale) {
    if (widget == nullptr) return;
    Transform& t = widget->GetTransform();
    // Depth is kept, but the scale below replaces any earlier one, so repeated layouts do not
    // accumulate.
    t.SetLocalPosition(Vector3(position.x, position.y, t.LocalPosition().z));
    t.SetLocalScale(Vector3(scale, scale, 1.0f));
}

void Resize(Node* widget, const Vector2& size) {
    if (widget == nullptr) return;
    if (auto* rect = widget->GetPart<RectTransform>()) rect->size = size;
}

void ResizePanel(Node* panel, const Vector2& size, float radius) {
    if (panel == nullptr) return;
    Resize(panel, size);
    if (auto* image = panel->GetPart<Image>()) image->sprite = RoundedPicture(size, radius);
}

// Only ever shrinks: an 860 x 1100 card in 1040 x 800 of room gets 800 / 1100, about 0.73. The
// floor of 0.05 keeps the scale positive even when the room is zero or negative. Passing 1 as both
// heights fits by width alone.
float FitScale(const Vector2& size, const Vector2& room) {
    if (size.x <= 0.0f || size.y <= 0.0f) return 1.0f;
    return std::clamp(std::min(room.x / size.x, room.y / size.y), 0.05f, 1.0f);
}

// ---- text ----

// Mirrors the renderer's layout (glyph size rounding, line breaks at the last space that fits).
Vector2 MeasureText(const Text& text, float fontSize, float wrapWidth) {
    // Text whose own font has no data is measured with the default font. If that is missing too,
    // the result is zero, which FitText takes as fitting.
    const std::shared_ptr<Font> font =
        text.font != nullptr && text.font->HasData() ? text.font : Resources::Load<Font>(kDefaultFontPath);
    if (font == nullptr || text.text.empty() || fontSize <= 0.5f) return Vector2(0.0f);
    const FontRaster raster(*font);
    if (!raster.Valid()) return Vector2(0.0f);
    const int pixels = std::clamp(static_cast<int>(std::lround(fontSize)), kRasterMin, kRasterMax);
    // Metrics are taken at the whole pixel size and scaled back: size 200 is measured at 160 with
    // k = 1.25.
    const float k = fontSize / static_cast<float>(pixels);
    const FontLineMetrics metrics = raster.Metrics(static_cast<float>(pixels));
    const float lineHeight = metrics.LineHeight() * k * text.lineSpacing;
    const auto advance = [&](char32_t c, char32_t next) {
        float a = raster.Advance(c, static_cast<float>(pixels));
        if (next != 0) a += raster.Kerning(c, next, static_cast<float>(pixels));
        return a * k;
    };

    const std::u32string s = DecodeUtf8(text.text);
    float widest = 0.0f;
    int lines = 0;
    size_t begin = 0;
    // The comparison includes the end of the string so that a trailing newline counts as an empty
    // last line: "a\n" measures as two lines.
    while (begin <= s.size()) {
        size_t end = begin;
        float width = 0.0f;
        size_t lastSpace = std::u32string::npos;
        float widthAtSpace = 0.0f;
        while (end < s.size() && s[end] != U'\n') {
            const char32_t next = end + 1 < s.size() && s[end + 1] != U'\n' ? s[end + 1] : 0;
            const float a = advance(s[end], next);
            // A line accepts its first character even if that alone is too wide, so the loop moves
            // on in very narrow boxes. A wrap width of zero turns wrapping off.
            if (wrapWidth > 0.0f && width + a > wrapWidth && end > begin) {
                if (lastSpace != std::u32string::npos) {
                    end = lastSpace;
                    width = widthAtSpace;
                }
                break;
            }
            if (s[end] == U' ') {
                lastSpace = end;
                // Taken before the space is added, so a line broken here does not count the space
                // in its width.
                widthAtSpace = width;
            }
            width += a;
            ++end;
        }
        widest = std::max(widest, width);
        ++lines;
        if (end >= s.size()) break;
        begin = end + 1;
    }
    // Line steps lie only between lines, so a single line is just its ascent-to-descent span high.
    const float height = lineHeight * static_cast<float>(lines - 1) + (metrics.ascent - metrics.descent) * k;
    return {widest, height};
}

// Shrinks the font until the text fits its box. The result is not kept up to date, so call this
// again after changing the text, the box or the overflow mode.
void FitText(Text* text, int preferred, float padding) {
    if (text == nullptr) return;
    const auto* rect = text->Owner().GetPart<RectTransform>();
    if (rect == nullptr || text->text.empty()) {
        text->fontSize = preferred;
        return;
    }
    const bool wraps = text->horizontalOverflow == HorizontalOverflow::Wrap;
    const float room = std::max(1.0f, rect->size.x - 2.0f * padding);
    int size = preferred;
    // Each step cuts about 6%, rounded down: 120, 112, 105, 98. The loop ends at 12 without
    // measuring it, so very long text can still overflow; a preferred size of 12 or less is used
    // as it is.
    for (; size > kSmallestFont; size = std::max(kSmallestFont, static_cast<int>(static_cast<float>(size) * 0.94f))) {
        // Wrapped text is broken at the available width and then usually limited by height;
        // unwrapped text must fit the width on its own lines.
        const Vector2 block = MeasureText(*text, static_cast<float>(size), wraps ? room : 0.0f);
        if (block.x <= room && block.y <= rect->size.y) break;
    }
    text->fontSize = size;
}

Node* BackgroundCamera(const std::string& name) {
    Node* o = CreateNode(name);
    o->SetTag("MainCamera");
    auto* camera = o->AddPart<Camera>();
    // The clear colour is the backdrop wherever nothing is drawn over it.
    camera->clearColor = Palette::Background;
    camera->fieldOfView = 60.0f;
    return o;
}

}  // namespace ui
