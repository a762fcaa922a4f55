#pragma once
// The row of a new god's guide notice ("new_god_pass"): the time line over a grey card with the
// header picture, the title picture in front of it, and one guide item per god guide below,
// 59 high every 60 points. Each configuration replaces the items of the last one. A tap on an item
// hands its link and title to `godGuideOpenURLBlock`; without the block it does nothing.
#include "Views/NoticeViews/GodGuideViewModel.h"
#include "Views/NoticeViews/KvrMessageKestroGuideItemView.h"

#include "ui/GestureRecognizer.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class KvrMessageGodGuideTableViewCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "godGuideCellID";
    static constexpr long kItemTagBase = 1000;

    using OpenURLBlock = std::function<void(const std::string& linkURL, const std::string& titleText)>;

    explicit KvrMessageGodGuideTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                             std::string reuseIdentifier = kReuseIdentifier);

    void setGodGuideOpenURLBlock(OpenURLBlock block) { godGuideOpenURLBlock_ = std::move(block); }
    void configWithGodGuideViewModel(const std::shared_ptr<GodGuideViewModel>& model);
    void kvrMessageKestroGuideItemViewTapAction(ui::GestureRecognizer& recognizer);

    const std::shared_ptr<GodGuideViewModel>& godGuideViewModel() const { return godGuideViewModel_; }

    const ui::LabelPtr timeLabel;
    const std::shared_ptr<ui::View> containerView;
    const std::shared_ptr<ui::ImageView> topImageView;
    const std::shared_ptr<ui::ImageView> middleTitleImageView;

private:
    std::shared_ptr<GodGuideViewModel> godGuideViewModel_;
    OpenURLBlock godGuideOpenURLBlock_;
};

} // namespace kvr
