#pragma once
// The top row of a user's detail list: a sideways scrolling strip of the user's square photos (the
// avatar first, tagged 9527 + their index), under it the age in the gender colour at the left and
// the distance-and-time line at the right, with the love button just left of that line. On the
// user's own profile the line and the button stay hidden; elsewhere the button shows only for a
// god with available categories. The row only reports taps, through its two blocks.
//
// The gender badge and the constellation label are built but stay hidden: the age text already
// begins with the constellation.
#include "Models/UserDetailViewModel.h"

#include "ui/Button.h"
#include "ui/GestureRecognizer.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

class SelectGodDetailViewModel;

class UserDetailPhotoListCell : public ui::TableViewCell {
public:
    static constexpr long kFirstPhotoTag = 9527;

    UserDetailPhotoListCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    void configWithUserDetailViewModel(const UserDetailViewModel& model);
    /// A responding god's photos in the same layout; changes no visibility.
    void configWithSelectGodDetailViewModel(const SelectGodDetailViewModel& model);

    const std::shared_ptr<ui::ScrollView>& photoListScrollView() const { return photoListScrollView_; }
    const ui::LabelPtr& ageLabel() const { return ageLabel_; }
    const ui::LabelPtr& extraInfoLabel() const { return extraInfoLabel_; }
    const std::shared_ptr<ui::Button>& loveGodButton() const { return loveGodButton_; }
    const std::shared_ptr<ui::ImageView>& genderImageView() const { return genderImageView_; }
    const ui::LabelPtr& constellationLabel() const { return constellationLabel_; }

    std::function<void()> loveGodButtonActionBlock;
    /// Called with the tapped photo's index in the URL list.
    std::function<void(long index, ui::GestureRecognizer& tap)> photoImageViewTapActionBlock;
    void setLoveGodButtonActionBlock(std::function<void()> block) { loveGodButtonActionBlock = std::move(block); }
    void setPhotoImageViewTapActionBlock(std::function<void(long, ui::GestureRecognizer&)> block)
    {
        photoImageViewTapActionBlock = std::move(block);
    }

    void photoTapGestureAction(ui::GestureRecognizer& tap);
    void loveGodButtonAction();
    void layoutSubviews() override;

private:
    void showPhotos(const std::vector<std::string>& urls, double side, double gap);
    void showTexts(bool loved, const std::string& extraInfo, const ui::Color& genderColor, const std::string& age);

    std::shared_ptr<ui::ScrollView> photoListScrollView_;
    ui::LabelPtr ageLabel_;
    ui::LabelPtr extraInfoLabel_;
    std::shared_ptr<ui::Button> loveGodButton_;
    std::shared_ptr<ui::ImageView> genderImageView_;
    ui::LabelPtr constellationLabel_;
    double photoSide_ = 0;
};

} // namespace kvr
