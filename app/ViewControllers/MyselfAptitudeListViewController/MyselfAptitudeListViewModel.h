#pragma once
// One row of a god's own aptitude list: the aptitude's pictures, name and levels, and where the
// god's application for it stands (3, not applied for, until one is given), with whether a change
// of the approved aptitude waits for review.
#include "Models/AccountModels.h"
#include "Models/AptitudeContainer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class MyselfAptitudeListViewModel {
public:
    explicit MyselfAptitudeListViewModel(std::shared_ptr<Aptitude> aptitude);

    /// Keeps `myselfAptitude` and takes its status; the caller passes only the application of
    /// this row's aptitude. A status text other than "0", "1" and "2" changes nothing.
    void updateWithMyselfAptitude(std::shared_ptr<MyselfAptitude> myselfAptitude);

    const std::shared_ptr<Aptitude>& aptitude() const { return aptitude_; }
    const std::optional<std::string>& aptitudeLogoImageURL() const { return aptitudeLogoImageURL_; }
    const std::optional<std::string>& aptitudeDefaultIconImageURL() const { return aptitudeDefaultIconImageURL_; }
    const std::string& aptitudeNameText() const { return aptitudeNameText_; }
    const std::vector<std::string>& aptitudeLevelList() const { return aptitudeLevelList_; }
    unsigned myselfAptitudeStatus() const { return myselfAptitudeStatus_; }
    bool isMyselfAptitudeModifyInReview() const { return isMyselfAptitudeModifyInReview_; }
    const std::shared_ptr<MyselfAptitude>& myselfAptitude() const { return myselfAptitude_; }

private:
    std::shared_ptr<Aptitude> aptitude_;
    std::optional<std::string> aptitudeLogoImageURL_;
    std::optional<std::string> aptitudeDefaultIconImageURL_;
    std::string aptitudeNameText_;
    std::vector<std::string> aptitudeLevelList_;
    unsigned myselfAptitudeStatus_ = aptitudestatus::kNotApplied;
    bool isMyselfAptitudeModifyInReview_ = false;
    std::shared_ptr<MyselfAptitude> myselfAptitude_;
};

} // namespace kvr
