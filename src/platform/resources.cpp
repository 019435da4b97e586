/*
 * Holds the one resource table, built on first use so early registration works.
 */
#include "platform/resources.h"

namespace engine {

std::map<std::type_index, Resources::ByPath>& Resources::Table() {
    static std::map<std::type_index, ByPath> table;
    return table;
}

}  // namespace engine
