/*
 * Reads an aptitude's flags by exact text comparison, so an absent value matches no literal and
 * gives nullopt or false.
 */
#include "Models/AccountModels.h"

namespace kvr::aptitudestatus {

std::optional<unsigned> of(const MyselfAptitude& aptitude)
{
    if (aptitude.status == "0")
        return kInReview;
    if (aptitude.status == "1")
        return kOnline;
    if (aptitude.status == "2")
        return kRejected;
    return std::nullopt;
}

bool isEditing(const MyselfAptitude& aptitude) { return aptitude.is_editing == "1"; }

} // namespace kvr::aptitudestatus
