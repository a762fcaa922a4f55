/*
 * Shows a profile's details as a column of captioned rows with the user's groups beneath. The
 * constructor builds the six rows and the link once. configWithUserProfileViewModel then fills
 * them, works out each row's vertical centre, rebuilds the group views and forces a layout.
 * layoutSubviews only reads what that call left behind: the stored centres, the hidden flags, the
 * group count and the view tags. A change to the model therefore shows only after another
 * configuration. Taps are handed to the two public blocks, and the card itself never unfolds its
 * groups.
 */
#include "ViewControllers/UserProfileDetailViewController/UserProfileExtraInfoView.h"

#include "KvrNestUtility.h"
#include "Vender/Category/UIKit/UIView/UIView+Frame.h"
#include "Navigation/KvrNavigationController.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

#include "ui/GestureRecognizer.h"
#include "ui/LayerShadow.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kExtraTitleLeft = 14;
// Applies only to a city row that is shown. Without a city the first visible row sits at 0 + 40 =
// 40, not at 28.
constexpr double kExtraFirstTitleCentre = 28;
constexpr double kExtraRowSpacing = 40;
// This and kExtraValueGap both count from the caption's right edge. The dot covers 21 to 26 points
// past it and the value starts at 44, which leaves 18 points between them.
constexpr double kExtraDotGap = 21;
constexpr double kExtraDotSide = 5;
constexpr double kExtraValueGap = 44;
constexpr double kExtraValueRightInset = 5;
constexpr double kExtraJobIconSide = 20;
constexpr double kExtraJobValueGap = 7;
// Distance from the last visible row's centre to the group title's centre. The first group's
// picture and name share that centre.
constexpr double kExtraGroupSectionGap = 49;
constexpr double kExtraGroupCountGap = 29;
constexpr double kExtraGroupPictureLeft = 80;
constexpr double kExtraGroupPictureSide = 34;
constexpr double kExtraGroupSpacing = 42;
constexpr double kExtraGroupNameGap = 13;
constexpr double kExtraGroupNameRightInset = 8;
constexpr std::size_t kExtraFoldedGroups = 3;
// One below kGroupPictureTag. Configuration removes every subview with a higher tag, so a
// permanent subview tagged above this would vanish on the next refresh.
constexpr long kExtraFirstGroupViewTag = 9999;
// The card lifts off the page on a faint black shadow, barely offset, blurred 5 points.
constexpr double kExtraCardShadowAlpha = 0.15;
constexpr double kExtraCardShadowOffset = 0.2;
constexpr double kExtraCardShadowBlur = 5;

ui::LabelPtr extraInfoLabel(double size, std::optional<ui::Color> colour = std::nullopt)
{
    auto label = std::make_shared<ui::Label>();
    label->setFont(ui::Font::systemFont(size));
    if (colour)
        label->setTextColor(*colour);
    return label;
}

std::shared_ptr<ui::View> extraInfoDot()
{
    auto dot = std::make_shared<ui::View>();
    dot->setBackgroundColor(zv::toColor("898989"));
    // Half the side turns the square into a circle.
    dot->setCornerRadius(kExtraDotSide / 2);
    dot->setClipsToBounds(true);
    return dot;
}

// The size must stay equal to the captions' 14-point font, because layout uses this width to place
// the dot and the value after the caption.
double textWidth14(const std::string& text)
{
    return KvrNestUtility::sizeForString(text, ui::Screen::main().bounds().width(), 14).width;
}


// x is the left edge; only the vertical position is centred. With x 80, centre 117 and side 34 the
// square starts at y 100 and ends at 134.
ui::Rect squareOnCentre(double x, double centreY, double side) { return {x, centreY - side / 2, side, side}; }

} // namespace

