/*
 * Holds the rows that present one game category of a god: position, property, introduction, game
 * name, level and pictures. They share a base row that turns off selection and the separator. Each
 * constructor creates the lasting views, and a configure call fills them from the view model and
 * remakes their constraints, so a row can be reused for another category. Where the model offers
 * both a text and pictures for the same value, the pictures win and the text label is hidden.
 * Pictures go through one loader, so they share a placeholder and loading options.
 */
#include "Views/GodAptitudeDetailCells/GodAptitudeDetailCells.h"

#include "KvrNestUtility.h"
#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewModel.h"

#include "ui/ConstraintMaker.h"
#include "ui/GestureRecognizer.h"
#include "ui/ImageView.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

#include <vector>

namespace kvr {
namespace {

constexpr double kAptitudeIconSide = 21;
// The icon's side of 21 plus 8 between neighbours.
constexpr double kAptitudeIconStep = 29;
// Shared by the property and introduction rows, so that their values start at the same x whatever
// the width of the titles.
constexpr double kAptitudeValueLeft = 75;

constexpr double kAptitudeRowMargin = 8;
constexpr ui::Size kAptitudeGameIconSize{16, 16};
constexpr ui::Size kAptitudeGradeImageSize{96, 21};

/// Loads `url` into `view` over the common placeholder, blurred while it comes and faded in.
void loadAptitudePicture(ui::ImageView& view, const std::string& url)
{
    ui::WebImage::shared().setImage(view, url, ui::Image::named("touxiang_moren.png"), nullptr,
                                    {.retryFailed = true, .progressive = true, .fadeIn = true});
}

} // namespace

GodAptitudeDetailRowCell::GodAptitudeDetailRowCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier))
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    // Content taller or wider than the row is cut off instead of spilling over its neighbours.
    setClipsToBounds(true);
    // An inset of the full screen width leaves no room for the separator line.
    separatorInset = {0, ui::Screen::main().bounds().width(), 0, 0};
}

// The game position.

GodAptitudeDetailGamePositionCell::GodAptitudeDetailGamePositionCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : GodAptitudeDetailRowCell(style, std::move(reuseIdentifier)),
      staticLabel(ui::Label::make(ui::Font::systemFont(14))),
      gamePositionLabel(ui::Label::make(ui::Font::systemFont(14)))
{
    contentView()->addSubview(staticLabel);
    contentView()->addSubview(gamePositionLabel);
}

void GodAptitudeDetailGamePositionCell::configWithGodCategoryViewModel(const GodCategoryViewModel& model)
{
    // The number of icons varies by category, so the old ones are removed by tag and new ones
    // made. The loop walks a copy because removal changes the subview list. Views with tags below
    // kFirstIconTag stay, and the two labels have to be among them.
    for (const auto& view : std::vector(contentView()->subviews()))
        if (view->tag() >= kFirstIconTag)
            view->removeFromSuperview();
    staticLabel->setText(model.godCategoryGamePositionStaticText);
    staticLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(8);
        make.top().equalToSuperview().offset(8);
    });
    gamePositionLabel->setText(model.godCategoryGamePositionText);
    gamePositionLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-8);
        make.top().equalToSuperview().offset(8);
    });
    const auto& icons = model.godCategoryGamePositionImageURLs;
    // The label and the icons share the right edge, so the text shows only when there are no
    // icons.
    gamePositionLabel->setHidden(!icons.empty());
    for (size_t index = 0; index < icons.size(); ++index) {
        auto icon = std::make_shared<ui::ImageView>();
        icon->setTag(kFirstIconTag + static_cast<long>(index));
        loadAptitudePicture(*icon, icons[index]);
        contentView()->addSubview(icon);
        // Icons are placed from the right edge inwards: the first at -8, the second at -37, the
        // third at -66. The model's first icon is therefore the rightmost.
        const double right = -8 - kAptitudeIconStep * static_cast<double>(index);
        // The icon is new and has no earlier constraints, so there is nothing to remake.
        icon->makeConstraints([this, right](ui::ConstraintMaker& make) {
            make.size().equalTo(ui::Size{kAptitudeIconSide, kAptitudeIconSide});
            make.right().equalToSuperview().offset(right);
            // Icons and title have different heights, and centring on the title keeps them on one
            // line.
            make.centerY().equalTo(staticLabel, ui::LayoutAttribute::CenterY);
        });
    }
}

// The property.

GodAptitudeDetailPropertyCell::GodAptitudeDetailPropertyCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : GodAptitudeDetailRowCell(style, std::move(reuseIdentifier)),
      propertyNameLabel(ui::Label::make(ui::Font::systemFont(15), ui::Color::white(0.608))),
      propertyValueLabel(ui::Label::make(ui::Font::systemFont(15)))
{
    propertyValueLabel->setTextAlignment(ui::TextAlignment::Left);
    // The property stays on one line, unlike the introduction, which may wrap.
    propertyValueLabel->setNumberOfLines(1);
    contentView()->addSubview(propertyNameLabel);
    contentView()->addSubview(propertyValueLabel);
}

