#pragma once
// The chosen start and duration of an order, fixed when made. An empty duration means nothing was
// chosen yet; the start then reads "选择时间".
#include <string>

namespace kvr {

class SelectTimeDataModel {
public:
    static constexpr const char* kPlaceholder = "选择时间";

    /// Nothing chosen yet.
    SelectTimeDataModel() : SelectTimeDataModel(kPlaceholder, "", "") {}
    SelectTimeDataModel(std::string beginTime, std::string durationString, std::string unitString)
        : beginTimeSting_(std::move(beginTime)), durationString_(std::move(durationString)), unitString_(std::move(unitString))
    {
    }

    /// "yyyy-MM-dd HH:mm:ss" in local time, or the placeholder.
    const std::string& beginTimeSting() const { return beginTimeSting_; }
    /// Whole units as decimal text; empty while nothing is chosen.
    const std::string& durationString() const { return durationString_; }
    const std::string& unitString() const { return unitString_; }

private:
    std::string beginTimeSting_;
    std::string durationString_;
    std::string unitString_;
};

} // namespace kvr
