#pragma once
// The row of a profile's details tab: holds the details card 5 points inside its edges and passes
// the card's taps on. With nothing to show (a zero height) the card collapses to zero height.
#include "ViewControllers/UserProfileDetailViewController/UserProfileExtraInfoView.h"

#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class UserProfileExtraInfoTableViewCell : public ui::TableViewCell {
public:
    UserProfileExtraInfoTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    const std::shared_ptr<UserProfileExtraInfoView>& userProfileExtraInfoView() const { return userProfileExtraInfoView_; }

    std::function<void()> showAllGroupsBlock;
    std::function<void(const std::shared_ptr<ui::View>& tapped)> userDetailGroupTapBlock;

    void configWithUserProfileViewModel(const UserProfileViewModel& model, bool isShowAllGroup);
    void layoutSubviews() override;

private:
    std::shared_ptr<UserProfileExtraInfoView> userProfileExtraInfoView_;
    bool collapsed_ = false;
};

} // namespace kvr
