#pragma once
// One row of the list of aptitudes to apply for: the aptitude's logo and name, and where the
// user's own application for it stands (3, not applied for, until an own application of this
// aptitude is given) with the status text the row shows.
#include "Models/AccountModels.h"
#include "Models/AptitudeContainer.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

class ApplyAptitudeListViewModel {
public:
    explicit ApplyAptitudeListViewModel(std::shared_ptr<Aptitude> aptitude);

    /// Keeps `myselfAptitude`; when it belongs to this row's aptitude (its "cert_id" is the
    /// aptitude's "id"), its status sets the row's status and text. A status text other than
    /// "0", "1" and "2" leaves both as they were.
    void updateMyselfAptitudeStatus(std::shared_ptr<MyselfAptitude> myselfAptitude);

    const std::shared_ptr<Aptitude>& aptitude() const { return aptitude_; }
    const std::optional<std::string>& aptitudeLogoURL() const { return aptitudeLogoURL_; }
    const std::string& aptitudeNameText() const { return aptitudeNameText_; }
    unsigned myselfAptitudeStatus() const { return myselfAptitudeStatus_; }
    const std::string& aptitudeStatusDescriptionText() const { return aptitudeStatusDescriptionText_; }
    const std::shared_ptr<MyselfAptitude>& myselfAptitude() const { return myselfAptitude_; }

private:
    std::shared_ptr<Aptitude> aptitude_;
    std::optional<std::string> aptitudeLogoURL_;
    std::string aptitudeNameText_;
    unsigned myselfAptitudeStatus_ = aptitudestatus::kNotApplied;
    std::string aptitudeStatusDescriptionText_;
    std::shared_ptr<MyselfAptitude> myselfAptitude_;
};

} // namespace kvr
