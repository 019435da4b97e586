#include "game/fx/tween_presets.h"

#include "engine/scene/node.h"

using namespace engine;

Tween* AddWidgetRiseAndFade(Node& object, Tween::Widget widget) {
    auto* t = object.AddPart<Tween>();
    t->delay = 0.75f;
    t->duration = 2.0f;
    t->move = {.enabled = true,
               .space = Tween::Space::kWorld,
               .target = {0.0f, 200.0f, 0.0f},
               .fromStart = true,
               .speed = 80.0f};
    const bool picture = widget == Tween::Widget::kImage;
    t->fade = {.widget = widget, .factorPerFrame = picture ? 0.98f : 0.95f, .fromOpaque = picture};
    t->removeWhenDurationRunsOut = true;
    return t;
}

Tween* AddBadgeRiseAndFade(Node& object, float rise) {
    auto* t = object.AddPart<Tween>();
    t->delay = 0.3f;
    t->duration = 3.0f;
    t->move = {.enabled = true,
               .space = Tween::Space::kLocal,
               .target = {0.0f, rise, 0.0f},
               .fromStart = true,
               .speed = rise / t->duration};
    t->fade = {.widget = Tween::Widget::kImage, .factorPerFrame = 0.95f, .floor = 0.01f};
    t->removeAfterDelayAndDuration = true;
    return t;
}
