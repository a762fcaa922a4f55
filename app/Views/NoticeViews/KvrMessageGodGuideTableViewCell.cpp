/*
 * Fills a guide card from a view model and turns a tap on an item back into a link. Configuring
 * stores the model, places the fixed parts and builds one item view for each entry of
 * `god_guides`, tagged with its position. The tap handler undoes the tag and looks the entry up
 * again in the stored model, so tags have a meaning only against the model configured last.
 */
#include "Views/NoticeViews/KvrMessageGodGuideTableViewCell.h"

#include "Views/NoticeViews/NoticeCardStyle.h"

#include "ui/Image.h"

namespace kvr {

KvrMessageGodGuideTableViewCell::KvrMessageGodGuideTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      timeLabel(noticecard::label(12, ui::Color::white(0.5), ui::TextAlignment::Center)),
      containerView(noticecard::card(ui::Color::white(0.973), 4)),
      topImageView(std::make_shared<ui::ImageView>()),
      middleTitleImageView(std::make_shared<ui::ImageView>())
{
    noticecard::styleRow(*this);
    topImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    topImageView->setClipsToBounds(true);
    contentView()->addSubview(timeLabel);
    contentView()->addSubview(containerView);
    containerView->addSubview(topImageView);
    containerView->addSubview(middleTitleImageView);
}

void KvrMessageGodGuideTableViewCell::configWithGodGuideViewModel(const std::shared_ptr<GodGuideViewModel>& model)
{
    godGuideViewModel_ = model;
    noticecard::placeGuideCard(timeLabel, containerView, topImageView, GodGuideViewModel::headerHeight(), middleTitleImageView, {166, 65}, 80);
    timeLabel->setText(model ? model->showTimeText : "");
    topImageView->setImage(ui::Image::named("msg_god_header"));
    middleTitleImageView->setImage(ui::Image::named("msg_god_titleguide"));

    // The loop walks its own copy of the list, because removing a view changes the card's
    // subviews. The cast spares the two pictures.
    for (const auto subviews = containerView->subviews(); const auto& subview : subviews)
        if (std::dynamic_pointer_cast<KvrMessageKestroGuideItemView>(subview))
            subview->removeFromSuperview();
    const auto message = model ? model->kvrMessage : nullptr;
    // The old items are already gone here, so a missing model or message leaves a card without
    // items.
    if (!message)
        return;
    for (std::size_t i = 0; i < message->god_guides.size(); ++i) {
        auto item = std::make_shared<KvrMessageKestroGuideItemView>();
        containerView->addSubview(item);
        item->configWithGodGuideItemModel(GodGuideItemViewModel(message->god_guides[i]));
        // With a step of 60 the third item (i = 2) starts 121 below the header picture.
        const double top = static_cast<double>(i) * GodGuideViewModel::kItemStep + 1;
        item->placeBelow(topImageView, top);
        item->setTag(kItemTagBase + static_cast<long>(i));
        item->addGestureRecognizer(
            std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& tap) { kvrMessageKestroGuideItemViewTapAction(tap); }));
    }
    setNeedsLayout();
}

void KvrMessageGodGuideTableViewCell::kvrMessageKestroGuideItemViewTapAction(ui::GestureRecognizer& recognizer)
{
    const auto* tapped = recognizer.view();
    const auto message = godGuideViewModel_ ? godGuideViewModel_->kvrMessage : nullptr;
    if (!tapped || !message)
        return;
    // Tag 1002 gives index 2. A tag below the base or past the end of the list is dropped.
    const long index = tapped->tag() - kItemTagBase;
    if (index < 0 || static_cast<std::size_t>(index) >= message->god_guides.size() || !godGuideOpenURLBlock_)
        return;
    const GodGuideItemViewModel item(message->god_guides[static_cast<std::size_t>(index)]);
    godGuideOpenURLBlock_(item.linkURL, item.titleText);
}

} // namespace kvr
