/*
 * Shows a group of gods in one row, a large picture above two squares, each with its name, age,
 * rating, order count, icons and rank. The constructor works out the picture sizes from the screen
 * and builds the views of each position once. Filling the row shows everything again, hides the
 * positions that have no model, removes the "..." labels of the last filling, then sets each
 * position's data and measures its texts anew. A tap on a picture goes out through
 * godBigCellSelected with the position's index.
 */
#include "Views/GodBigTableViewCell/GodBigTableViewCell.h"

#include "KvrNestUtility.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

#include "ui/GestureRecognizer.h"
#include "ui/Painter.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

#include <fmt/format.h>

#include <cmath>

namespace kvr {
namespace {

// Used for the gap beside and between the pictures as well as for the inset of icons and texts
// within one. The 27 and 18 in the size formulas below are three and two of these margins.
constexpr double kGodBigMargin = 9;
constexpr double kGodBigTop = 7;
constexpr double kGodBigIconSide = 15;
constexpr double kGodBigIconGap = 2;
constexpr ui::Size kGodBigAgeSize{45, 15};
constexpr double kGodBigEdgeDepth = 10;
constexpr const char* kGodBigMoreIconsText = "...";

/// The shading over a picture: clear down to `shadeFrom` of its height, then darker towards black
/// at 45 % at the bottom edge, and a faint 10-point shade along each inner edge.
class GodBigShadeView : public ui::View {
public:
    GodBigShadeView(ui::Rect frame, double shadeFrom) : ui::View(frame), shadeFrom_(shadeFrom)
    {
        // The shade lies over the picture that takes the taps, so it must let touches through.
        setUserInteractionEnabled(false);
        setBackgroundColor(ui::Color::clearColor());
    }

    void draw(cairo_t* cairo, ui::Rect) const override
    {
        const auto size = bounds().size;
        // Paints one edge strip, from 5 % black at `from` to clear at `to`. A cairo clip can only
        // shrink, so each strip saves and restores the state; otherwise the next one would be cut
        // to this one's area.
        const auto edge = [cairo](ui::Rect strip, ui::Point from, ui::Point to) {
            cairo_save(cairo);
            cairo_rectangle(cairo, strip.x(), strip.y(), strip.width(), strip.height());
            cairo_clip(cairo);
            ui::paint::linearGradient(cairo, from, to, ui::Color::white(0, 0.05), ui::Color::white(0, 0));
            cairo_restore(cairo);
        };
        cairo_save(cairo);
        cairo_rectangle(cairo, 0, 0, size.width, size.height);
        cairo_clip(cairo);
        // With `shadeFrom` 0.7 a picture 300 high stays clear down to 210 and darkens from there
        // to the bottom.
        ui::paint::linearGradient(cairo, {0, 0}, {0, size.height},
                                  {{shadeFrom_, ui::Color::clearColor()}, {1, ui::Color::white(0, 0.45)}}, ui::paint::GradientExtent::BeforeStart);
        cairo_restore(cairo);
        const double d = kGodBigEdgeDepth;
        edge({0, 0, d, size.height}, {0, 0}, {d, 0});
        edge({0, 0, size.width, d}, {0, 0}, {0, d});
        // The right and bottom strips run backwards, from the outer edge inwards, so that their
        // dark end lies on the edge as well.
        edge({size.width - d, 0, d, size.height}, {size.width, 0}, {size.width - d, 0});
        edge({0, size.height - d, size.width, d}, {0, size.height}, {0, size.height - d});
    }

private:
    double shadeFrom_;
};

} // namespace

GodBigTableViewCell::GodBigTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier))
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    const auto screen = ui::Screen::main().bounds().size;
    screenWidth_ = screen.width;
    // Two squares and three margins fill the width, cut to whole points: a width of 375 gives 174.
    // On 414 the half is 193.5, cut to 193, and the spare point widens the gap between the squares
    // to 10.
    rowTwoAvatarWidth_ = static_cast<long>(std::trunc((screen.width - 27) * 0.5));
    // The large picture takes the height that is left. On 375 × 667 it gets 313: with 7 above it,
    // 9 below it and the squares' 174 that makes 503 of the 510 that remain after 44, 64 and 49,
    // so 7 are left under the squares.
    firstAvatarHeight_ = screen.height - 44 - 64 - 49 - 14 - 9 - static_cast<double>(rowTwoAvatarWidth_);
    // Comes after the sizes above, since makePosition places the views through pictureFrame, which
    // reads them.
    for (size_t index = 0; index < kPositionCount; ++index)
        makePosition(index);
}

