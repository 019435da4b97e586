#include "game/board/hud_item.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"

using namespace engine;

GameObject* CreateHudItem(std::string_view path, GameObject* parent, const Vector3& localPos,
                          const Vector3& localScale) {
    const auto prefab = Resources::Load<Prefab>(path);
    if (prefab == nullptr || parent == nullptr) {
        Log::Warning("board",
                     std::string(prefab == nullptr ? "missing template " : "no holder for ") + std::string(path));
        return nullptr;
    }
    GameObject* o = Instantiate(*prefab);
    if (o == nullptr) return nullptr;
    o->SetParent(parent, false);
    o->GetTransform().SetLocalPosition(localPos);
    o->GetTransform().SetLocalScale(localScale);
    return o;
}

void SetHudPicture(GameObject& item, std::string_view path) {
    Image* image = item.GetComponentInChildren<Image>();
    if (image == nullptr) return;
    if (auto sprite = Resources::Load<Sprite>(path)) image->sprite = std::move(sprite);
}