UserProfileExtraInfoView::UserProfileExtraInfoView(ui::Rect frame)
    : ui::View(frame), jobImageView_(std::make_shared<ui::ImageView>()), showAllGroupsLabel_(extraInfoLabel(11, themeColor()))
{
    setBackgroundColor(ui::Color::whiteColor());
    setCornerRadius(5);
    ui::setLayerShadow(*this, ui::paint::Shadow{ui::Color::white(0, kExtraCardShadowAlpha), {kExtraCardShadowOffset, kExtraCardShadowOffset},
                                                kExtraCardShadowBlur});
    const double screenWidth = ui::Screen::main().bounds().width();
    // Captions, values and dots are created once and reused by each configuration; only the group
    // views are recreated. The group row's value is the large, pale count.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        auto& row = rows_[i];
        row.staticLabel = extraInfoLabel(14, ui::Color::white(0.608));
        row.label = i == GroupRow ? extraInfoLabel(26, ui::Color::white(0.898)) : extraInfoLabel(14);
        row.pointView = extraInfoDot();
        for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{row.staticLabel, row.label, row.pointView})
            addSubview(view);
    }
    rows_[School].label->setNumberOfLines(2);
    // The card may be built with an empty frame, so the wrapping width is derived from the screen
    // and the measured caption instead of the card's bounds.
    rows_[School].label->setPreferredMaxLayoutWidth(screenWidth - 10 - textWidth14("学校") - kExtraValueGap - 5 - 10);
    rows_[Sign].label->setNumberOfLines(2);
    rows_[Sign].label->setPreferredMaxLayoutWidth(screenWidth - 14 - textWidth14("签名") - kExtraValueGap - 5 - 10);
    jobImageView_->setCornerRadius(3);
    jobImageView_->setClipsToBounds(true);
    addSubview(jobImageView_);
    ui::AttributedString link;
    ui::TextRun run("查看全部");
    run.underline = true;
    link.append(run);
    showAllGroupsLabel_->setAttributedText(link);
    showAllGroupsLabel_->setTextAlignment(ui::TextAlignment::Center);
    showAllGroupsLabel_->setBackgroundColor(ui::Color::clearColor());
    showAllGroupsLabel_->setUserInteractionEnabled(true);
    showAllGroupsLabel_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { showAllGroupsLabelTapAction(); }));
    // The link stays hidden until a configuration finds groups to fold.
    showAllGroupsLabel_->setHidden(true);
    addSubview(showAllGroupsLabel_);
}

