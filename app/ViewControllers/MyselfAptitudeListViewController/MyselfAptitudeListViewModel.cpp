/*
 * Copies what a row displays out of its aptitude once, at construction, and later derives the
 * row's state from the user's record.
 */
#include "ViewControllers/MyselfAptitudeListViewController/MyselfAptitudeListViewModel.h"

#include "foundation/PercentEncoding.h"

namespace kvr {

// The other members read aptitude_, so it must stay declared first. A null aptitude becomes an
// empty one, so aptitude() is never null.
MyselfAptitudeListViewModel::MyselfAptitudeListViewModel(std::shared_ptr<Aptitude> aptitude)
    : aptitude_(aptitude ? std::move(aptitude) : std::make_shared<Aptitude>()),
      aptitudeLogoImageURL_(ns::urlFromText(aptitude_->cert_logo)),
      aptitudeDefaultIconImageURL_(ns::urlFromText(aptitude_->default_img)),
      aptitudeNameText_(aptitude_->cert_name.value_or("")),
      aptitudeLevelList_(aptitude_->level_options)
{
}

// A null or unrecognised record is still stored, but status and flag stay as they were.
void MyselfAptitudeListViewModel::updateWithMyselfAptitude(std::shared_ptr<MyselfAptitude> myselfAptitude)
{
    myselfAptitude_ = std::move(myselfAptitude);
    const auto status = myselfAptitude_ ? aptitudestatus::of(*myselfAptitude_) : std::nullopt;
    if (!status)
        return;
    myselfAptitudeStatus_ = *status;
    // Recomputed with each recognised status, so a rejection clears an earlier flag.
    isMyselfAptitudeModifyInReview_ = *status == aptitudestatus::kOnline && aptitudestatus::isEditing(*myselfAptitude_);
}

} // namespace kvr
