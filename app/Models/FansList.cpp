/*
 * Fills a fans page by mapping the JSON and assigning the result.
 */
#include "Models/FansList.h"

#include "Models/KvrModelMapper.h"

namespace kvr {

FansList::FansList(const nlohmann::json& dictionary)
{
    if (const auto mapped = KvrModelMapper::modelFromJson<FansList>(dictionary))
        *this = *mapped;
}

} // namespace kvr
