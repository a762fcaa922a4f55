/*
 * Builds, fills and lays out a category card whose type is fixed at construction and decides its
 * shadow, description, panel position and tap callback. configWithCategoryDetailViewModel sets the
 * texts and pictures and then forces a layout, because layoutSubviews derives positions from the
 * sizes of those texts. The parts are children of the white panel, so their frames are relative to
 * it, while the strip and the description are aligned to the bottom of the row and converted.
 */
#include "Views/UserProfileGodCategoryListCell/UserProfileGodCategoryListCell.h"

#include "KvrNestUtility.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

#include "ui/GestureRecognizer.h"
#include "ui/LayerShadow.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kCategoryCardPanelGap = 10;
// Equals the picture's 166 plus the 56 points down to the closing line, so the three values have
// to change together.
constexpr double kCategoryCardPanelHeight = 222;
constexpr double kCategoryCardIconLeft = 15;
constexpr double kCategoryCardIconSide = 32;
constexpr double kCategoryCardTextLeft = 18;
constexpr double kCategoryCardLineHeight = 20;
constexpr double kCategoryCardStripHeight = 5;
// The list card lifts off its row: a soft black shadow, barely offset, blurred as a layer's by default.
constexpr double kCategoryListCardShadowAlpha = 0.2;
constexpr double kCategoryListCardShadowOffset = 0.2;
constexpr double kCategoryListCardShadowBlur = 3;

std::shared_ptr<ui::View> categoryCardLine()
{
    auto line = std::make_shared<ui::View>();
    line->setBackgroundColor(ui::Color::white(0.898));
    return line;
}

void loadCategoryCardImage(ui::ImageView& view, const std::string& url)
{
    // The light grey image is the placeholder for the picture at `url`. The same loading options
    // serve the icon and the wide picture.
    ui::WebImage::shared().setImage(view, url, colorimage::generateImageWithColor(ui::Color::white(0.973)), nullptr,
                                    {.retryFailed = true, .progressive = true, .fadeIn = true});
}

/// `view` centred vertically on `middle`, at `x`, `size` large.
void placeCategoryCardPart(ui::View& view, double x, double middle, ui::Size size)
{
    view.setFrame({x, middle - size.height / 2, size.width, size.height});
}

} // namespace

