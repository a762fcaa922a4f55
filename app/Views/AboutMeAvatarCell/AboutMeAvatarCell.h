#pragma once
// The Me tab's header row, 60 pt high: the user's avatar, nickname and signature from the session,
// and the warning mark "me_need_info" that the Me tab shows while the profile lacks school, job,
// signature and interests. Configuring hides the mark; the screen decides afterwards.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>

namespace kvr {

class AboutMeAvatarCell : public ui::TableViewCell {
public:
    AboutMeAvatarCell();

    /// Reads avatar, nickname and signature from the session and lays the row out again.
    void config();

    const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
    const std::shared_ptr<ui::Label>& userNameLabel() const { return userNameLabel_; }
    const std::shared_ptr<ui::Label>& signatureLabel() const { return signatureLabel_; }
    const std::shared_ptr<ui::ImageView>& warningImageView() const { return warningImageView_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> avatarImageView_;
    std::shared_ptr<ui::Label> userNameLabel_;
    std::shared_ptr<ui::Label> signatureLabel_;
    std::shared_ptr<ui::ImageView> warningImageView_;
};

} // namespace kvr