std::string GodBigTableViewCell::avatarAddress(const std::string& avatar, double screenWidth)
{
    // Asks for twice the size in points: a width of 375 gives w 714 and h 654. The squares load
    // their pictures with this same address.
    return avatar + fmt::format("?imageView2/1/w/{:.0f}/h/{:.0f}", (screenWidth - 18) * 2, (screenWidth - 18 - 30) * 2);
}

// On a 375 × 667 screen the large picture is at (9, 7) with 357 × 313, and the squares of 174 are
// at (9, 329) and (192, 329). The other frames in the cell are derived from these.
ui::Rect GodBigTableViewCell::pictureFrame(size_t index) const
{
    const auto side = static_cast<double>(rowTwoAvatarWidth_);
    const double squaresTop = kGodBigTop + firstAvatarHeight_ + kGodBigMargin;
    switch (index) {
    case 0: return {kGodBigMargin, kGodBigTop, screenWidth_ - 2 * kGodBigMargin, firstAvatarHeight_};
    case 1: return {kGodBigMargin, squaresTop, side, side};
    default: return {screenWidth_ - kGodBigMargin - side, squaresTop, side, side};
    }
}

// Icons run from the left in steps of 17 (15 and a gap of 2), their lower edge 9 above the
// picture's. For the large picture above, ending at 320, they start at x 18, 35, 52 and so on, at
// y 296.
ui::Rect GodBigTableViewCell::iconFrame(size_t position, size_t icon) const
{
    const auto picture = pictureFrame(position);
    const double left = picture.x() + kGodBigMargin + static_cast<double>(icon) * (kGodBigIconSide + kGodBigIconGap);
    return {left, picture.maxY() - kGodBigMargin - kGodBigIconSide, kGodBigIconSide, kGodBigIconSide};
}

// Builds the views of one position and adds them to the content view. Meant to run once per index:
// a second call would add another set on top of the first. The pictures and icons keep the frames
// given here, while the texts are placed again at each filling.
void GodBigTableViewCell::makePosition(size_t index)
{
    auto& position = positions_[index];
    const bool first = index == 0;
    position.avatarImageView = std::make_shared<ui::ImageView>(pictureFrame(index));
    position.avatarImageView->setUserInteractionEnabled(true);
    position.avatarImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    position.avatarImageView->setClipsToBounds(true);
    position.avatarImageView->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this, index](ui::GestureRecognizer&) { tapGod(static_cast<long>(index)); }));
    position.godLayerView = std::make_shared<GodBigShadeView>(pictureFrame(index), first ? 0.7 : 0.6);
    position.nameLabel = ui::Label::make(first ? KvrNestUtility::getFontForDeviceSize() : ui::Font::systemFont(14), ui::Color::whiteColor());
    position.ageLabel = ui::Label::make(ui::Font::systemFont(9), ui::Color::whiteColor());
    position.ageLabel->setTextAlignment(ui::TextAlignment::Center);
    position.ageLabel->setCornerRadius(4);
    position.ageLabel->setClipsToBounds(true);
    position.starLabel = ui::Label::make(ui::Font::systemFont(15), ui::Color::whiteColor());
    position.starImageView = std::make_shared<ui::ImageView>(ui::Image::named("star_small"));
    position.orderCountLabel = ui::Label::make(ui::Font::systemFont(12), zv::toColor("C6C6C6"));
    for (size_t icon = 0; icon < kIconsPerPosition; ++icon)
        position.godIconImageViewList[icon] = std::make_shared<ui::ImageView>(iconFrame(index, icon));
    position.cornerLabel = ui::Label::make(ui::Font::systemFont(first ? 30 : 18), ui::Color::whiteColor());
    position.cornerLabel->setText(std::to_string(index + 1));

    // Bottom to top: the picture, its shade, its texts and icons (the third's rank before its icons).
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>{position.avatarImageView, position.godLayerView, position.nameLabel,
                                                                    position.ageLabel, position.starLabel, position.starImageView,
                                                                    position.orderCountLabel})
        contentView()->addSubview(view);
    if (index == 2)
        contentView()->addSubview(position.cornerLabel);
    for (const auto& icon : position.godIconImageViewList)
        contentView()->addSubview(icon);
    if (index != 2)
        contentView()->addSubview(position.cornerLabel);
    placeTexts(index);
}

