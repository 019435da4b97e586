/*
 * Keeps a row of wanted ranks on the HUD, fills it as cards are removed and adds points when the
 * run ends. FindHud has to come first, because later frames are created under the holder at the
 * places and scales it records. OnRemoval then drives everything: it starts a run when none shows,
 * fills the next frame on a match and otherwise ends the run. filledCount_ is both the number of
 * filled frames and the slot to fill next. RestoreRow rebuilds a saved row through the same
 * ShowWanted and FillNext, but without EndRun, so it pays nothing.
 */
#include "game/board/bonus_frames.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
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
// Frames rise for the whole fade; the points rise in the first two thirds of a second.
constexpr float kFrameRiseSpeed = BonusFrames::kRise / kFrameMoveTime;
constexpr HudRise kFrameRise{BonusFrames::kRise, kFrameRiseSpeed, kFrameMoveTime, kFrameDelayTime};
// 45 units per second, so the text covers its 30 units in two thirds of a second, while the frames
// take 2 seconds at 15.
constexpr float kBonusTextSpeed = BonusFrames::kRise * 1.5f;
const std::string kBonusPictures = "Sprites/Cells/BonusPoker/";
}  // namespace

void BonusFrames::FindHud() {
    const std::string bonusPath = "Panel/MenuPanel/Canvas/BonusObjects";
    holder_ = Find(bonusPath);
    for (int i = 0; i < kFrameCount; ++i) {
        Node* o = Find(bonusPath + "/BonusHintFrame" + std::to_string(i));
        templates_[static_cast<size_t>(i)] = o;
        if (o == nullptr) continue;
        // Place and scale are kept as local values, since the copies are created under the same
        // holder.
        places_[static_cast<size_t>(i)] = o->GetTransform().LocalPosition();
        scales_[static_cast<size_t>(i)] = o->GetTransform().LocalScale();
        o->SetActive(false);
    }
    if (Node* text = Find(bonusPath + "/TextBonusDefAddText")) {
        pointsTemplate_ = text;
        pointsPlace_ = text->GetTransform().LocalPosition();
        pointsScale_ = text->GetTransform().LocalScale();
        text->SetActive(false);
    }
    runShowing_ = false;
}

// The removal that starts a run only seeds it, from the first code alone, and fills no frame. A
// pair passes the selected card first and the tapped one second; a card removed alone passes its
// code twice.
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
    // The last two digits of a face code are its rank, so suits do not matter here. If both cards
    // match, the first one fills the frame.
    if (wanted == faceCode0 % 100) {
        filling = faceCode0;
    } else if (wanted == faceCode1 % 100) {
        filling = faceCode1;
    } else {
        // A miss ends the run without seeding another; the next removal does that. Removing the
        // wanted frames leaves filledCount_ as it was, so EndRun still gets the true count.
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
    std::array<int, kFrameCount> wanted{};
    // A seed of rank 12 gives 13, 1, 2, 3, 4: the remainder turns 13 into 0 before 1 is added.
    for (int i = 0; i < kFrameCount; ++i) wanted[static_cast<size_t>(i)] = ((seed % 100 + i) % 13) + 1;
    ShowWanted(wanted);
}

