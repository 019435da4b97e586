// Points and combos, and the selection tray.

#include <algorithm>
#include <array>
#include <string>

#include "board/board.h"
#include "board/cell_name.h"
#include "board/hud_item.h"
#include "effects/image_move_up_fadeout_script.h"
#include "effects/text_move_up_fadeout_script.h"
#include "platform/core/log.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/play_state.h"

using namespace engine;

namespace {
constexpr int kPointsPerRemoval = 10;
// Extra points of the 4th, 5th, … scoring of a streak; the last entry is never reached.
constexpr std::array<int, 8> kComboBonus{100, 100, 100, 200, 200, 500, 500, 500};

constexpr float kTrayOffsetY = 200.0f;
constexpr float kTraySpeed = 150.0f;
constexpr float kTrayMoveTime = 2.0f;
constexpr float kTrayDelayTime = 0.5f;

const std::string kFacePictures = "Sprites/Cells/Poker/";

bool IsWaiting(const Ref<ImageMoveUpFadeoutScript>& script) {
    const ImageMoveUpFadeoutScript* s = script.Get();
    return s != nullptr && s->StartFlag == 0;
}
}  // namespace

// scoring

void Board::CheckAddScore() {
    PlayScriptState::PlayAudioIndex = PlayScriptState::AudioIdPaired;
    PlayScriptState::CurrentTempScore += kPointsPerRemoval;
    if (SeledContinueTime < SeledContinueMaxTime) SeledContinueCount += 1;
    SeledContinueTime = 0.0f;
    const int k = SeledContinueCount - 3;
    if (k < 0) return;
    PlayScriptState::PlayAudioIndex = PlayScriptState::AudioIdGood;
    const int bonus = kComboBonus[static_cast<size_t>(std::min(k, 6))];
    PlayScriptState::CurrentTempScore += bonus;
    AddExtraObj(0, bonus);
}

// The combo picture in front of the camera; its own behaviour removes it.
void Board::AddExtraObj(int /*ignored*/, int points) {
    const std::string path = "Main/Inc" + std::to_string(points);
    const auto prefab = Resources::Load<Prefab>(path);
    GameObject* camera = MainCameraObj.Get();
    if (prefab == nullptr || camera == nullptr) {
        Debug::LogWarning(prefab == nullptr ? "missing template " + path : "no camera for " + path);
        return;
    }
    GameObject* o = Instantiate(*prefab);
    if (o == nullptr) return;
    o->SetParent(camera, false);
    o->GetTransform().SetLocalPosition({0.3f, 0.7f, 5.0f});
    o->GetTransform().SetLocalEulerAngles(Vector3(0.0f));
    o->GetTransform().SetLocalScale({0.175f, 0.175f, 0.2f});
}

// selection tray

void Board::SetSeledAboveObj(int place, int cube, int flag) {
    if (flag == 9) DestroySetSeledAboveObj();
    int slot = -1;
    for (int i = 0; i < SeledAboveMax && slot < 0; ++i)
        if (!SeledAboveObj[static_cast<size_t>(i)]) slot = i;
    if (slot < 0) return;  // a full tray takes nothing, and raises nothing either
    const auto us = static_cast<size_t>(slot);
    const auto up = static_cast<size_t>(std::clamp(place, 0, 1));

    GameObject* item =
        CreateHudItem("Sprites/SeledObj0", SeledAboveParent.Get(), SeledAboveDefPos[up], SeledAboveDefSca[up]);
    if (item != nullptr) {
        SeledAboveObj[us] = item;
        if (cube >= 0 && cube < static_cast<int>(cubes_.faces.size())) {
            const int face = cubes_.faces[static_cast<size_t>(cube)];
            if (const std::string picture = FaceName(face); !picture.empty())
                SetHudPicture(*item, kFacePictures + picture);
        }
        auto* fader = item->AddComponent<ImageMoveUpFadeoutScript>();
        fader->OffsetY = kTrayOffsetY;
        fader->Speed = kTraySpeed;
        fader->MoveTime = kTrayMoveTime;
        fader->DelayTime = kTrayDelayTime;
        fader->StartFlag = 0;
        ImageScript[us] = fader;
    }
    if (flag == 1 || flag == 8) SetSeledAboveObjToUp();
}

// Every waiting tray item rises now and goes when its delay and move are over.
void Board::SetSeledAboveObjToUp() {
    for (int i = 0; i < SeledAboveMax; ++i) {
        const auto ui = static_cast<size_t>(i);
        GameObject* item = SeledAboveObj[ui].Get();
        if (item == nullptr || !IsWaiting(ImageScript[ui])) continue;
        ImageMoveUpFadeoutScript* fader = ImageScript[ui].Get();
        fader->StartFlag = 2;  // straight to rising: the picture keeps its place and colour
        Destroy(item, fader->DelayTime + fader->MoveTime);
    }
}

// Drops the waiting picture of a selection that was replaced.
void Board::DestroySetSeledAboveObj() {
    for (int i = 0; i < SeledAboveMax; ++i) {
        const auto ui = static_cast<size_t>(i);
        GameObject* item = SeledAboveObj[ui].Get();
        if (item == nullptr || !IsWaiting(ImageScript[ui])) continue;
        Destroy(item);
        // Free the slot now rather than at the end of the frame, so the new picture may use it.
        SeledAboveObj[ui].Reset();
        ImageScript[ui].Reset();
    }
}
