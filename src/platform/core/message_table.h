#pragma once
// going: only the board still binds by name.
// Everything else calls typed methods; widgets hold callbacks (platform/core/bound_call.h).
//
// Message handlers by name, bound once per behaviour class, without macros:
//
//   class MakeCube : public engine::MessageBehaviour<MakeCube> {
//   public:
//       static void BindMessages(engine::MessageTable<MakeCube>& t) {
//           t.On("Start0", &MakeCube::Start0);            // int level
//           t.On("SeledObject", &MakeCube::SeledObject);  // cell name
//       }
//   };

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/message_arg.h"

namespace engine {

template <class T>
class MessageTable {
public:
    using NoArg = void (T::*)();
    using IntArg = void (T::*)(int);
    using StringArg = void (T::*)(const std::string&);

    void On(std::string name, NoArg fn) { handlers_[std::move(name)] = fn; }
    void On(std::string name, IntArg fn) { handlers_[std::move(name)] = fn; }
    void On(std::string name, StringArg fn) { handlers_[std::move(name)] = fn; }

    /// Calls the handler; a handler without argument ignores the one given, a missing int reads
    /// 0 and a missing string "". An int handler sent a string (or the reverse) is refused.
    bool Dispatch(T& self, std::string_view name, const MessageArg& arg) const {
        const auto it = handlers_.find(std::string(name));
        if (it == handlers_.end()) return false;
        const Handler& h = it->second;
        if (const auto* fn = std::get_if<NoArg>(&h)) {
            (self.*(*fn))();
        } else if (const auto* fn = std::get_if<IntArg>(&h)) {
            if (std::holds_alternative<std::string>(arg)) return Refuse(name);
            (self.*(*fn))(std::holds_alternative<int>(arg) ? std::get<int>(arg) : 0);
        } else if (const auto* fn = std::get_if<StringArg>(&h)) {
            if (std::holds_alternative<int>(arg)) return Refuse(name);
            static const std::string empty;
            (self.*(*fn))(std::holds_alternative<std::string>(arg) ? std::get<std::string>(arg) : empty);
        }
        return true;
    }

    bool Has(std::string_view name) const { return handlers_.contains(std::string(name)); }

private:
    using Handler = std::variant<NoArg, IntArg, StringArg>;

    static bool Refuse(std::string_view name) {
        Log::Warning("core", std::string("message ") + std::string(name) + " sent with the wrong argument type");
        return false;
    }

    std::unordered_map<std::string, Handler> handlers_;
};

/// Behaviour whose class binds its handlers in a static `BindMessages(MessageTable<T>&)`.
template <class T>
class MessageBehaviour : public Behaviour {
public:
    bool Receive(std::string_view name, const MessageArg& arg) override {
        return Table().Dispatch(static_cast<T&>(*this), name, arg);
    }

    static const MessageTable<T>& Table() {
        static const MessageTable<T> table = [] {
            MessageTable<T> t;
            T::BindMessages(t);
            return t;
        }();
        return table;
    }
};

}  // namespace engine
