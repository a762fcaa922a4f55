/*
 * Draws a rounded card with a picture on top and three centred texts in equal columns below it,
 * parted by two thin lines. The constructor builds the fixed view tree and its styling,
 * configWithSelectGodDetailViewModel fills in the picture and texts, and layoutSubviews sets the
 * frames from the screen's width, not from the cell's own. The cell can be configured again and
 * again, since its views are made once and only their contents change.
 */
#include "ViewControllers/SelectGodDetailViewController/SelectGodCategoryDetailCell.h"

#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kCardCoverHeight = 182;
// The cover and this strip add up to 182 + 40 = 222, the card's height written out in
// layoutSubviews; change them together.
constexpr double kCardLabelHeight = 40;

} // namespace

SelectGodCategoryDetailCell::SelectGodCategoryDetailCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      categoryDetailView(std::make_shared<ui::View>()),
      categoryCoverImageView(std::make_shared<ui::ImageView>()),
      categoryLevelLabel(std::make_shared<ui::Label>()),
      categoryOrderCountLabel(std::make_shared<ui::Label>()),
      categoryPriceLabel(std::make_shared<ui::Label>()),
      lineView_0(std::make_shared<ui::View>()),
      lineView_1(std::make_shared<ui::View>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setBackgroundColor(ui::Color::clearColor());
    contentView()->setBackgroundColor(ui::Color::clearColor());
    categoryDetailView->setBackgroundColor(ui::Color::whiteColor());
    categoryDetailView->setCornerRadius(5);
    categoryDetailView->setClipsToBounds(true);
    categoryCoverImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    // An aspect-fill picture can be larger than its frame, and without clipping it would run over
    // the texts below.
    categoryCoverImageView->setClipsToBounds(true);
    categoryCoverImageView->setUserInteractionEnabled(true);
    categoryCoverImageView->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) {
        // The block is looked up at the time of the tap, so it may be set or replaced after the
        // cell is built; with none set the tap does nothing.
        if (godCategoryDetailImageTapActionBlock_)
            godCategoryDetailImageTapActionBlock_(categoryCoverImageView);
    }));
    for (const auto& label : {categoryLevelLabel, categoryOrderCountLabel, categoryPriceLabel}) {
        label->setFont(ui::Font::systemFont(12));
        label->setTextAlignment(ui::TextAlignment::Center);
        label->setTextColor(ui::Color::white(0.608));
    }
    for (const auto& line : {lineView_0, lineView_1})
        line->setBackgroundColor(ui::Color::white(0.898));
    contentView()->addSubview(categoryDetailView);
    // The lines go in last because each stands inside the left edge of a label's frame and has to
    // be drawn over it.
    for (const std::shared_ptr<ui::View>& part : std::initializer_list<std::shared_ptr<ui::View>>{
             categoryCoverImageView, categoryLevelLabel, categoryOrderCountLabel, categoryPriceLabel, lineView_0, lineView_1})
        categoryDetailView->addSubview(part);
}

void SelectGodCategoryDetailCell::configWithSelectGodDetailViewModel(const SelectGodDetailViewModel& model)
{
    // The plain grey image stands in while the cover loads and stays when there is no address.
    // Setting it in that case also clears a cover left by an earlier model.
    const auto placeholder = colorimage::generateImageWithColor(ui::Color::white(0.973));
    if (model.category_image_url)
        ui::WebImage::shared().setImage(*categoryCoverImageView, *model.category_image_url, placeholder, nullptr, {.fadeIn = true});
    else
        categoryCoverImageView->setImage(placeholder);
    categoryLevelLabel->setText(model.godCategoryLevelText);
    categoryOrderCountLabel->setText(model.godCategoryOrderCountText);
    categoryPriceLabel->setText(model.godCategoryPriceText);
}

void SelectGodCategoryDetailCell::layoutSubviews()
{
    // The card draws no separator: its inset takes the whole width, whatever the table set.
    separatorInset = ui::EdgeInsets{0, ui::Screen::main().bounds().width(), 0, 0};
    // The base layout runs after the inset is set, so that it already works with the new value.
    ui::TableViewCell::layoutSubviews();
    // On a screen 320 wide the card is 300 wide with 10 on each side, each column is 100, and the
    // lines stand at 100 and 200.
    const double width = ui::Screen::main().bounds().width() - 20;
    const double third = width / 3;
    // The top margin of 10 and the card's 222 make up the row's 232, so the row height has to
    // follow any change here.
    categoryDetailView->setFrame({10, 10, width, 222});
    categoryCoverImageView->setFrame({0, 0, width, kCardCoverHeight});
    categoryLevelLabel->setFrame({0, kCardCoverHeight, third, kCardLabelHeight});
    categoryOrderCountLabel->setFrame({third, kCardCoverHeight, third, kCardLabelHeight});
    categoryPriceLabel->setFrame({2 * third, kCardCoverHeight, third, kCardLabelHeight});
    const double lineTop = kCardCoverHeight + (kCardLabelHeight - 20) / 2;
    lineView_0->setFrame({third, lineTop, 1, 20});
    lineView_1->setFrame({2 * third, lineTop, 1, 20});
}

} // namespace kvr
