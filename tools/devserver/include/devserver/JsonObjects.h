#pragma once
// A walk over the objects of a reply, at any depth: what the renderers and the reply audits read.
#include <nlohmann/json.hpp>

namespace devserver {

/// Calls `visit` with every object in `value` (a reply, a list, an object), the outer one before
/// those it holds, at any depth. `Json` is const or not, as `visit` only reads or also changes them.
template <typename Json, typename Visit>
void forEachObjectIn(Json& value, const Visit& visit)
{
    if (value.is_object())
        visit(value);
    if (value.is_structured())
        for (auto& member : value)
            forEachObjectIn(member, visit);
}

} // namespace devserver
