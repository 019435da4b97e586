#pragma once
// A callback that calls a method of a behaviour (or any engine object) through a generation-checked
// handle, so a widget that outlives the object it was bound to does nothing instead of dangling:
//
//   button->OnPress(engine::BoundCall(menu, &MainMenu::OnHelpButton));
//   cell->OnPress(engine::BoundCall(grid, &LevelGrid::OnButtonCell, i));

#include <functional>
#include <tuple>
#include <utility>

#include "engine/core/ref.h"

namespace engine {

/// `(target->*method)(args...)` with the arguments given now, skipped once the target is destroyed.
template <class T, class... Params, class... Args>
std::function<void()> BoundCall(T* target, void (T::*method)(Params...), Args... args) {
    return [ref = Ref<T>(target), method, bound = std::make_tuple(std::move(args)...)] {
        if (T* t = ref.Get()) std::apply([t, method](const auto&... a) { (t->*method)(a...); }, bound);
    };
}

}  // namespace engine