void UserProfileExtraInfoView::configWithUserProfileViewModel(const UserProfileViewModel& model, bool isShowAllGroup)
{
    // The order must match RowIndex, since entry i fills row i. The pointers refer into the model
    // and are used only during this call. The null value marks the group row, which shows a count
    // instead of a text.
    const std::array<std::pair<const std::string*, const std::string*>, 6> texts{{
        {&model.cityStaticText, &model.cityText},
        {&model.jobStaticText, &model.jobText},
        {&model.schoolStaticText, &model.schoolText},
        {&model.hobbyStaticText, &model.hobbyText},
        {&model.signStaticText, &model.signText},
        {&model.groupStaticText, nullptr},
    }};
    const auto groups = model.groupInUserDetailList.size();
    // Centre of the last visible row so far. An empty row takes no space. With city and school but
    // no job, city is at 28, job keeps 28, school comes to 68 and, if nothing follows, the group
    // title to 117.
    double previousCentre = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        auto& row = rows_[i];
        const auto& [caption, value] = texts[i];
        row.staticLabel->setText(*caption);
        row.label->setText(value ? *value : std::to_string(groups));
        const bool shown = value ? !value->empty() : groups > 0;
        for (const auto& view : {row.staticLabel, row.label})
            view->setHidden(!shown);
        row.pointView->setHidden(!shown);
        // Gets its centre even when there are no groups, and leaves previousCentre alone because
        // it is the last row.
        if (i == GroupRow) {
            row.titleCentre = previousCentre + kExtraGroupSectionGap;
        } else if (shown) {
            row.titleCentre = i == City ? kExtraFirstTitleCentre : previousCentre + kExtraRowSpacing;
            previousCentre = row.titleCentre;
        } else {
            row.titleCentre = previousCentre;
        }
    }
    jobImageView_->setHidden(model.jobText.empty());
    ui::WebImage::shared().setImage(*jobImageView_, model.jobIconURL, colorimage::generateImageWithColor(ui::Color::white(0.973)),
                                    nullptr, {.progressive = true, .fadeIn = true});

    // Works on a copy of the list, because removing a view changes the card's own list during the
    // loop.
    auto subviewsNow = subviews();
    for (const auto& view : subviewsNow)
        if (view->tag() > kExtraFirstGroupViewTag)
            view->removeFromSuperview();
    hiddenShowAllGroupsLabel_ = isShowAllGroup;
    // Null entries count here and in the number shown. They get no views, so layout leaves their
    // 42-point slot blank.
    groupCount_ = groups;
    for (std::size_t i = 0; i < groups; ++i)
        if (model.groupInUserDetailList[i])
            addGroup(i, *model.groupInUserDetailList[i]);
    // Three groups are all shown. With five, indices 3 and 4 are hidden, which are tags 10003,
    // 10004, 20003 and 20004. The views exist either way, so unfolding is a matter of configuring
    // again with isShowAllGroup set.
    const bool folded = groups > kExtraFoldedGroups && !isShowAllGroup;
    for (std::size_t i = kExtraFoldedGroups; i < groups; ++i)
        for (const long base : {kGroupPictureTag, kGroupNameTag})
            if (const auto view = viewWithTag(base + static_cast<long>(i)))
                view->setHidden(folded);
    showAllGroupsLabel_->setHidden(!folded);
    // The group views were added after the link and would otherwise lie above it where they
    // overlap.
    bringSubviewToFront(showAllGroupsLabel_.get());
    // The new centres have no effect until layoutSubviews runs, so the pass is requested and
    // carried out at once.
    setNeedsLayout();
    layoutIfNeeded();
}

// The index goes into both tags, which is how folding and layout find the views again. Picture
// tags would run into name tags from index 10000 on.
void UserProfileExtraInfoView::addGroup(std::size_t index, const GroupInUserDetailViewModel& group)
{
    auto picture = std::make_shared<ui::ImageView>();
    picture->setTag(kGroupPictureTag + static_cast<long>(index));
    picture->setCornerRadius(kExtraGroupPictureSide / 2);
    picture->setClipsToBounds(true);
    ui::WebImage::shared().setImage(*picture, group.groupAvatarURL, ui::Image::named("touxiang_moren.png"), nullptr,
                                    {.progressive = true, .fadeIn = true});
    auto name = extraInfoLabel(14);
    name->setTag(kGroupNameTag + static_cast<long>(index));
    name->setText(group.groupNameText);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{picture, name}) {
        view->setUserInteractionEnabled(true);
        // The view owns its recognizer and the recognizer owns this closure, so a strong pointer
        // here would form a cycle and keep removed group views alive.
        std::weak_ptr<ui::View> weakView = view;
        view->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this, weakView](ui::GestureRecognizer&) {
            if (const auto tapped = weakView.lock())
                groupTapAction(tapped);
        }));
        addSubview(view);
    }
}

// Only the link disappears here. The folded groups stay hidden until the card is configured again
// with isShowAllGroup true, which is left to the block's owner.
void UserProfileExtraInfoView::showAllGroupsLabelTapAction()
{
    showAllGroupsLabel_->setHidden(true);
    if (showAllGroupsBlock)
        showAllGroupsBlock();
}

// Picture and name both arrive here. The receiver can get the index by subtracting the matching
// tag base: 10002 and 20002 both mean group 2.
void UserProfileExtraInfoView::groupTapAction(const std::shared_ptr<ui::View>& tapped)
{
    if (groupDetailTapBlock)
        groupDetailTapBlock(tapped);
}

