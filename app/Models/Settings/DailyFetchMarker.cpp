/*
 * Keeps one day text in an archive file; holds compares it for equality and mark replaces it.
 */
#include "Models/Settings/DailyFetchMarker.h"

#include "foundation/DataRoot.h"
#include "foundation/Date.h"
#include "foundation/DateFormatter.h"
#include "foundation/KeyedArchiver.h"

#include <filesystem>
#include <system_error>

namespace kvr {

std::string DailyFetchMarker::today()
{
    return ns::DateFormatter("yyyy-MM-dd").stringFromDate(ns::Date::now());
}

bool DailyFetchMarker::holds(const std::string& day) const
{
    const auto path = ns::DataRoot::documents() / fileName_;
    // No file is the normal state before the first mark. The error_code form reports a failed
    // lookup as false instead of throwing.
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return false;
    return ns::KeyedArchiver::unarchiveObjectWithFile<std::string>(path) == day;
}

void DailyFetchMarker::mark(const std::string& day) const
{
    ns::KeyedArchiver::archiveRootObject(day, ns::DataRoot::documents() / fileName_);
}

} // namespace kvr
