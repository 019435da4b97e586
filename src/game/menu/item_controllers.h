#pragma once
// The three ways a scroll list can run, chosen by the setup behaviour placed beside it:
// without end, up to a fixed number of items, or as a loop that keeps its first indices.

#include "engine/scene/behaviour.h"
#include "game/menu/infinite_scroll_setup.h"

class InfiniteScroll;

class ItemControllerInfinite : public engine::Behaviour, public InfiniteScrollSetup {
public:
    void OnItemsBuilt() override;
    void OnUpdateItem(int index, engine::Node* item) override;
};

/// A list of `max` items: the content is `max` items long and the view stops at its ends.
/// Items whose index lies outside 0..max−1 are hidden, so a short list shows no phantom rows.
class ItemControllerLimited : public engine::Behaviour, public InfiniteScrollSetup {
public:
    int max = 30;
    void OnItemsBuilt() override;
    void OnUpdateItem(int index, engine::Node* item) override;
};

class ItemControllerLoop : public engine::Behaviour, public InfiniteScrollSetup {
public:
    bool built = false;
    void OnItemsBuilt() override;
    void OnUpdateItem(int index, engine::Node* item) override;
};
