/*
 * Fixes the more sheet's row heights at creation and keeps the star value in step with the
 * profile. Both ways of creating a model run the constructor, so the heights are set before anyone
 * reads them. A model made over a user detail has no profile, and so no star value.
 */
#include "ViewControllers/KvrMoreViewController/KvrMoreViewModel.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"

#include "ui/Screen.h"

namespace kvr {
namespace {

double textHeight(const std::string& key, const ui::Font& font)
{
    return KvrNestUtility::sizeForString(localizedString(key), ui::Screen::main().bounds().size.width, font).height;
}

} // namespace

KvrMoreViewModel::KvrMoreViewModel(const KvrMoreViewModelFlags& flags, std::shared_ptr<UserProfile> userProfile,
                                   std::shared_ptr<Feed> feed)
    : flags_(flags), userProfile_(std::move(userProfile)), feed_(std::move(feed))
{
    if (userProfile_)
        isCollected_ = userProfile_->is_star;
    measureHeights();
}

std::shared_ptr<KvrMoreViewModel> KvrMoreViewModel::initWithUserDetail(KvrMoreViewModelFlags flags,
                                                                      std::shared_ptr<UserDetail> userDetail,
                                                                      std::shared_ptr<Feed> feed)
{
    // The flags come by value, so clearing this one leaves the caller's set as it was.
    flags.isShowRefreshButton = false;
    auto model = std::make_shared<KvrMoreViewModel>(flags, nullptr, std::move(feed));
    model->userDetail_ = std::move(userDetail);
    return model;
}

void KvrMoreViewModel::measureHeights()
{
    const double caption = textHeight("Weibo", ui::Font::systemFont(12));
    shareCellTitleHeight_ = textHeight("Share To", KvrNestUtility::getFontForDeviceSize()) + 14 + 14;
    // With a title text 20 high and a caption 15 high, the title part is 20 + 14 + 14 = 48, this
    // row 48 + 60 + 6 + 15 + 14 = 143 and the actions row 15 + 80 + 14 = 109.
    shareCellHeight_ = shareCellTitleHeight_ + 60 + 6 + caption + 14;
    moreActionCellHeight_ = caption + 80 + 14;
}

void KvrMoreViewModel::changeCollect(const std::string& isStar)
{
    // Without a profile the value is dropped, so nextStarValue() stays "1".
    if (!userProfile_)
        return;
    userProfile_->is_star = isStar;
    isCollected_ = userProfile_->is_star;
}

} // namespace kvr
