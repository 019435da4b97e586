#pragma once
// What a setup behaviour beside an InfiniteScroll answers: once the items are made, and each
// time an item is given an index.

namespace engine {
class Node;
}

class IInfiniteScrollSetup {
public:
    virtual ~IInfiniteScrollSetup() = default;
    virtual void OnPostSetupItems() = 0;
    virtual void OnUpdateItem(int itemCount, engine::Node* obj) = 0;
};