// Places the texts by their measured size, so it has to run after the texts are set. At the left
// it stacks upwards from the first icon: the age 6 above the icons, the name 8 above the age. At
// the right, the order count and the rating end at the picture's margin.
void GodBigTableViewCell::placeTexts(size_t index)
{
    auto& position = positions_[index];
    const bool first = index == 0;
    const auto picture = pictureFrame(index);
    const auto icon0 = iconFrame(index, 0);
    const ui::Rect age{icon0.x(), icon0.y() - 6 - kGodBigAgeSize.height, kGodBigAgeSize.width, kGodBigAgeSize.height};
    position.ageLabel->setFrame(age);
    const auto name = position.nameLabel->sizeThatFits({0, 0});
    // In a square the name is cut 6 before the picture's right edge, so it can't run into the
    // neighbour: on a 375 wide screen the left square allows 183 - 6 - 18 = 159. The lower bound
    // keeps the width from going negative.
    const double nameWidth = first ? name.width : std::max(0.0, std::min(name.width, picture.maxX() - 6 - icon0.x()));
    position.nameLabel->setFrame({icon0.x(), age.y() - 8 - name.height, nameWidth, name.height});
    const auto count = position.orderCountLabel->sizeThatFits({0, 0});
    const double right = picture.maxX() - kGodBigMargin;
    // Shares its lower edge with the icons.
    position.orderCountLabel->setFrame({right - count.width, icon0.maxY() - count.height, count.width, count.height});
    const auto rating = position.starLabel->sizeThatFits({0, 0});
    position.starLabel->setFrame({right - rating.width, age.midY() - rating.height / 2, rating.width, rating.height});
    const double star = index == 2 ? 15 : 14;
    // Reads the rating label's new frame, so that one must be placed first. The star ends 4 before
    // the rating and moves left as the rating gets wider.
    position.starImageView->setFrame({position.starLabel->frame().x() - 4 - star, age.midY() - star / 2, star, star});
    const auto corner = position.cornerLabel->sizeThatFits({0, 0});
    position.cornerLabel->setFrame({picture.x() + (first ? 7 : 5), picture.y() + (first ? 3 : 0), corner.width, corner.height});
}

// Undoes the hiding done by an earlier filling, for whole positions and for single icons, so a
// reused row starts with everything visible.
void GodBigTableViewCell::setOriginSate()
{
    for (auto& position : positions_) {
        for (const auto& view : std::vector<std::shared_ptr<ui::View>>{position.godLayerView, position.avatarImageView, position.nameLabel,
                                                                        position.ageLabel, position.starLabel, position.starImageView,
                                                                        position.orderCountLabel, position.cornerLabel})
            view->setHidden(false);
        for (const auto& icon : position.godIconImageViewList)
            icon->setHidden(false);
    }
}