void UserProfileExtraInfoView::layoutSubviews()
{
    ui::View::layoutSubviews();
    const double cardWidth = bounds().width();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto& row = rows_[i];
        // The caption's hidden flag stands for the whole row. Its views shrink to nothing at the
        // stored centre, so no frame from an earlier model remains.
        if (row.staticLabel->isHidden()) {
            row.staticLabel->setFrame({kExtraTitleLeft, row.titleCentre, 0, 0});
            row.label->setFrame({kExtraTitleLeft, row.titleCentre, 0, 0});
            row.pointView->setFrame({kExtraTitleLeft, row.titleCentre, 0, 0});
            continue;
        }
        frame::placeOnCentreY(*row.staticLabel, kExtraTitleLeft, row.titleCentre, textWidth14(row.staticLabel->text()));
        const double titleRight = row.staticLabel->frame().maxX();
        row.pointView->setFrame(squareOnCentre(titleRight + kExtraDotGap, row.titleCentre, kExtraDotSide));
        const double valueLeft = titleRight + kExtraValueGap;
        // With a 300-point card and a 28-point caption, the caption ends at 42, the value starts
        // at 86 and 300 - 5 - 86 = 209 points remain for it.
        const double boundedWidth = cardWidth - kExtraValueRightInset - valueLeft;
        switch (i) {
        case City:
        case School: frame::placeOnCentreY(*row.label, valueLeft, row.titleCentre, boundedWidth); break;
        case Job:
            jobImageView_->setFrame(squareOnCentre(valueLeft, row.titleCentre, kExtraJobIconSide));
            frame::placeOnCentreY(*row.label, valueLeft + kExtraJobIconSide + kExtraJobValueGap, row.titleCentre);
            break;
        case Hobby: frame::placeOnCentreY(*row.label, valueLeft, row.titleCentre); break;
        case Sign: {
            // Kept at zero or more, since a long caption on a narrow card would make the width
            // negative. The text shares the caption's top edge, so a second line grows downwards
            // instead of shifting the first.
            const double width = std::max(0.0, boundedWidth);
            row.label->setFrame({valueLeft, row.staticLabel->frame().y(), width, row.label->sizeThatFits({width, 0}).height});
            break;
        }
        default: {
            // The group count stands under the group title.
            const double countWidth = row.label->sizeThatFits({0, 0}).width;
            frame::placeOnCentreY(*row.label, row.staticLabel->frame().midX() - countWidth / 2, row.titleCentre + kExtraGroupCountGap, countWidth);
        }
        }
    }
    // The icon is not part of DetailRow, so the loop above does not collapse it.
    if (rows_[Job].staticLabel->isHidden())
        jobImageView_->setFrame({kExtraTitleLeft, rows_[Job].titleCentre, 0, 0});
    const double groupCentre = rows_[GroupRow].titleCentre;
    for (std::size_t i = 0; i < groupCount_; ++i) {
        // Groups step down from the title's centre: with the title at 117 they stand at 117, 159
        // and 201.
        const double centre = groupCentre + kExtraGroupSpacing * static_cast<double>(i);
        const auto picture = viewWithTag(kGroupPictureTag + static_cast<long>(i));
        const auto name = viewWithTag(kGroupNameTag + static_cast<long>(i));
        if (!picture || !name)
            continue;
        picture->setFrame(squareOnCentre(kExtraGroupPictureLeft, centre, kExtraGroupPictureSide));
        const double nameLeft = kExtraGroupPictureLeft + kExtraGroupPictureSide + kExtraGroupNameGap;
        frame::placeOnCentreY(*name, nameLeft, centre, cardWidth - kExtraGroupNameRightInset - nameLeft);
    }
    // The link is pinned to the card's bottom edge, not to the last group, so its place depends on
    // the height given to the card. The extra 10 points enlarge the area that takes the tap.
    const double linkHeight = KvrNestUtility::sizeForString("查看全部", ui::Screen::main().bounds().width(), 11).height + 10;
    showAllGroupsLabel_->setFrame({0, bounds().height() - linkHeight, cardWidth, linkHeight});
}

} // namespace kvr