// Filled frames of an ended run may still be fading in these places, so they are destroyed before
// the new row appears.
void BonusFrames::ShowWanted(const std::array<int, kFrameCount>& wanted) {
    for (auto& frame : filled_)
        if (Node* o = frame.Get()) Destroy(o);
    filledCount_ = 0;
    filledCodes_ = {};
    wanted_ = wanted;
    for (int i = 0; i < kFrameCount; ++i) {
        const auto ui = static_cast<size_t>(i);
        Node* frame = CreateHudItem("Sprites/BonusObj0", holder_.Get(), places_[ui], scales_[ui]);
        wantedFrames_[ui] = frame;
        if (frame == nullptr) continue;
        // RemoveWantedFrames recognises wanted frames by the leading 'D' of this name.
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
            // The empty check must come first, as front() on an empty string is undefined.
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
    // Recorded before the frame is created, so SaveRow has the code even if no node could be made.
    // The caller advances filledCount_.
    filledCodes_[un] = faceCode;
    Node* frame = CreateHudItem("Sprites/BonusObj0", holder_.Get(), places_[un], scales_[un]);
    filled_[un] = frame;
    if (frame == nullptr) return;
    const int face = FaceIndexOfCode(faceCode);
    if (face >= 0) SetHudPicture(*frame, std::string(kFacePicturePath) + FaceName(face));
}

// Ends a run with `filled` frames: they rise and fade, the wanted frames go, and two or more pay.
void BonusFrames::EndRun(int filled) {
    // With nothing filled there is nothing to fade or pay; a single filled frame still rises but
    // pays nothing.
    if (filled < 1) {
        RemoveWantedFrames();
        return;
    }
    const int n = std::min(filled, kFrameCount);
    for (int i = 0; i < n; ++i) {
        const auto ui = static_cast<size_t>(i);
        Node* frame = filled_[ui].Get();
        if (frame == nullptr) continue;
        faders_[ui] = AddHudPictureRise(*frame, kFrameRise, Tween::State::kRestart);
    }
    RemoveWantedFrames();
    if (filled < 2) return;
    // Two frames give index 0 and 100 points, five give index 3 and 1000.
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
    points_ = item;
    if (Text* text = item->FindPart<Text>()) text->text = "+" + std::to_string(points);
    if (const Node* place = pointsTemplate_.Get())
        if (const auto* size = place->GetPart<RectTransform>())
            if (auto* rect = item->GetPart<RectTransform>()) rect->size = size->size;
    Tween* fader = AddWidgetRiseAndFade(*item, Tween::Widget::kText);
    // Set after the preset is applied, so these values replace the preset's own; local space makes
    // kRise count in the holder's units.
    fader->move.space = Tween::Space::kLocal;
    fader->move.speed = kBonusTextSpeed;
    fader->move.target.y = kRise;
}

void BonusFrames::FollowTemplates() {
    const auto follow = [](Node* item, const Vector3& delta) {
        if (item != nullptr) MoveHudItem(*item, delta, item->GetPart<Tween>());
    };
    for (size_t i = 0; i < templates_.size(); ++i) {
        const Vector3 delta = FollowTemplate(templates_[i].Get(), places_[i]);
        // An unmoved template costs no further work. Otherwise the wanted and the filled frame of
        // a slot move by the same delta, since they share one place.
        if (delta == Vector3(0.0f)) continue;
        follow(wantedFrames_[i].Get(), delta);
        follow(filled_[i].Get(), delta);
    }
    if (const Vector3 delta = FollowTemplate(pointsTemplate_.Get(), pointsPlace_); delta != Vector3(0.0f))
        follow(points_.Get(), delta);
}

void BonusFrames::RestoreRow(const Row& row) {
    // The frames of an ended run may still rise and fade: they belong to the row taken back.
    for (auto& frame : filled_) {
        if (Node* o = frame.Get()) Destroy(o);
        frame.Reset();
    }
    RemoveWantedFrames();
    // The count must be zero before refilling, because FillNext takes its slot from it.
    filledCount_ = 0;
    filledCodes_ = {};
    wanted_ = row.wanted;
    if (!row.showing) return;
    ShowWanted(row.wanted);
    // Stops at four, because a run with its fifth frame filled has already ended and can't be
    // showing.
    for (int i = 0; i < std::clamp(row.filledCount, 0, kFrameCount - 1); ++i) {
        FillNext(row.filledCodes[static_cast<size_t>(i)]);
        filledCount_ += 1;
    }
}

// `frame` must be 0 to 4, as it indexes the array directly.
Node* BonusFrames::FilledFrame(int frame) const {
    return filled_[static_cast<size_t>(frame)].Get();
}
