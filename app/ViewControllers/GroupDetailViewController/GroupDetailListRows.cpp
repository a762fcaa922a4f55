/*
 * Builds four independent table rows on a shared set of small helpers for making labels, placing
 * them at their measured size and turning taps into indexes. Each row creates its views in its
 * constructor and copies texts and pictures from the view model when configured. The rows holding
 * text then force a layout at once, while the picture squares get their frames at construction and
 * need none later. Tapped pictures are identified by tag: a row numbers its views from a first
 * tag, and the shared report helper subtracts it again before calling the row's block.
 */
#include "ViewControllers/GroupDetailViewController/GroupDetailListRows.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImageView/UIImageView+ProgressiveBlur.h"
#include "Views/GroupTagChip/GroupTagChip.h"

#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kGroupListCaptionLeft = 14;
constexpr double kGroupListValueLeft = 75;
constexpr double kGroupListFontSize = 15;
constexpr double kGroupStripTop = 8;
constexpr double kGroupStripRight = 8;
constexpr double kGroupStripAvatarSide = 40;
// Avatar side plus an 8-point gap; it has to change together with the side.
constexpr double kGroupStripAvatarStep = 48;
constexpr char kGroupListPlaceholder[] = "touxiang_moren.png";

double groupListScreenWidth() { return ui::Screen::main().bounds().width(); }

ui::LabelPtr groupListLabel(double fontSize, ui::Color color, const std::string& text = {})
{
    auto label = ui::Label::make(ui::Font::systemFont(fontSize), color);
    label->setText(text);
    return label;
}

/// A grey caption of the string table's text for `key`.
ui::LabelPtr groupListCaption(const char* key) { return groupListLabel(kGroupListFontSize, ui::Color::white(0.608), localizedString(key)); }

/// `label` at its own size, its left edge at `left` and its top at `top`.
void groupListPlace(ui::Label& label, double left, double top)
{
    // Measured at the time of the call, so the label must already hold its final text and font.
    const auto size = label.sizeThatFits({0, 0});
    label.setFrame({left, top, size.width, size.height});
}

/// `label` at its own size, its left edge at `left`, centred on `middle`.
void groupListCentre(ui::Label& label, double left, double middle)
{
    // A label 18 points high centred on 28 gets its top at 19.
    groupListPlace(label, left, middle - label.sizeThatFits({0, 0}).height / 2);
}

/// A rounded picture view that reports taps on it to `tapped`.
ui::ImageViewPtr groupListTappableImageView(std::function<void(const ui::View&)> tapped)
{
    auto view = std::make_shared<ui::ImageView>();
    view->setCornerRadius(5);
    view->setClipsToBounds(true);
    view->setUserInteractionEnabled(true);
    // The view is taken from the recognizer and not captured, so the handler can read the tag of
    // whichever view was hit. A recognizer without a view reports nothing.
    view->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([tapped = std::move(tapped)](ui::GestureRecognizer& tap) {
        if (tap.view())
            tapped(*tap.view());
    }));
    return view;
}

/// The block's index for a tapped picture view: its tag less `firstTag`; nothing for another view.
void groupListReportTap(const ui::View& tapped, long firstTag, const std::function<void(long)>& block)
{
    // The cast gives null for any view that is not a picture view, and an empty block must not be
    // called. A view tagged 9529 with a first tag of 9527 reports 2.
    if (block && dynamic_cast<const ui::ImageView*>(&tapped))
        block(tapped.tag() - firstTag);
}

/// The squares' gap and side by the screen's size class; four squares and five gaps fill the
/// width of the 3.5- to 5.5-inch phones.
ui::Size groupSquaresGapAndSide()
{
    // The pairs add up to whole screen widths: 4 × 80 + 5 × 11 = 375, 4 × 91 + 5 × 10 = 414, and 4
    // × 70 + 5 × 8 = 320 for the default. Changing one number of a pair without the other breaks
    // that fit.
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch4_7: return {11, 80};
    case ui::DeviceSizeClass::Inch5_5: return {10, 91};
    default: return {8, 70};
    }
}

} // namespace

// Member strip -----------------------------------------------------------------------------------

GroupDetailMembersCell::GroupDetailMembersCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default),
      membersStaticLabel_(groupListCaption("Members")),
      membersCountInfoLabel_(groupListLabel(kGroupListFontSize, ui::Color::white(0.608), "(100)")),
      scrollView_(std::make_shared<ui::ScrollView>())
{
    contentView()->addSubview(membersStaticLabel_);
    contentView()->addSubview(membersCountInfoLabel_);
    contentView()->addSubview(scrollView_);
}

