#pragma once
// One official activity: its picture across the row, 5 pt below the top at the height its view
// model chose for this screen, over a light grey placeholder until the picture arrives. No
// separator line and no highlight.
#include "Models/BannerViewModel.h"

#include "ui/ImageView.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class BannerListTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "BannerListTableViewCellId";
    static constexpr double kPictureTop = 5;

    BannerListTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    void configWithBannerViewModel(const BannerViewModel& model);
    void layoutSubviews() override;

    const std::shared_ptr<ui::ImageView>& bannerImageView() const { return bannerImageView_; }

private:
    std::shared_ptr<ui::ImageView> bannerImageView_;
    double imageHeight_ = 0;
};

} // namespace kvr