// The type has no setter and the description's text style is chosen here, so the two kinds of card
// need separate reuse identifiers.
UserProfileGodCategoryListCell::UserProfileGodCategoryListCell(ui::TableViewCellStyle style, std::string reuseIdentifier, uint64_t type)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      categoryDetailView(std::make_shared<ui::View>()),
      categoryDetailImageView(std::make_shared<ui::ImageView>()),
      categoryIconImageView(std::make_shared<ui::ImageView>()),
      categoryNameLabel(ui::Label::make(ui::Font::systemFont(13), ui::Color::blackColor())),
      categoryLevelLabel(ui::Label::make(ui::Font::systemFont(11), ui::Color::hex(0xBDAE9F), ui::TextAlignment::Center)),
      categoryPriceLabel(ui::Label::make(ui::Font::systemFont(12), ui::Color::white(0.608))),
      categoryOrderCountLabel(ui::Label::make(ui::Font::systemFont(12), ui::Color::white(0.608), ui::TextAlignment::Center)),
      categoryStarScoreBtn(std::make_shared<ui::Button>(ui::Button::Type::Custom)),
      lineView_0(categoryCardLine()),
      lineView_1(categoryCardLine()),
      lineView_2(categoryCardLine()),
      descriptionLabel(ui::Label::make(ui::Font::systemFont(12), ui::Color::blackColor())),
      layerView(std::make_shared<ui::View>()),
      currentType_(type)
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    contentView()->setBackgroundColor(ui::Color::rgb(248, 248, 248));
    categoryDetailView->setBackgroundColor(ui::Color::whiteColor());
    categoryDetailImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    categoryDetailImageView->setClipsToBounds(true);
    // The picture carries the tap recognizer, so it has to accept touches.
    categoryDetailImageView->setUserInteractionEnabled(true);
    categoryDetailImageView->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { pictureTapped(); }));
    categoryLevelLabel->setBorderColor(ui::Color::hex(0xBDAE9F));
    categoryLevelLabel->setBorderWidth(0.5);
    // Half the tag's height of 16 set in layoutSubviews, which gives it round ends.
    categoryLevelLabel->setCornerRadius(8);
    categoryLevelLabel->setClipsToBounds(true);
    categoryStarScoreBtn->setImage(ui::Image::named("star_small"));
    // The negative left inset moves the star 5 points away from the score beside it.
    categoryStarScoreBtn->setImageEdgeInsets({0, -5, 0, 0});
    categoryStarScoreBtn->titleLabel()->setFont(ui::Font::systemFont(12));
    categoryStarScoreBtn->setTitleColor(ui::Color::white(0.608));
    // Only the detail card shows the description. It may take as many lines as it needs, and
    // layoutSubviews asks for its wrapped height.
    if (currentType_ == 1) {
        descriptionLabel->setTextColor(ui::Color::white(0.608));
        descriptionLabel->setNumberOfLines(0);
        descriptionLabel->setLineBreakMode(ui::LineBreakMode::WordWrap);
    }
    // Hidden until the card is filled with showShadow, and it lets touches through.
    layerView->setHidden(true);
    layerView->setUserInteractionEnabled(false);
    if (currentType_ == 0)
        ui::setLayerShadow(*contentView(), ui::paint::Shadow{ui::Color::white(0, kCategoryListCardShadowAlpha),
                                                             {kCategoryListCardShadowOffset, kCategoryListCardShadowOffset},
                                                             kCategoryListCardShadowBlur});
    // The order of adding is the stacking order: the strip and the description come last and lie
    // over the other parts.
    contentView()->addSubview(categoryDetailView);
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
             categoryIconImageView, categoryNameLabel, categoryStarScoreBtn, categoryLevelLabel, categoryOrderCountLabel,
             categoryPriceLabel, lineView_0, lineView_1, lineView_2, categoryDetailImageView, layerView, descriptionLabel})
        categoryDetailView->addSubview(part);
}

double UserProfileGodCategoryListCell::categoryLevelWidth(const std::string& propertyName)
{
    // The font has to match the one given to categoryLevelLabel. The two spaces and the 10 points
    // leave room between text and border: if name and spaces measure 40, the tag is 50 wide.
    return KvrNestUtility::sizeForString(propertyName + "  ", ui::Screen::main().bounds().width(), ui::Font::systemFont(11)).width + 10;
}

void UserProfileGodCategoryListCell::configWithCategoryDetailViewModel(const CategoryDetailViewModel& model, bool showShadow)
{
    layerView->setHidden(!showShadow);
    loadCategoryCardImage(*categoryIconImageView, model.cat_icon);
    categoryNameLabel->setText(model.cat_name);
    categoryLevelLabel->setText(model.categoryPropertyName);
    categoryOrderCountLabel->setText(model.userProfileCategoryCount);
    categoryPriceLabel->setText(model.userProfileCategoryPrice);
    // Only the label disappears for a free category; its column stays, so the order count and the
    // score do not move.
    categoryPriceLabel->setHidden(model.is_free == "1");
    categoryStarScoreBtn->setTitle(model.categoryScore);
    // Without a property the border would still draw an empty tag.
    categoryLevelLabel->setHidden(model.categoryPropertyName.empty());
    loadCategoryCardImage(*categoryDetailImageView, model.imageURL);
    descriptionLabel->setHidden(currentType_ != 1);
    descriptionLabel->setText(currentType_ == 1 ? model.memo : std::string());
    // The name's size and the tag's width follow from the new texts, so the frames of a reused
    // card would be out of date without this layout.
    setNeedsLayout();
    layoutIfNeeded();
}

void UserProfileGodCategoryListCell::pictureTapped()
{
    // The type picks the callback, and an unset one makes the tap do nothing.
    const auto& block = currentType_ == 1 ? showBigImageBlock : categoryDetailImageViewTapActionBlock;
    if (block)
        block(categoryDetailImageView);
}

