#pragma once
// What a setup behaviour beside an InfiniteScroll answers: once the items are made, and each
// time an item is given an index.

namespace engine {
class Node;
}

class InfiniteScrollSetup {
public:
    virtual ~InfiniteScrollSetup() = default;
    virtual void OnItemsBuilt() = 0;
    virtual void OnUpdateItem(int index, engine::Node* item) = 0;
};
