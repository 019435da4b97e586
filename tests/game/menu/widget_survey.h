#pragma once
// What the menus show, read from the widget tree as the renderer draws it: every visible widget
// with its screen rectangle, clipped by scroll views, and for a text the box its glyphs take,
// laid out by the renderer's own glyph layout. A widget drawn under a full-screen shade that
// takes taps (an open dialog) is marked covered.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "backends/gles3/glyph_cache.h"
#include "engine/render/rect_checks.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

struct SeenWidget {
    std::string path;
    engine::Rect rect;  ///< clipped by the scroll views it lies in
    bool button = false;
    bool covered = false;
    bool clipped = false;    ///< partly hidden by a scroll view
    std::string text;        ///< empty for a widget without text
    engine::Rect textRect;   ///< the glyphs' box, not clipped
    engine::Rect ownRect;    ///< the widget's rectangle, not clipped
    std::string buttonPath;  ///< the button the widget belongs to (itself or an ancestor), if any
    engine::Rect buttonRect;
};

class WidgetSurvey {
public:
    std::vector<SeenWidget> widgets;

    /// Surveys every active canvas of the running world.
    void Take() {
        widgets.clear();
        std::vector<engine::Canvas*> canvases;
        for (const auto& root : engine::World::Current()->Roots()) Canvases(*root, canvases);
        std::stable_sort(canvases.begin(), canvases.end(),
                         [](const engine::Canvas* a, const engine::Canvas* b) { return a->sortOrder < b->sortOrder; });
        for (engine::Canvas* c : canvases) Visit(c->Owner(), nullptr, nullptr);
    }

    const SeenWidget* Find(const std::string& path) const {
        for (const SeenWidget& w : widgets)
            if (w.path == path) return &w;
        return nullptr;
    }

private:
    static void Canvases(engine::Node& o, std::vector<engine::Canvas*>& out) {
        if (!o.IsActiveSelf()) return;
        if (auto* c = o.GetPart<engine::Canvas>(); c != nullptr && c->enabled) {
            out.push_back(c);
            return;
        }
        for (int i = 0; i < o.ChildCount(); ++i) Canvases(*o.GetChild(i), out);
    }

    void Visit(engine::Node& o, const engine::Rect* clip, const engine::Node* button) {
        using namespace engine;
        if (!o.IsActiveSelf()) return;
        const auto* rt = o.GetPart<RectTransform>();
        const Rect rect = rt != nullptr ? rt->WorldRect() : Rect{};
        if (const auto* b = o.GetPart<Button>(); b != nullptr && b->enabled) button = &o;
        const auto* image = o.GetPart<Image>();
        const auto* text = o.GetPart<Text>();
        const bool drawsImage = image != nullptr && image->enabled && image->color.a > 0.0f;
        const bool drawsText = text != nullptr && text->enabled && !text->text.empty() && text->color.a > 0.0f;
        const Rect seen = clip != nullptr ? Intersection(rect, *clip) : rect;
        const bool hidden = clip != nullptr && (seen.w <= 0.0f || seen.h <= 0.0f);
        if (rt != nullptr && !hidden && (drawsImage || drawsText || button == &o)) {
            // A full-screen shade that takes taps is an open dialog: what is under it is covered.
            if (drawsImage && image->raycastTarget && rect.w >= Screen::width * 0.95f &&
                rect.h >= Screen::height * 0.95f)
                for (SeenWidget& w : widgets) w.covered = true;
            SeenWidget w;
            w.path = o.Path();
            w.rect = seen;
            w.ownRect = rect;
            w.button = button == &o;
            w.clipped = clip != nullptr && !(seen == rect);
            if (button != nullptr) {
                w.buttonPath = button->Path();
                w.buttonRect = button->GetPart<RectTransform>()->WorldRect();
            }
            if (drawsText) {
                w.text = text->text;
                w.textRect = GlyphBox(*text, rect, std::abs(o.GetTransform().LossyScale().y));
            }
            widgets.push_back(w);
        }
        Rect inner;
        const Rect* childClip = clip;
        if (const auto* scroll = o.GetPart<ScrollRect>(); scroll != nullptr && scroll->enabled && rt != nullptr) {
            inner = clip != nullptr ? Intersection(*clip, rect) : rect;
            childClip = &inner;
        }
        for (int i = 0; i < o.ChildCount(); ++i) Visit(*o.GetChild(i), childClip, button);
    }

    // As the renderer lays a UI text out.
    static engine::Rect GlyphBox(const engine::Text& text, const engine::Rect& r, float scale) {
        using namespace engine;
        static GlyphCache glyphs;
        TextLayout layout;
        layout.pixelHeight = static_cast<float>(text.fontSize) * (scale > 0.0f ? scale : 1.0f);
        layout.anchor = text.alignment;
        layout.alignment = static_cast<TextAlignment>(static_cast<int>(text.alignment) % 3);
        layout.lineSpacing = text.lineSpacing;
        if (text.horizontalOverflow == HorizontalOverflow::Wrap) layout.wrapWidth = r.w;
        if (text.horizontalOverflow == HorizontalOverflow::Truncate) layout.cutRight = r.x + r.w;
        const auto font =
            text.font != nullptr && text.font->HasData() ? text.font : Resources::Load<Font>(kDefaultFontPath);
        std::vector<GlyphQuad> quads;
        if (font != nullptr) glyphs.Layout(*font, text.text, layout, r, quads);
        glyphs.TrimIfFull();
        if (quads.empty()) return {r.x + r.w * 0.5f, r.y + r.h * 0.5f, 0.0f, 0.0f};
        float x0 = quads[0].box.x, y0 = quads[0].box.y, x1 = x0, y1 = y0;
        for (const GlyphQuad& q : quads) {
            x0 = std::min(x0, q.box.x);
            y0 = std::min(y0, q.box.y);
            x1 = std::max(x1, q.box.x + q.box.w);
            y1 = std::max(y1, q.box.y + q.box.h);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};
