// Points and combos, the selection tray and the bonus frames.

#include <algorithm>
#include <array>
#include <string>

#include "board/make_cube.h"
#include "effects/tween_presets.h"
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
// Extra points of a bonus run by frames filled: 2, 3, 4, 5.
constexpr std::array<int, 4> kRunBonus{100, 200, 500, 1000};

constexpr float kTrayOffsetY = 200.0f;
constexpr float kTraySpeed = 150.0f;
constexpr float kTrayMoveTime = 2.0f;
constexpr float kTrayDelayTime = 0.5f;
constexpr float kFrameMoveTime = 2.0f;
constexpr float kFrameDelayTime = 0.75f;
constexpr float kBonusTextSpeed = 150.0f;
constexpr float kBonusTextOffsetY = 100.0f;

const std::string kFacePictures = "Sprites/Cells/Poker/";
const std::string kBonusPictures = "Sprites/Cells/BonusPoker/";

// A template built under a HUD holder at a local place and scale; nullptr when the template
// or the holder is missing (logged), since an item outside its holder would never be cleared.
GameObject* CreateUnder(std::string_view path, GameObject* parent, const Vector3& localPos, const Vector3& localScale) {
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

// Puts the picture at `path` on the item's image; a missing picture leaves the template's.
void SetPicture(GameObject& item, std::string_view path) {
    Image* image = item.GetComponentInChildren<Image>();
    if (image == nullptr) return;
    if (auto sprite = Resources::Load<Sprite>(path)) image->sprite = std::move(sprite);
}

bool IsWaiting(const Ref<Tween>& script) {
    const Tween* s = script.Get();
    return s != nullptr && s->state == Tween::State::kWaiting;
}
}  // namespace

// scoring

void MakeCube::CheckAddScore() {
    PlayScriptState::Sounds->RequestInstead(Sound::Paired, kOneRemovalSounds);
    PlayScriptState::CurrentTempScore += kPointsPerRemoval;
    if (SeledContinueTime < SeledContinueMaxTime) SeledContinueCount += 1;
    SeledContinueTime = 0.0f;
    const int k = SeledContinueCount - 3;
    if (k < 0) return;
    PlayScriptState::Sounds->RequestInstead(Sound::Combo, kOneRemovalSounds);
    const int bonus = kComboBonus[static_cast<size_t>(std::min(k, 6))];
    PlayScriptState::CurrentTempScore += bonus;
    AddExtraObj(0, bonus);
}