void GodAptitudeDetailPropertyCell::configWithGodCategoryViewModel(const GodCategoryViewModel& model)
{
    propertyNameLabel->setText(model.godCategoryPropertyStaticText);
    propertyNameLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(14);
        make.centerY().equalToSuperview();
    });
    propertyValueLabel->setText(model.godCategoryPropertyText);
    propertyValueLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(kAptitudeValueLeft);
        // Tied on both sides, the label has a fixed width for its text instead of growing past the
        // row.
        make.right().equalToSuperview().offset(-8);
        make.centerY().equalTo(propertyNameLabel, ui::LayoutAttribute::CenterY);
    });
}

// The introduction.

GodAptitudeDetailIntroductionsCell::GodAptitudeDetailIntroductionsCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : GodAptitudeDetailRowCell(style, std::move(reuseIdentifier)),
      staticLabel(ui::Label::make(ui::Font::systemFont(15), ui::Color::white(0.608))),
      gameIntroductionsLabel(ui::Label::make(ui::Font::systemFont(15)))
{
    gameIntroductionsLabel->setNumberOfLines(0);
    // Tells the label where to wrap when its height is worked out before it has a frame. On a
    // screen 375 wide this is 375 - 52 = 323.
    gameIntroductionsLabel->setPreferredMaxLayoutWidth(ui::Screen::main().bounds().width() - 16 - 28 - 8);
    contentView()->addSubview(staticLabel);
    contentView()->addSubview(gameIntroductionsLabel);
}

void GodAptitudeDetailIntroductionsCell::configWithGodCategoryViewModel(const GodCategoryViewModel& model)
{
    staticLabel->setText(model.godCategoryIntroductionsStaticText);
    staticLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(14);
        // Title and text are both tied to the top rather than centred, so the title stays beside
        // the first line however many lines follow.
        make.top().equalToSuperview().offset(8);
    });
    gameIntroductionsLabel->setText(model.godCategoryIntroductionsText);
    gameIntroductionsLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(kAptitudeValueLeft);
        make.right().equalToSuperview().offset(-8);
        make.top().equalToSuperview().offset(8);
    });
}

// The game name.

GodAptitudeDetailGameNameCell::GodAptitudeDetailGameNameCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : GodAptitudeDetailRowCell(style, std::move(reuseIdentifier)),
      staticLabel(ui::Label::make(KvrNestUtility::getFontForDeviceSize())),
      gameServerLabel(ui::Label::make(KvrNestUtility::getFontForDeviceSize())),
      gameIconImageView(std::make_shared<ui::ImageView>())
{
    gameServerLabel->setTextAlignment(ui::TextAlignment::Right);
    contentView()->addSubview(staticLabel);
    contentView()->addSubview(gameServerLabel);
    contentView()->addSubview(gameIconImageView);
}

void GodAptitudeDetailGameNameCell::configWithGodCategoryViewModel(const GodCategoryViewModel& model)
{
    staticLabel->setText(model.godCategoryGameNameStaticText);
    // Measured with the label's own font, which depends on the device; a width taken with another
    // font could cut the title or leave a gap.
    const double staticWidth = KvrNestUtility::widthForString(model.godCategoryGameNameStaticText, staticLabel->font());
    staticLabel->remakeConstraints([staticWidth](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(kAptitudeRowMargin);
        make.top().equalToSuperview().offset(kAptitudeRowMargin);
        // The title's width is fixed to its text, so a long game name cannot squeeze it.
        make.width().equalTo(staticWidth);
    });
    gameServerLabel->setText(model.godCategoryGameNameText);
    gameServerLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-kAptitudeRowMargin);
        make.top().equalToSuperview().offset(kAptitudeRowMargin);
    });
    // A missing icon becomes an empty address and the load is still requested, so a reused row
    // also goes through the loader when the new category has no icon.
    loadAptitudePicture(*gameIconImageView, model.godCategoryGameIcon.value_or(""));
    gameIconImageView->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.size().equalTo(kAptitudeGameIconSize);
        // The icon hangs on the left edge of the name, which is tied to the right margin, so a
        // longer name moves the icon further left.
        make.right().equalTo(gameServerLabel, ui::LayoutAttribute::Left).offset(-kAptitudeRowMargin);
        make.centerY().equalTo(gameServerLabel, ui::LayoutAttribute::CenterY);
    });
}

// The game level.

GodAptitudeDetailGameLevelCell::GodAptitudeDetailGameLevelCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : GodAptitudeDetailRowCell(style, std::move(reuseIdentifier)),
      staticLabel(ui::Label::make(ui::Font::systemFont(14))),
      gameGradeLabel(ui::Label::make(ui::Font::systemFont(14))),
      gameGradeImageView(std::make_shared<ui::ImageView>())
{
    contentView()->addSubview(staticLabel);
    contentView()->addSubview(gameGradeLabel);
    contentView()->addSubview(gameGradeImageView);
}

