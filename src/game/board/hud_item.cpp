#include "game/board/hud_item.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"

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
