/*
 * Shows one list index as text, colour and icon, and passes a press on to onChosen.
 */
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

std::string ScrollItem::IndexText(int index) {
    // Index -2 is shown as -1 and printed as "-01": the sign comes from the format, the digits
    // from the absolute value.
    const int shown = index + 1;
    char buf[16];
    std::snprintf(buf, sizeof buf, shown < 0 ? "-%02d" : "%02d", std::abs(shown));
    return buf;
}

std::string ScrollItem::IconPath(int index) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "icon%03d", std::abs(index) % 10 + 1);
    // The ten icons repeat: index 9 gives icon010 and index 10 gives icon001 again.
    return buf;
}

void ScrollItem::ShowIndex(int index) {
    if (Text* t = indexLabel.Get()) t->text = IndexText(index);
    if (Image* back = backgroundImage.Get()) back->color = colors[static_cast<size_t>(std::abs(index) % 2)];
    Button* button = itemButton.Get();
    if (button == nullptr) return;
    if (auto* icon = button->Owner().GetPart<Image>()) icon->sprite = Resources::Load<Sprite>(IconPath(index));
    // One action, for the index shown now.
    button->ClearActions();
    // The index is bound into the action, so without clearing first, an item shown again would
    // also report its older indices.
    button->OnPress(BoundCall(this, &ScrollItem::OnButton, index));
}

void ScrollItem::OnButton(int value) {
    if (onChosen) onChosen(value);
}
