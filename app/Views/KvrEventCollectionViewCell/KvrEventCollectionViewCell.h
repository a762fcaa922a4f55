#pragma once
// The event tile: an event's picture over the tile's whole width, or one item of an event with its
// logo and, when asked, its name under it.
#include "Models/HomePageViewModel.h"
#include "Models/KvrEventMain.h"

#include "ui/CollectionViewCell.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace kvr {

class KvrEventCollectionViewCell : public ui::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "KvrEventCollectionViewCell";
    static constexpr double kPictureHeight = 90;
    static constexpr double kLogoHeight = 69;

    explicit KvrEventCollectionViewCell(std::string reuseIdentifier = kReuseIdentifier);

    /// The event's picture, 90 points high; the name stays hidden whatever `shouldShowTitleText`.
    void configWithHomePageKvrEvent(const HomePageKvrEventViewModel& model, bool shouldShowTitleText);
    /// The item's logo, with its name under it when `shouldShowTitleText`, else a 69-point logo alone.
    void configWithKvrEvent(const KvrEvent& event, bool shouldShowTitleText);
    void layoutSubviews() override;

    const std::shared_ptr<ui::ImageView>& pictureImageView() const { return pictureImageView_; }
    const ui::LabelPtr& titleLabel() const { return titleLabel_; }

private:
    std::shared_ptr<ui::ImageView> pictureImageView_;
    ui::LabelPtr titleLabel_;
    double pictureHeight_ = kPictureHeight;
};

} // namespace kvr