// Hides the views of a position but keeps them in the content view, so setOriginSate can bring
// them back.
void GodBigTableViewCell::removeGodView(size_t index)
{
    auto& position = positions_[index];
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>{position.godLayerView, position.avatarImageView, position.nameLabel,
                                                                    position.ageLabel, position.starLabel, position.starImageView,
                                                                    position.orderCountLabel, position.cornerLabel})
        view->setHidden(true);
    for (const auto& icon : position.godIconImageViewList)
        icon->setHidden(true);
}

void GodBigTableViewCell::configureWithGodViewModelArray(const std::vector<std::shared_ptr<GodViewModel>>& godViewModels)
{
    setOriginSate();
    // Two models hide the position with index 2, and an empty list hides them all. With more
    // models than positions the loop doesn't run, and the surplus is ignored below.
    for (size_t index = godViewModels.size(); index < kPositionCount; ++index)
        removeGodView(index);
    // The "..." labels are made anew at each filling and no member keeps them, so they are found
    // by their text; left in place, they would pile up. The loop runs over a copy because removing
    // a view changes the list of subviews.
    for (const auto& view : std::vector(contentView()->subviews()))
        if (const auto* label = dynamic_cast<const ui::Label*>(view.get()); label && label->text() == kGodBigMoreIconsText)
            view->removeFromSuperview();
    for (size_t index = 0; index < std::min(godViewModels.size(), kPositionCount); ++index)
        if (godViewModels[index])
            configureViewWithGodViewModel(*godViewModels[index], index);
}

void GodBigTableViewCell::configureViewWithGodViewModel(const GodViewModel& model, size_t indexOfGod)
{
    if (indexOfGod >= kPositionCount)
        return;
    auto& position = positions_[indexOfGod];
    auto& images = ui::WebImage::shared();
    const ui::WebImageOptions loading{.progressive = true, .fadeIn = true};
    images.setImage(*position.avatarImageView, avatarAddress(model.god.avatar.value_or(""), ui::Screen::main().bounds().width()),
                    colorimage::generateImageWithColor(ui::Color::lightGrayColor()), nullptr, loading);
    position.nameLabel->setText(model.nickNameText);
    position.ageLabel->setText(model.ageText);
    position.ageLabel->setBackgroundColor(model.genderColor);
    position.starLabel->setText(model.comment_rate);
    position.orderCountLabel->setText(model.orderCountText);
    const auto& icons = model.godIconUrlList;
    for (size_t index = 0; index < kIconsPerPosition; ++index) {
        const auto& icon = position.godIconImageViewList[index];
        // Checked before the "..." case, so a square with exactly three icons shows three and no
        // dots.
        if (index >= icons.size()) {
            icon->setHidden(true);
            continue;
        }
        // A square has room for three icons. From four on, the dots take the place of the fourth,
        // centred on its height: with five icons, 0 to 2 are loaded and the rest stay hidden. The
        // large picture goes on to kIconsPerPosition.
        if (index == 3 && indexOfGod > 0) {
            auto more = ui::Label::make(ui::Font::systemFont(17), ui::Color::whiteColor());
            more->setText(kGodBigMoreIconsText);
            const auto size = more->sizeThatFits({0, 0});
            more->setFrame({icon->frame().x(), icon->frame().midY() - size.height / 2, size.width, size.height});
            contentView()->addSubview(more);
            // Icons 3 and 4 of a square never show a picture.
            for (size_t rest = index; rest < kIconsPerPosition; ++rest)
                position.godIconImageViewList[rest]->setHidden(true);
            break;
        }
        images.setImage(*icon, icons[index], ui::Image::named("touxiang_moren"), nullptr, loading);
        // Needed when this method is called by itself for a position whose icon was hidden before.
        icon->setHidden(false);
    }
    // Last, as the frames depend on the texts set above.
    placeTexts(indexOfGod);
}

void GodBigTableViewCell::tapGod(long index)
{
    // The callback is optional; calling an empty std::function would throw.
    if (godBigCellSelected)
        godBigCellSelected(index);
}

} // namespace kvr
