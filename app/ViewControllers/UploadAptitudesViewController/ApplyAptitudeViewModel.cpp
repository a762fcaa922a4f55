/*
 * Copies what the form shows out of the aptitude once, and keeps the description and its row
 * height in step by changing them only together.
 */
#include "ViewControllers/UploadAptitudesViewController/ApplyAptitudeViewModel.h"

#include "Resources/LocalizedString.h"
#include "ViewControllers/MyselfGodCategoryDetailViewController/MyselfGodCategoryDescriptionCell.h"

#include "foundation/PercentEncoding.h"

namespace kvr {

// A null aptitude becomes an empty one, so later reads need no check. The other members read
// aptitude_, not the moved-from parameter, which works because aptitude_ is declared first.
ApplyAptitudeViewModel::ApplyAptitudeViewModel(std::shared_ptr<Aptitude> aptitude)
    : aptitude_(aptitude ? std::move(aptitude) : std::make_shared<Aptitude>()),
      aptitudeNameText_(aptitude_->cert_name.value_or("")),
      aptitudeDefaultIconImageURL_(ns::urlFromText(aptitude_->default_img)),
      levelList_(aptitude_->level_options)
{
    updateAptitudeApplyDescriptionText("");
}

void ApplyAptitudeViewModel::updateAptitudeApplyDescriptionText(std::string text)
{
    aptitudeApplyDescriptionText_ = std::move(text);
    aptitudeDescriptionCellHeight_ = MyselfGodCategoryDescriptionCell::rowHeight(localizedString("Introductions"), aptitudeApplyDescriptionText_);
}

} // namespace kvr
