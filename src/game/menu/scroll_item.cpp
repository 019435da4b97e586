#include "game/menu/scroll_item.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/bound_call.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace engine;

std::string Item::IndexText(int count) {
    const int shown = count + 1;
    char buf[16];
    std::snprintf(buf, sizeof buf, shown < 0 ? "-%02d" : "%02d", std::abs(shown));
    return buf;
}

std::string Item::IconPath(int count) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "icon%03d", std::abs(count) % 10 + 1);
    return buf;
}

void Item::UpdateItem(int count) {
    if (Text* t = uiText.Get()) t->text = IndexText(count);
    if (Image* back = uiBackground.Get()) back->color = colors[static_cast<size_t>(std::abs(count) % 2)];
    Button* button = uiButton.Get();
    if (button == nullptr) return;
    if (auto* icon = button->Owner().GetPart<Image>()) icon->sprite = Resources::Load<Sprite>(IconPath(count));
    // One action, for the index shown now.
    button->ClearActions();
    button->OnPress(BoundCall(this, &Item::myButtonDelegate, count));
}

void Item::myButtonDelegate(int value) {
    if (onChosen) onChosen(value);
}
