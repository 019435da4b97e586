/*
 * Keeps up to twelve face pictures in parallel slots: the item, its tween and the place it stands
 * in share an index. A picture starts out waiting; it is either dropped when another selection
 * replaces it or raised by a removal, which also sets the time of its destruction. FindHud must
 * run first, as Add builds from the holder, places and scales it records.
 */
#include "game/board/selection_tray.h"

#include <algorithm>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/board/hud_item.h"
#include "game/fx/tween.h"
#include "game/rules/cell_name.h"

using namespace engine;

namespace {
// The rise takes two thirds of the fade.
constexpr float kSpeed = SelectionTray::kRise * 0.75f;
// At 30 units a second the 40-unit rise ends after about 1.33 of these 2 seconds.
constexpr float kMoveTime = 2.0f;
constexpr float kDelayTime = 0.5f;
constexpr HudRise kItemRise{SelectionTray::kRise, kSpeed, kMoveTime, kDelayTime};
constexpr const char* kHolder = "Panel/MenuPanel/Canvas/SeledObjects";

// An empty reference counts as not waiting.
bool IsWaiting(const Ref<Tween>& script) {
    const Tween* s = script.Get();
    return s != nullptr && s->state == Tween::State::kWaiting;
}
}  // namespace

void SelectionTray::FindHud() {
    holder_ = Find(kHolder);
    for (int i = 0; i < 2; ++i) {
        Node* o = Find(std::string(kHolder) + "/SeledObj" + std::to_string(i));
        templates_[static_cast<size_t>(i)] = o;
        if (o == nullptr) continue;
        places_[static_cast<size_t>(i)] = o->GetTransform().LocalPosition();
        scales_[static_cast<size_t>(i)] = o->GetTransform().LocalScale();
        o->SetActive(false);
    }
}

void SelectionTray::ShowSelected(int faceIndex) {
    // Dropping first frees a slot, so the new face can fit a tray that was full.
    DropWaiting();
    Add(0, faceIndex);
}

void SelectionTray::ShowRemoved(int place, int faceIndex) {
    if (Add(place, faceIndex)) RaiseWaiting();
}

bool SelectionTray::Add(int place, int faceIndex) {
    int slot = -1;
    for (int i = 0; i < kCapacity && slot < 0; ++i)
        if (!items_[static_cast<size_t>(i)]) slot = i;
    if (slot < 0) return false;
    const auto us = static_cast<size_t>(slot);
    const auto up = static_cast<size_t>(std::clamp(place, 0, 1));

    Node* item = CreateHudItem("Sprites/SeledObj0", holder_.Get(), places_[up], scales_[up]);
    // No picture was made, but the answer is still true so that ShowRemoved raises the faces
    // already waiting.
    if (item == nullptr) return true;
    items_[us] = item;
    itemPlaces_[us] = static_cast<int>(up);
    if (const std::string picture = FaceName(faceIndex); !picture.empty())
        SetHudPicture(*item, std::string(kFacePicturePath) + picture);
    faders_[us] = AddHudPictureRise(*item, kItemRise, Tween::State::kWaiting);
    return true;
}

void SelectionTray::RaiseWaiting() {
    for (int i = 0; i < kCapacity; ++i) {
        const auto ui = static_cast<size_t>(i);
        Node* item = items_[ui].Get();
        if (item == nullptr || !IsWaiting(faders_[ui])) continue;
        Tween* fader = faders_[ui].Get();
        fader->state = Tween::State::kRunning;  // straight to rising: the picture keeps its place and colour
        // Goes after 0.5 + 2 = 2.5 seconds; no longer kWaiting, it is passed over by the next
        // RaiseWaiting or DropWaiting and not destroyed a second time.
        Destroy(item, fader->delay + fader->duration);
    }
}

void SelectionTray::DropWaiting() {
    for (int i = 0; i < kCapacity; ++i) {
        const auto ui = static_cast<size_t>(i);
        Node* item = items_[ui].Get();
        if (item == nullptr || !IsWaiting(faders_[ui])) continue;
        Destroy(item);
        // Free the slot now rather than at the end of the frame, so the new picture may use it.
        items_[ui].Reset();
        faders_[ui].Reset();
    }
}

void SelectionTray::FollowTemplates() {
    for (size_t p = 0; p < places_.size(); ++p) {
        const Vector3 delta = FollowTemplate(templates_[p].Get(), places_[p]);
        if (delta == Vector3(0.0f)) continue;
        for (size_t i = 0; i < items_.size(); ++i) {
            Node* item = items_[i].Get();
            // Rising pictures move too; the place they were built in decides which template they
            // follow.
            if (item == nullptr || itemPlaces_[i] != static_cast<int>(p)) continue;
            MoveHudItem(*item, delta, faders_[i].Get());
        }
    }
}