void GroupDetailMembersCell::configWithGroupDetailViewModel(const GroupDetailViewModel& viewModel)
{
    // The strip is rebuilt on each configuration, so the old avatars must go first or they would
    // pile up under the new ones. This empties the scroll view completely; a view of another kind
    // added to it would be lost too.
    while (!scrollView_->subviews().empty())
        scrollView_->subviews().back()->removeFromSuperview();
    const auto& urls = viewModel.membersAvatarURLs();
    for (size_t index = 0; index < urls.size(); ++index) {
        auto avatar = groupListTappableImageView([this](const ui::View& tapped) { avatarImageViewTapAction(tapped); });
        // Positions are relative to the scroll view, so avatar 3 starts at 48 × 3 = 144.
        avatar->setFrame({kGroupStripAvatarStep * static_cast<double>(index), 0, kGroupStripAvatarSide, kGroupStripAvatarSide});
        // The tap helper recovers the index from this tag, so it must count up from
        // kFirstAvatarTag in the order of the URLs.
        avatar->setTag(kFirstAvatarTag + static_cast<long>(index));
        progressiveblur::setImageWithURL(*avatar, urls[index], ui::Image::named(kGroupListPlaceholder));
        scrollView_->addSubview(avatar);
    }
    // Five avatars make the content 48 × 5 + 8 = 248 wide. The last one ends at 232, so 16 points
    // stay free after it.
    scrollView_->setContentSize({kGroupStripAvatarStep * static_cast<double>(urls.size()) + 8, kGroupStripAvatarSide});
    membersCountInfoLabel_->setText(viewModel.groupMemberCountInfoText());
    // The count was just replaced and has a new width, so the layout is marked as outdated before
    // it is forced. The frames are then right when this method returns.
    setNeedsLayout();
    layoutIfNeeded();
}

void GroupDetailMembersCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto row = contentView()->bounds();
    // The caption follows the row's middle while the strip hangs at a fixed top, so they line up
    // only in a row 56 points high, where both middles are at 28.
    groupListCentre(*membersStaticLabel_, kGroupListCaptionLeft, row.height() / 2);
    scrollView_->setFrame({kGroupListValueLeft, kGroupStripTop, std::max(0.0, row.width() - kGroupListValueLeft - kGroupStripRight),
                           kGroupStripAvatarSide});
    // Must come last, because it reads the frames just given to the caption and the strip.
    groupListCentre(*membersCountInfoLabel_, membersStaticLabel_->frame().maxX(), scrollView_->frame().midY());
}

void GroupDetailMembersCell::avatarImageViewTapAction(const ui::View& tapped)
{
    groupListReportTap(tapped, kFirstAvatarTag, avatarImageViewTapActionBlock);
}

// Address ----------------------------------------------------------------------------------------

GroupDetailPositionCell::GroupDetailPositionCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default),
      positionInfoStaticLabel_(groupListCaption("Address")),
      positionInfoLabel_(groupListLabel(kGroupListFontSize, ui::Color::blackColor()))
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    // Zero means no limit on lines, so a long address wraps. The wrapping width set next is fixed
    // at construction and read back by layoutSubviews; on a 375-point screen it is 242.5, which
    // ends the text at 317.5.
    positionInfoLabel_->setNumberOfLines(0);
    // The screen less the value's left edge and the room of an accessory arrow.
    positionInfoLabel_->setPreferredMaxLayoutWidth(groupListScreenWidth() - 132.5);
    contentView()->addSubview(positionInfoStaticLabel_);
    contentView()->addSubview(positionInfoLabel_);
}

void GroupDetailPositionCell::configWithGroupDetailViewModel(const GroupDetailViewModel& viewModel)
{
    positionInfoLabel_->setText(viewModel.groupPositionInfoText());
    setNeedsLayout();
    layoutIfNeeded();
}

void GroupDetailPositionCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto row = contentView()->bounds();
    groupListCentre(*positionInfoStaticLabel_, kGroupListCaptionLeft, row.height() / 2);
    // The text wraps at its own width, which leaves room for an accessory arrow.
    const double width = positionInfoLabel_->preferredMaxLayoutWidth();
    // The height is measured with the label's own text, width and font, so the frame matches the
    // wrapped text. The top stays at 15 however tall the row is, unlike the centred caption.
    positionInfoLabel_->setFrame({kGroupListValueLeft, 15, width,
                                  KvrNestUtility::sizeForString(positionInfoLabel_->text(), width, positionInfoLabel_->font()).height});
}

// Four squares -----------------------------------------------------------------------------------

