/*
 * Turns an aptitude and the user's application for it into the values the change form shows and
 * sends. The constructor fills them once from the two models; later edits replace the key, level
 * or description here and leave the models untouched. The description and its row height change
 * together.
 */
#include "ViewControllers/ModifyMyselfAptitudeViewController/ModifyMyselfAptitudeViewModel.h"

#include "Resources/LocalizedString.h"
#include "ViewControllers/MyselfGodCategoryDetailViewController/MyselfGodCategoryDescriptionCell.h"

#include "foundation/PercentEncoding.h"

namespace kvr {

// Null models are replaced by empty ones, so later code can dereference both. The name is read
// from the member aptitude_, as the parameter may already have been moved from.
ModifyMyselfAptitudeViewModel::ModifyMyselfAptitudeViewModel(std::shared_ptr<Aptitude> aptitude,
                                                             std::shared_ptr<MyselfAptitude> myselfAptitude)
    : aptitude_(aptitude ? std::move(aptitude) : std::make_shared<Aptitude>()),
      myselfAptitude_(myselfAptitude ? std::move(myselfAptitude) : std::make_shared<MyselfAptitude>()),
      aptitudeNameText_(aptitude_->cert_name.value_or(""))
{
    // Pictures that give no address are skipped, so this list can be shorter than pic_urls.
    for (const auto& picture : myselfAptitude_->pic_urls)
        if (auto url = ns::urlFromText(picture))
            myselfAptitudeImageList_.push_back(std::move(*url));
    if (!myselfAptitude_->pic_urls.empty())
        myselfAptitudeImageKeyText_ = objectKeyOfPictureUrl(myselfAptitude_->pic_urls.back());
    // The title must be set before the description, because the row height is measured from both.
    myselfAptitudeDescriptionCellStaticLabelText_ = localizedString("Introductions");
    updateMyselfAptitudeDescriptionText(myselfAptitude_->memo.value_or(""));
    aptitudeLevelList_ = aptitude_->level_options;
    myselfAptitudeLevelText_ = myselfAptitude_->cert_level.value_or("");
}

std::string ModifyMyselfAptitudeViewModel::objectKeyOfPictureUrl(const std::string& url)
{
    // For "x/upload/a.png" the match starts at 2 and the key is "upload/a.png"; "x/a.png" has no
    // match and comes back whole.
    const auto start = url.find("upload");
    return start == std::string::npos ? url : url.substr(start);
}

void ModifyMyselfAptitudeViewModel::updateMyselfAptitudeDescriptionText(std::string text)
{
    myselfAptitudeDescriptionText_ = std::move(text);
    myselfAptitudeDescriptionCellHeight_ =
        MyselfGodCategoryDescriptionCell::rowHeight(myselfAptitudeDescriptionCellStaticLabelText_, myselfAptitudeDescriptionText_);
}

} // namespace kvr
