/*
 * Holds an aptitude with its display texts, then takes the user's own record and turns that
 * record's status into a code and a localized text for the row.
 */
#include "ViewControllers/ApplyAptitudeListViewController/ApplyAptitudeListViewModel.h"

#include "Resources/LocalizedString.h"

#include "foundation/PercentEncoding.h"

namespace kvr {
namespace {

std::string applyListStatusText(unsigned status, const MyselfAptitude& myselfAptitude)
{
    switch (status) {
    case aptitudestatus::kInReview:
        return localizedString("In Review");
    case aptitudestatus::kOnline:
        return localizedString(aptitudestatus::isEditing(myselfAptitude) ? "Aptitude Editing In Review" : "Online");
    // Any status other than the two above reads as rejected.
    default:
        return localizedString("Reject");
    }
}

} // namespace

// A null aptitude is replaced by an empty one, so later reads need no test. The logo and name
// initialisers read aptitude_, so the class must declare it before them.
ApplyAptitudeListViewModel::ApplyAptitudeListViewModel(std::shared_ptr<Aptitude> aptitude)
    : aptitude_(aptitude ? std::move(aptitude) : std::make_shared<Aptitude>()),
      aptitudeLogoURL_(ns::urlFromText(aptitude_->cert_logo)),
      aptitudeNameText_(aptitude_->cert_name.value_or(""))
{
}

void ApplyAptitudeListViewModel::updateMyselfAptitudeStatus(std::shared_ptr<MyselfAptitude> myselfAptitude)
{
    myselfAptitude_ = std::move(myselfAptitude);
    if (!myselfAptitude_ || !myselfAptitude_->cert_id || myselfAptitude_->cert_id != aptitude_->id)
        return;
    // When the record yields no status, the earlier status and text stay.
    if (const auto status = aptitudestatus::of(*myselfAptitude_)) {
        myselfAptitudeStatus_ = *status;
        aptitudeStatusDescriptionText_ = applyListStatusText(*status, *myselfAptitude_);
    }
}

} // namespace kvr
