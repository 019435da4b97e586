#pragma once
// temporary: the board reads these until it takes the context. Each field below reads and
// writes the context the play scene builder bound last (BindBoardContext); nothing else may
// use them.

#include <utility>

#include "game/context/game_context.h"

/// The context the board's forwards read; null until a play scene is built.
GameContext*& BoardContext();
void BindBoardContext(GameContext& context);

/// One field of the context, read through BoardContext(): `Record` names the record, `Field`
/// the field in it.
template <auto Record, auto Field>
struct BoardContextField {
    auto& Get() const { return ((*BoardContext()).*Record).*Field; }
    operator auto &() const { return Get(); }
    auto* operator->() const { return &Get(); }
    template <class T>
    auto& operator=(T&& value) const {
        return Get() = std::forward<T>(value);
    }
    template <class T>
    auto& operator+=(T&& value) const {
        return Get() += std::forward<T>(value);
    }
    template <class T>
    auto& operator-=(T&& value) const {
        return Get() -= std::forward<T>(value);
    }
};
