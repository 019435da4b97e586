#pragma once
// What the preview-camera pickers share: their cameras ("L1 Camera" .. "Ln Camera"), the level
// each view stands for on the current page, and the start-up steps that fill the views once the
// scene has settled (1000: read what the picker needs, 1001: wait 0.1 s, then fill; 1002: idle).

#include <functional>
#include <vector>

#include "engine/core/ref.h"

class PreviewView;

class PreviewPicker {
public:
    /// `levelOfView` gives the level of a view (0-based) on the current page, −1 for none;
    /// `isOpen` whether a level may be played (empty: every level); `beforeFill` runs at the
    /// first step, before the wait (may be empty).
    PreviewPicker(int views, std::function<int(int)> levelOfView, std::function<bool(int)> isOpen = {},
                  std::function<void()> beforeFill = {});

    /// Finds the cameras and starts the steps; `runStep` is the picker's step.
    void Open(int& runStep);
    /// One frame of the steps.
    void Update(int& runStep, float dt);
    /// Clears every view and fills it again for the current page.
    void Refill();
    int Views() const { return views_; }

private:
    void Fill();
    PreviewView* ViewAt(int view) const;

    int views_;
    std::function<int(int)> levelOfView_;
    std::function<bool(int)> isOpen_;
    std::function<void()> beforeFill_;
    std::vector<engine::NodeRef> cameras_;
    float fillWait_ = 0.0f;
};
