#include "game/board/bonus_frames.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/board/hud_item.h"
#include "game/context/game_context.h"
#include "game/fx/tween_presets.h"
#include "game/rules/cell_name.h"
#include "game/rules/saturating_add.h"

using namespace engine;

namespace {
// Extra points of a bonus run by frames filled: 2, 3, 4, 5.
constexpr std::array<int, 4> kRunBonus{100, 200, 500, 1000};
constexpr float kFrameMoveTime = 2.0f;
constexpr float kFrameDelayTime = 0.75f;
constexpr float kBonusTextSpeed = 150.0f;
constexpr float kBonusTextOffsetY = 100.0f;
const std::string kFacePictures = "Sprites/Cells/Poker/";
const std::string kBonusPictures = "Sprites/Cells/BonusPoker/";
}  // namespace

void BonusFrames::FindHud() {
    const std::string bonusPath = "Panel/MenuPanel/Canvas/BonusObjects";
    holder_ = Find(bonusPath);
    for (int i = 0; i < kFrameCount; ++i) {
        Node* o = Find(bonusPath + "/BonusHintFrame" + std::to_string(i));
        filled_[static_cast<size_t>(i)] = o;
        if (o == nullptr) continue;
        places_[static_cast<size_t>(i)] = o->GetTransform().LocalPosition();
        scales_[static_cast<size_t>(i)] = o->GetTransform().LocalScale();
        o->SetActive(false);
    }
    if (Node* text = Find(bonusPath + "/TextBonusDefAddText")) {
        pointsPlace_ = text->GetTransform().LocalPosition();
        pointsScale_ = text->GetTransform().LocalScale();
        text->SetActive(false);
    }
    runShowing_ = false;
}

void BonusFrames::OnRemoval(int faceCode0, int faceCode1) {
    if (!runShowing_) {
        StartRun(faceCode0);
        return;
    }
    if (filledCount_ < 0 || filledCount_ >= kFrameCount) {
        RemoveWantedFrames();  // cannot happen while runs end at five; start afresh
        return;
    }
    const int wanted = wanted_[static_cast<size_t>(filledCount_)];
    int filling = 0;
    if (wanted == faceCode0 % 100) {
        filling = faceCode0;
    } else if (wanted == faceCode1 % 100) {
        filling = faceCode1;
    } else {
        RemoveWantedFrames();
        EndRun(filledCount_);
        return;
    }
    FillNext(filling);
    filledCount_ += 1;
    if (filledCount_ == kFrameCount) EndRun(kFrameCount);
}

// Starts a run wanting the five ranks after the seed's, wrapping from King to Ace.
void BonusFrames::StartRun(int seed) {
    for (auto& frame : filled_)
        if (Node* o = frame.Get()) Destroy(o);
    filledCount_ = 0;
    for (int i = 0; i < kFrameCount; ++i) wanted_[static_cast<size_t>(i)] = ((seed % 100 + i) % 13) + 1;
    for (int i = 0; i < kFrameCount; ++i) {
        const auto ui = static_cast<size_t>(i);
        Node* frame = CreateHudItem("Sprites/BonusObj0", holder_.Get(), places_[ui], scales_[ui]);
        wantedFrames_[ui] = frame;
        if (frame == nullptr) continue;
        frame->SetName("DefBonus" + std::to_string(i));
        const int wanted = wanted_[ui];
        if (wanted >= 0 && wanted < 14) SetHudPicture(*frame, kBonusPictures + BonusSpriteName(wanted));
        if (Image* image = frame->FindPart<Image>()) image->color = Vector4(1.0f, 1.0f, 1.0f, 0.7f);
    }
    filledCount_ = 0;
    runShowing_ = true;
}

void BonusFrames::RemoveWantedFrames() {
    if (Node* holder = holder_.Get()) {
        for (int c = 0; c < holder->ChildCount(); ++c) {
            Node* child = holder->GetChild(c);
            if (!child->Name().empty() && child->Name().front() == 'D') Destroy(child);
        }
    }
    runShowing_ = false;
}

// Lays the filling card's face over the next wanted frame.
void BonusFrames::FillNext(int faceCode) {
    const int n = filledCount_;
    if (n < 0 || n >= kFrameCount) return;
    const auto un = static_cast<size_t>(n);
    Node* frame = CreateHudItem("Sprites/BonusObj0", holder_.Get(), places_[un], scales_[un]);
    filled_[un] = frame;
    if (frame == nullptr) return;
    const int face = FaceIndexOfCode(faceCode);
    if (face >= 0) SetHudPicture(*frame, kFacePictures + FaceName(face));
}

// Ends a run with `filled` frames: they rise and fade, the wanted frames go, and two or more pay.
void BonusFrames::EndRun(int filled) {
    if (filled < 1) {
        RemoveWantedFrames();
        return;
    }
    const int n = std::min(filled, kFrameCount);
    for (int i = 0; i < n; ++i) {
        const auto ui = static_cast<size_t>(i);
        Node* frame = filled_[ui].Get();
        if (frame == nullptr) continue;
        Tween* fader = AddWidgetRiseAndFade(*frame, Tween::Widget::kImage);
        fader->duration = kFrameMoveTime;
        fader->delay = kFrameDelayTime;
        fader->state = Tween::State::kRestart;
        faders_[ui] = fader;
    }
    RemoveWantedFrames();
    if (filled < 2) return;
    const int k = std::min(filled - 2, 3);
    const int bonus = kRunBonus[static_cast<size_t>(k)];
    context_.play.pendingPoints = SaturatingAdd(context_.play.pendingPoints, bonus);
    ShowPoints(bonus);
    context_.play.sounds.RequestInstead(Sound::Bonus, kOneRemovalSounds);
}

// The "+points" text over the frames.
void BonusFrames::ShowPoints(int points) {
    Node* item = CreateHudItem("Sprites/BonusAddText", holder_.Get(), pointsPlace_, pointsScale_);
    if (item == nullptr) return;
    if (Text* text = item->FindPart<Text>()) text->text = "+" + std::to_string(points);
    Tween* fader = AddWidgetRiseAndFade(*item, Tween::Widget::kText);
    fader->move.speed = kBonusTextSpeed;
    fader->move.target.y = kBonusTextOffsetY;
}

Node* BonusFrames::FilledFrame(int frame) const {
    return filled_[static_cast<size_t>(frame)].Get();
}
