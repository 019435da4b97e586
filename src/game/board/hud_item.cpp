/*
 * Builds HUD pictures from templates under a holder, changes their image and gives them a
 * rise-and-fade tween. A caller keeps the Tween from AddHudPictureRise and hands it to MoveHudItem
 * together with the delta from FollowTemplate, so a picture on show keeps up with its template.
 */
#include "game/board/hud_item.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "game/fx/tween_presets.h"

using namespace engine;

Node* CreateHudItem(std::string_view path, Node* parent, const Vector3& localPos, const Vector3& localScale) {
    const auto prefab = Resources::Load<NodeTemplate>(path);
    if (prefab == nullptr || parent == nullptr) {
        Log::Warning("board",
                     std::string(prefab == nullptr ? "missing template " : "no holder for ") + std::string(path));
        return nullptr;
    }
    Node* o = Spawn(*prefab);
    if (o == nullptr) return nullptr;
    // Parented first, since the place and scale below count from the holder.
    o->SetParent(parent, false);
    o->GetTransform().SetLocalPosition(localPos);
    o->GetTransform().SetLocalScale(localScale);
    return o;
}

void SetHudPicture(Node& item, std::string_view path) {
    Image* image = item.FindPart<Image>();
    if (image == nullptr) return;
    if (auto sprite = Resources::Load<Sprite>(path)) image->sprite = std::move(sprite);
}

Tween* AddHudPictureRise(Node& item, const HudRise& rise, Tween::State state) {
    Tween* fader = AddWidgetRiseAndFade(item, Tween::Widget::kImage);
    fader->move.space = Tween::Space::kLocal;
    fader->move.target.y = rise.rise;
    fader->move.speed = rise.speed;
    fader->duration = rise.seconds;
    fader->delay = rise.delay;
    fader->state = state;
    return fader;
}

Vector3 FollowTemplate(const Node* hudTemplate, Vector3& place) {
    if (hudTemplate == nullptr) return Vector3(0.0f);
    // With place at y 10 and the template now at y 14, delta is 4 and place becomes 14, so a
    // second call without a move gives zero.
    const Vector3 delta = hudTemplate->GetTransform().LocalPosition() - place;
    place += delta;
    return delta;
}

void MoveHudItem(Node& item, const Vector3& delta, Tween* rise) {
    item.GetTransform().SetLocalPosition(item.GetTransform().LocalPosition() + delta);
    if (rise != nullptr) rise->ShiftStart(delta);
}
