/*
 * Fills preview cameras a moment after a scene opens, using a step number that the caller owns and
 * passes in. Open must come first; Update then advances the steps until Fill has asked the
 * callbacks about each view.
 */
#include "game/menu/preview_picker.h"

#include <string>
#include <utility>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/menu/preview_view.h"

using namespace engine;

namespace {
constexpr float kFillDelay = 0.1f;
}  // namespace

PreviewPicker::PreviewPicker(int views, std::function<int(int)> levelOfView, std::function<bool(int)> isOpen,
                             std::function<void()> beforeFill)
    : views_(views),
      levelOfView_(std::move(levelOfView)),
      isOpen_(std::move(isOpen)),
      beforeFill_(std::move(beforeFill)) {}

void PreviewPicker::Open(int& runStep) {
    cameras_.clear();
    for (int n = 1; n <= views_; ++n) cameras_.emplace_back(Find("L" + std::to_string(n) + " Camera"));
    fillWait_ = kFillDelay;
    runStep = 1000;
}

void PreviewPicker::Update(int& runStep, float dt) {
    if (fillWait_ >= 0.0f) fillWait_ -= dt;
    switch (runStep) {
        case 0:
            runStep = 1;
            break;
        case 1000:
            if (beforeFill_) beforeFill_();
            // The wait starts anew here, so it counts from this step and not from Open. With
            // frames of 0.04 s it runs 0.06, 0.02, -0.02 and fills on the third frame after this
            // one.
            fillWait_ = kFillDelay;
            runStep = 1001;
            break;
        case 1001:
            if (fillWait_ > 0.0f) break;
            Fill();
            fillWait_ = -1.0f;
            runStep = 1002;
            break;
        default:
            break;
    }
}

// `view` must be a valid index into cameras_; it is not checked.
PreviewView* PreviewPicker::ViewAt(int view) const {
    Node* camera = cameras_[static_cast<size_t>(view)].Get();
    return camera != nullptr ? camera->GetPart<PreviewView>() : nullptr;
}

void PreviewPicker::Fill() {
    for (int i = 0; i < static_cast<int>(cameras_.size()); ++i) {
        PreviewView* v = ViewAt(i);
        if (v == nullptr) continue;
        const int level = levelOfView_(i);
        // isOpen_ is not asked about -1, and without isOpen_ no level is marked locked.
        v->ShowLevel(level, level >= 0 && isOpen_ && !isOpen_(level));
    }
}

void PreviewPicker::Refill() {
    for (int i = 0; i < static_cast<int>(cameras_.size()); ++i)
        if (PreviewView* v = ViewAt(i)) v->ClearLevel();
    Fill();
}
