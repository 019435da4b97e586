#include "game/menu/locked_notice.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "game/menu/wiggle.h"

using namespace engine;

void LockedNotice::Show(int level, int openLimit, Node* tapped) {
    if (tapped != nullptr) {
        auto* wiggle = tapped->GetPart<Wiggle>();
        if (wiggle == nullptr) wiggle = tapped->AddPart<Wiggle>();
        wiggle->Restart();
    }
    // Levels open in order: the next one to clear is the first one not cleared yet.
    if (Text* t = line.Get())
        t->text = "Level " + std::to_string(level + 1) + " is locked: clear level " + std::to_string(openLimit + 1) +
                  " first.";
    left_ = kSeconds;
}

void LockedNotice::Update(float dt) {
    if (left_ <= 0.0f) return;
    left_ -= dt;
    if (left_ > 0.0f) return;
    if (Text* t = line.Get()) t->text.clear();
}