void GodAptitudeDetailGameLevelCell::configWithGodCategoryViewModel(const GodCategoryViewModel& model)
{
    staticLabel->setText(model.godCategoryGameGradeStaticText);
    staticLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(kAptitudeRowMargin);
        make.top().equalToSuperview().offset(kAptitudeRowMargin);
    });
    gameGradeLabel->setText(model.godCategoryGameGradeText);
    gameGradeLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-kAptitudeRowMargin);
        make.top().equalToSuperview().offset(kAptitudeRowMargin);
    });
    // Folds a missing address and an empty one into a single case, so the checks below need only
    // empty().
    const auto gradeImage = model.godCategoryGameGradeImageURL.value_or("");
    // Exactly one of the two is visible: the grade's picture if there is an address, otherwise its
    // text. Both flags are set at every configure, since the row may have shown the other kind
    // before.
    gameGradeLabel->setHidden(!gradeImage.empty());
    gameGradeImageView->setHidden(gradeImage.empty());
    // Without an address nothing is loaded; whatever the view still holds from an earlier category
    // stays hidden.
    if (!gradeImage.empty())
        loadAptitudePicture(*gameGradeImageView, gradeImage);
    // Constraints are laid down even for a hidden picture, so its position does not depend on
    // which kind of grade came first.
    gameGradeImageView->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.size().equalTo(kAptitudeGradeImageSize);
        make.right().equalToSuperview().offset(-kAptitudeRowMargin);
        make.centerY().equalTo(staticLabel, ui::LayoutAttribute::CenterY);
    });
}

// The pictures.

GodAptitudeDetailImagesCell::PictureMetrics GodAptitudeDetailImagesCell::pictureMetrics(ui::DeviceSizeClass sizeClass)
{
    // Margin first, then side. Screens of other classes use the smallest pair.
    switch (sizeClass) {
    case ui::DeviceSizeClass::Inch4_7: return {11, 80};
    case ui::DeviceSizeClass::Inch5_5: return {14, 86};
    default: return {8, 70};
    }
}

GodAptitudeDetailImagesCell::GodAptitudeDetailImagesCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : GodAptitudeDetailRowCell(style, std::move(reuseIdentifier))
{
    // The picture views are made once and reused, unlike the position icons; configuring only
    // moves, hides and loads them.
    for (size_t index = 0; index < kPictureCount; ++index) {
        auto picture = std::make_shared<ui::ImageView>();
        picture->setCornerRadius(5);
        picture->setClipsToBounds(true);
        // The tag carries the index to the tap handler, which subtracts kFirstPictureTag again.
        picture->setTag(kFirstPictureTag + static_cast<long>(index));
        picture->setUserInteractionEnabled(true);
        // Hidden until a configure has an address for it.
        picture->setHidden(true);
        // The cell owns its pictures and their recognisers.
        picture->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& tap) {
            // The block is checked at the tap, so it can be set after construction, and a tap
            // without one does nothing.
            if (imageViewTapActionBlock && tap.view())
                imageViewTapActionBlock(static_cast<size_t>(tap.view()->tag() - kFirstPictureTag));
        }));
        contentView()->addSubview(picture);
        // The move comes last because it empties picture, which addSubview still needs.
        imageViewArray_[index] = std::move(picture);
    }
}

void GodAptitudeDetailImagesCell::configWithGodCategoryViewModel(const GodCategoryViewModel& model)
{
    configWithImageURLs(model.godCategoryImageURLs);
}

void GodAptitudeDetailImagesCell::configWithSelectGodDetailViewModel(const SelectGodDetailViewModel& model)
{
    // Both view models end in the same method, so the pictures are laid out alike on either
    // screen.
    configWithImageURLs(model.godCategoryImageURLs);
}

void GodAptitudeDetailImagesCell::configWithImageURLs(const std::vector<std::string>& urls)
{
    const auto metrics = pictureMetrics(ui::Screen::main().sizeClass());
    for (size_t index = 0; index < kPictureCount; ++index) {
        const auto& picture = imageViewArray_[index];
        // A margin stands before each picture: with margin 11 and side 80 the left edges are 11,
        // 102 and 193.
        const double left = metrics.margin + static_cast<double>(index) * (metrics.side + metrics.margin);
        picture->setFrame({left, metrics.margin, metrics.side, metrics.side});
        // Views beyond the last address are hidden, which clears away surplus pictures of a reused
        // row. Addresses beyond kPictureCount are not shown.
        picture->setHidden(index >= urls.size());
        if (index < urls.size())
            loadAptitudePicture(*picture, urls[index]);
    }
}

} // namespace kvr
