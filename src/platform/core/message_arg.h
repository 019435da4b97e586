#pragma once
// The argument of a message sent by name: nothing, an int or a string.

#include <string>
#include <variant>

namespace engine {

using MessageArg = std::variant<std::monostate, int, std::string>;

}  // namespace engine
