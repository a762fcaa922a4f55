#pragma once
// The event tile: an event's picture over the tile's whole width (90 pt), or one item of an event
// with its logo (69 pt) and, when asked, its name 2 pt under it. Pictures have 4-pt corners, fill
// their frame, load progressively over the placeholder "touxiang_moren.png" and are labelled with
// the event's or the item's name for accessibility. Each
// configuration sets the picture, the name and the layout anew, so a reused tile keeps nothing.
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

    const std::shared_ptr<ui::ImageView>& kvrEventAvatarImageView() const { return kvrEventAvatarImageView_; }
    const ui::LabelPtr& kvrEventNameLabel() const { return kvrEventNameLabel_; }

private:
    void showPicture(const std::string& url, double height, bool showsName);

    std::shared_ptr<ui::ImageView> kvrEventAvatarImageView_;
    ui::LabelPtr kvrEventNameLabel_;
    double pictureHeight_ = kLogoHeight;
    bool showsName_ = true;
};

} // namespace kvr