GroupDetailPhotosCell::GroupDetailPhotosCell() : ui::TableViewCell(ui::TableViewCellStyle::Default)
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    // The helper returns a size used as a plain pair: its width is the gap and its height the side
    // of a square.
    const auto [gap, side] = groupSquaresGapAndSide();
    gapValue_ = gap;
    imageHeight_ = side;
    for (size_t index = 0; index < kSquares; ++index) {
        auto square = groupListTappableImageView([this](const ui::View& tapped) { imageViewTapAction(tapped); });
        // With a gap of 8 and a side of 70 the squares start at 8, 86, 164 and 242, and the last
        // ends at 312. Only the screen's size class matters here, so the class needs no
        // layoutSubviews.
        square->setFrame({gap + static_cast<double>(index) * (side + gap), gap, side, side});
        square->setTag(kFirstSquareTag + static_cast<long>(index));
        contentView()->addSubview(square);
        squares_[index] = std::move(square);
    }
}

void GroupDetailPhotosCell::configWithGroupDetailViewModel(const GroupDetailViewModel& viewModel)
{
    const auto placeholder = ui::Image::named(kGroupListPlaceholder);
    progressiveblur::setImageWithURL(*squares_[0], viewModel.groupAvatarImageURL(), placeholder);
    const auto& photos = viewModel.photoURLsArray();
    // Photos 0 to 2 go into squares 1 to 3, since square 0 holds the avatar. Further photos are
    // ignored, and squares without a photo are cleared so that a reused row does not keep an
    // earlier group's picture.
    for (size_t photo = 0; photo + 1 < kSquares; ++photo) {
        if (photo < photos.size())
            progressiveblur::setImageWithURL(*squares_[photo + 1], photos[photo], placeholder);
        else
            squares_[photo + 1]->setImage(nullptr);
    }
}

// Index 0 stands for the avatar and index n for photo n - 1. A square without a photo stays
// tappable, so the block's owner must compare the index with the number of photos.
void GroupDetailPhotosCell::imageViewTapAction(const ui::View& tapped) { groupListReportTap(tapped, kFirstSquareTag, imageViewTapActionBlock); }

// Tag and description ----------------------------------------------------------------------------

GroupDetailInfoCell::GroupDetailInfoCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default),
      tagNameLabel_(makeGroupTagChip(12)),
      tagStaticLabel_(groupListCaption("Tag")),
      groupDescriptionLabel_(std::make_shared<ui::Label>()),
      groupDescriptionStaticLabel_(groupListCaption("Description")),
      lineView_(std::make_shared<ui::View>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    lineView_->setBackgroundColor(ui::Color::white(0.898));
    groupDescriptionLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    groupDescriptionLabel_->setNumberOfLines(0);
    // The text starts at 75, so taking 108 off the screen's width leaves 33 points to its right.
    groupDescriptionLabel_->setPreferredMaxLayoutWidth(groupListScreenWidth() - 108);
    // The element type is spelled out because the list mixes labels with a plain view; each
    // pointer converts to the common base.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{tagStaticLabel_, tagNameLabel_, lineView_,
                                                                              groupDescriptionStaticLabel_, groupDescriptionLabel_})
        contentView()->addSubview(view);
}

void GroupDetailInfoCell::configWithGroupDetailViewModel(const GroupDetailViewModel& viewModel)
{
    tagNameLabel_->setText(viewModel.groupTagText());
    // Kept in the row because layoutSubviews has no view model to ask.
    tagSize_ = viewModel.tagSize();
    groupDescriptionLabel_->setText(viewModel.groupDescriptionText());
    setNeedsLayout();
    layoutIfNeeded();
}

void GroupDetailInfoCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    // The tag caption is placed before the chip, whose top comes from the caption's middle. A
    // caption 18 points high at 13 has its middle at 22, so a chip 16 points high starts at 14.
    groupListPlace(*tagStaticLabel_, kGroupListCaptionLeft, 13);
    tagNameLabel_->setFrame({kGroupListValueLeft, tagStaticLabel_->frame().midY() - tagSize_.height / 2, tagSize_.width, tagSize_.height});
    lineView_->setFrame({0, 44, width, 0.5});
    // The description begins 13 points below the line at 44, the same distance the tag caption
    // keeps from the top.
    groupListPlace(*groupDescriptionStaticLabel_, kGroupListCaptionLeft, 57);
    const double wrap = groupDescriptionLabel_->preferredMaxLayoutWidth();
    groupDescriptionLabel_->setFrame({kGroupListValueLeft, 57, wrap,
                                      KvrNestUtility::sizeForString(groupDescriptionLabel_->text(), wrap, groupDescriptionLabel_->font()).height});
}

} // namespace kvr