// The combo picture in front of the camera; its own behaviour removes it.
void MakeCube::AddExtraObj(int /*ignored*/, int points) {
    const std::string path = "Main/Inc" + std::to_string(points);
    const auto prefab = Resources::Load<Prefab>(path);
    GameObject* camera = MainCameraObj.Get();
    if (prefab == nullptr || camera == nullptr) {
        Log::Warning("board", prefab == nullptr ? "missing template " + path : "no camera for " + path);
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

void MakeCube::SetSeledAboveObj(int place, int cube, int flag) {
    if (flag == 9) DestroySetSeledAboveObj();
    int slot = -1;
    for (int i = 0; i < SeledAboveMax && slot < 0; ++i)
        if (!SeledAboveObj[static_cast<size_t>(i)]) slot = i;
    if (slot < 0) return;  // a full tray takes nothing, and raises nothing either
    const auto us = static_cast<size_t>(slot);
    const auto up = static_cast<size_t>(std::clamp(place, 0, 1));

    GameObject* item =
        CreateUnder("Sprites/SeledObj0", SeledAboveParent.Get(), SeledAboveDefPos[up], SeledAboveDefSca[up]);
    if (item != nullptr) {
        SeledAboveObj[us] = item;
        if (cube >= 0 && cube < static_cast<int>(childCubeMaterialsIdx.size())) {
            const int face = childCubeMaterialsIdx[static_cast<size_t>(cube)];
            if (face >= 0 && face < CardStyleMax)
                SetPicture(*item, kFacePictures + TabDefSpritePoker[static_cast<size_t>(face)]);
        }
        Tween* fader = AddWidgetRiseAndFade(*item, Tween::Widget::kImage);
        fader->move.target.y = kTrayOffsetY;
        fader->move.speed = kTraySpeed;
        fader->duration = kTrayMoveTime;
        fader->delay = kTrayDelayTime;
        fader->state = Tween::State::kWaiting;
        ImageScript[us] = fader;
    }
    if (flag == 1 || flag == 8) SetSeledAboveObjToUp();
}

// Every waiting tray item rises now and goes when its delay and move are over.
void MakeCube::SetSeledAboveObjToUp() {
    for (int i = 0; i < SeledAboveMax; ++i) {
        const auto ui = static_cast<size_t>(i);
        GameObject* item = SeledAboveObj[ui].Get();
        if (item == nullptr || !IsWaiting(ImageScript[ui])) continue;
        Tween* fader = ImageScript[ui].Get();
        fader->state = Tween::State::kRunning;  // straight to rising: the picture keeps its place and colour
        Destroy(item, fader->delay + fader->duration);
    }
}

// Drops the waiting picture of a selection that was replaced.
void MakeCube::DestroySetSeledAboveObj() {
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

// bonus frames

void MakeCube::CheckBonusFrameObj(int fillValue0, int fillValue1) {
    if (SelThemes == 0) return;  // challenge boards have no bonus frames
    if (!BonusDefFrameExistFlag) {
        SetBonusDefFrameObj(fillValue0);
        return;
    }
    if (BonusFrameIdx < 0 || BonusFrameIdx >= BonusFrameAboveMax) {
        RemoveBonusDefFrameObj();  // cannot happen while runs end at five; start afresh
        return;
    }
    const int wanted = BonusDefValue[static_cast<size_t>(BonusFrameIdx)];
    int filling = 0;
    if (wanted == fillValue0 % 100) {
        filling = fillValue0;
    } else if (wanted == fillValue1 % 100) {
        filling = fillValue1;
    } else {
        RemoveBonusDefFrameObj();
        SetBonusFrameObjToFinal(BonusFrameIdx);
        return;
    }
    AddBonusFrameObj(filling);
    BonusFrameIdx += 1;
    if (BonusFrameIdx == BonusFrameAboveMax) SetBonusFrameObjToFinal(BonusFrameAboveMax);
}

// Starts a run wanting the five ranks after the seed's, wrapping from King to Ace.
void MakeCube::SetBonusDefFrameObj(int seed) {
    for (auto& frame : BonusFrameObj)
        if (GameObject* o = frame.Get()) Destroy(o);
    BonusFrameIdx = 0;
    for (int i = 0; i < BonusFrameAboveMax; ++i) BonusDefValue[static_cast<size_t>(i)] = ((seed % 100 + i) % 13) + 1;
    for (int i = 0; i < BonusFrameAboveMax; ++i) {
        const auto ui = static_cast<size_t>(i);
        GameObject* frame =
            CreateUnder("Sprites/BonusObj0", BonusFrameParent.Get(), BonusFramePos[ui], BonusFrameSca[ui]);
        BonusDefFrameObj[ui] = frame;
        if (frame == nullptr) continue;
        frame->SetName("DefBonus" + std::to_string(i));
        const int wanted = BonusDefValue[ui];
        if (wanted >= 0 && wanted < static_cast<int>(TabDefBonusSpritePoker.size()))
            SetPicture(*frame, kBonusPictures + TabDefBonusSpritePoker[static_cast<size_t>(wanted)]);
        if (Image* image = frame->GetComponentInChildren<Image>()) image->color = Vector4(1.0f, 1.0f, 1.0f, 0.7f);
    }
    BonusFrameIdx = 0;
    BonusDefFrameExistFlag = true;
}

void MakeCube::RemoveBonusDefFrameObj() {
    if (GameObject* holder = BonusFrameParent.Get()) {
        for (int c = 0; c < holder->ChildCount(); ++c) {
            GameObject* child = holder->GetChild(c);
            if (!child->Name().empty() && child->Name().front() == 'D') Destroy(child);
        }
    }
    BonusDefFrameExistFlag = false;
}

// Lays the filling card's face over the next wanted frame.
void MakeCube::AddBonusFrameObj(int fillValue) {
    const int n = BonusFrameIdx;
    if (n < 0 || n >= BonusFrameAboveMax) return;
    const auto un = static_cast<size_t>(n);
    GameObject* frame = CreateUnder("Sprites/BonusObj0", BonusFrameParent.Get(), BonusFramePos[un], BonusFrameSca[un]);
    BonusFrameObj[un] = frame;
    if (frame == nullptr) return;
    const int face = FindTabDefIdx(fillValue);
    if (face >= 0) SetPicture(*frame, kFacePictures + TabDefSpritePoker[static_cast<size_t>(face)]);
}

// Ends a run with `filled` frames: they rise and fade, the wanted frames go, and two or more pay.
void MakeCube::SetBonusFrameObjToFinal(int filled) {
    if (filled < 1) {
        RemoveBonusDefFrameObj();
        return;
    }
    const int n = std::min(filled, BonusFrameAboveMax);
    for (int i = 0; i < n; ++i) {
        const auto ui = static_cast<size_t>(i);
        GameObject* frame = BonusFrameObj[ui].Get();
        if (frame == nullptr) continue;
        Tween* fader = AddWidgetRiseAndFade(*frame, Tween::Widget::kImage);
        fader->duration = kFrameMoveTime;
        fader->delay = kFrameDelayTime;
        fader->state = Tween::State::kRestart;
        BonusFrameFadeoutScript[ui] = fader;
    }
    RemoveBonusDefFrameObj();
    if (filled < 2) return;
    const int k = std::min(filled - 2, 3);
    const int bonus = kRunBonus[static_cast<size_t>(k)];
    PlayScriptState::CurrentTempScore += bonus;
    AddBonusValue(bonus);
    PlayScriptState::Sounds->RequestInstead(Sound::Bonus, kOneRemovalSounds);
}

// The "+points" text over the frames.
void MakeCube::AddBonusValue(int points) {
    GameObject* item = CreateUnder("Sprites/BonusAddText", BonusFrameParent.Get(), BonusDefTextPos, BonusDefTextSca);
    if (item == nullptr) return;
    if (Text* text = item->GetComponentInChildren<Text>()) text->text = "+" + std::to_string(points);
    Tween* fader = AddWidgetRiseAndFade(*item, Tween::Widget::kText);
    fader->move.speed = kBonusTextSpeed;
    fader->move.target.y = kBonusTextOffsetY;
}

int MakeCube::FindTabDefIdx(int code) const {
    for (int k = 0; k < CardStyleMax; ++k)
        if (TabDefInit[static_cast<size_t>(k)] == code) return k;
    return -1;
}