void UserProfileGodCategoryListCell::layoutSubviews()
{
    // The base class goes first because the content view's bounds are read right after it.
    ui::TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    const double width = bounds.width();
    const bool detail = currentType_ == 1;
    // In a row 300 high the detail panel covers 0 to 290 and leaves its gap below; the list panel
    // covers 10 to 232 whatever the row's height. The lower limit of 0 guards rows shorter than
    // the gap.
    const ui::Rect panel = detail ? ui::Rect{0, 0, width, std::max(0.0, bounds.height() - kCategoryCardPanelGap)}
                                  : ui::Rect{0, kCategoryCardPanelGap, width, kCategoryCardPanelHeight};
    categoryDetailView->setFrame(panel);

    // Within the panel, whose left and right are the cell's.
    const double pictureBottom = kPictureHeight;
    categoryDetailImageView->setFrame({0, 0, width, kPictureHeight});
    categoryIconImageView->setFrame({kCategoryCardIconLeft, pictureBottom + 13, kCategoryCardIconSide, kCategoryCardIconSide});
    // 15 + 32 + 18 = 65, the left edge shared by the name and the first column.
    const double textLeft = kCategoryCardIconLeft + kCategoryCardIconSide + kCategoryCardTextLeft;
    const auto name = categoryNameLabel->sizeThatFits({0, 0});
    categoryNameLabel->setFrame({textLeft, pictureBottom + 7, name.width, name.height});
    const double nameMiddle = categoryNameLabel->frame().midY();
    placeCategoryCardPart(*categoryLevelLabel, categoryNameLabel->frame().maxX() + 10, nameMiddle,
                          {categoryLevelWidth(categoryLevelLabel->text()), 16});

    // Taken from the screen's width, not the cell's: on a screen 375 wide each column is (375 -
    // 65) / 3 = 103.33.
    const double column = (ui::Screen::main().bounds().width() - textLeft) / 3;
    // At least 20 high, so a missing price text does not flatten the row.
    const double columnHeight = std::max(categoryPriceLabel->sizeThatFits({column, 0}).height, kCategoryCardLineHeight);
    // With a name 16 high the name ends at 166 + 7 + 16 = 189, and the figures are centred on 189
    // + 11 + 10 = 210.
    const double figuresMiddle = categoryNameLabel->frame().maxY() + 11 + columnHeight / 2;
    placeCategoryCardPart(*categoryPriceLabel, textLeft, figuresMiddle, {column, columnHeight});
    placeCategoryCardPart(*lineView_0, textLeft + column, figuresMiddle, {1, kCategoryCardLineHeight});
    placeCategoryCardPart(*categoryOrderCountLabel, textLeft + column, figuresMiddle, {column, columnHeight});
    placeCategoryCardPart(*lineView_1, textLeft + 2 * column, figuresMiddle, {1, kCategoryCardLineHeight});
    placeCategoryCardPart(*categoryStarScoreBtn, textLeft + 2 * column, figuresMiddle, {column, columnHeight});
    lineView_2->setFrame({0, pictureBottom + 56, width, 1});
    // Subtracting panel.y turns a position in the row into one in the panel. In a detail row of
    // 300 the strip starts at 295, below the panel's end at 290, so the panel must not clip its
    // children.
    layerView->setFrame({0, bounds.height() - kCategoryCardStripHeight - panel.y(), width, kCategoryCardStripHeight});

    if (detail) {
        const double textWidth = std::max(0.0, width - 30);
        const double height = descriptionLabel->sizeThatFits({textWidth, 0}).height;
        // Anchored to the bottom: in a row of 300 a text 30 high starts at 256 and ends at 286, 4
        // points above the panel's end. The text is measured at the width it is given, 15 points
        // in from either side.
        descriptionLabel->setFrame({15, bounds.height() - 14 - height - panel.y(), textWidth, height});
    }
}

} // namespace kvr
