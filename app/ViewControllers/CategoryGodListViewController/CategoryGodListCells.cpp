/*
 * Fills the cells of a god list from view models and places their parts by hand. Configuring a row
 * or tile writes texts and images, then forces a layout at once, because many frames depend on the
 * measured size of the new text. The photo tiles share one base that builds the views once and
 * positions them relative to a photo rectangle; the derived tiles choose that rectangle and the
 * number of icons. A half tile also stores its icon fit while configuring, and its layout reads
 * that state to rebuild the "..." mark. The recommended strip instead throws its views away and
 * builds new ones on each configure.
 */
#include "ViewControllers/CategoryGodListViewController/CategoryGodListCells.h"

#include "KvrNestUtility.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

#include "ui/Button.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kGodTileTop = 6;
constexpr double kGodTileInset = 9;
// The constructors' 82 and 73 include this height, so the shade ends exactly at the photo's
// bottom. On a 375-point screen the first tile's shade runs from 293 to 363, and a half tile's
// from 114.5 to 184.5. Change them together.
constexpr double kGodTileShade = 70;
constexpr double kGodTileIconSide = 15;
// The icon side plus a 2-point gap.
constexpr double kGodTileIconStep = 17;
constexpr double kGodTileBadgeWidth = 45;
constexpr double kGodTileBadgeHeight = 15;
constexpr double kGodTileStarSide = 14;
constexpr double kCommandAvatar = 69;
constexpr double kCommandMargin = 9;
constexpr long kRankLimit = 1000;

double godListScreenWidth() { return ui::Screen::main().bounds().width(); }

ui::Size godListFitting(const ui::View& view) { return view.sizeThatFits({0, 0}); }

} // namespace

// The row.

std::string CategoryGodListCommonCollectionViewCell::rankText(long index)
{
    return index < kRankLimit ? std::to_string(index) : std::string();
}

CategoryGodListCommonCollectionViewCell::CategoryGodListCommonCollectionViewCell(std::string reuseIdentifier)
    : ui::CollectionViewCell(std::move(reuseIdentifier)),
      views_(*contentView()),
      bottomLine_(std::make_shared<ui::View>()),
      cornerLabel_(ui::Label::make(ui::Font::systemFont(12), ui::Color::whiteColor()))
{
    setBackgroundColor(ui::Color::whiteColor());
    contentView()->setBackgroundColor(ui::Color::whiteColor());
    bottomLine_->setBackgroundColor(ui::Color::white(0.898));
    contentView()->addSubview(bottomLine_);
    cornerLabel_->setText("1");
    cornerLabel_->setHidden(true);
    // Placed under the first category icon, so an icon that overlaps the rank is drawn over it.
    contentView()->insertSubviewBelow(cornerLabel_, views_.catIconsImageViewArray.front().get());
}

// A model without a god still fills the row: the gender is then empty, while the texts come from
// the model itself. The rank text is set even when it is hidden.
void CategoryGodListCommonCollectionViewCell::configWithCategoryGodViewModel(const CategoryGodViewModel& model, long index,
                                                                             bool isBillboard)
{
    const auto gender = model.categoryGod ? model.categoryGod->gender.value_or("") : std::string();
    views_.fill({model.avatarURL, model.nicknameText, model.distanceAndTimeText, model.ageAndConstellationText, gender,
                 model.commentRateText, model.orderCountText, model.godIconsArray});
    cornerLabel_->setText(rankText(index));
    cornerLabel_->setHidden(!isBillboard);
    setNeedsLayout();
    layoutIfNeeded();
}

void CategoryGodListCommonCollectionViewCell::layoutSubviews()
{
    ui::CollectionViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    views_.layout(bounds.width());
    bottomLine_->setFrame({0, bounds.height() - 0.5, bounds.width(), 0.5});
    // Read only after views_.layout, which sets the avatar's frame; earlier, the rank would follow
    // the previous position.
    const auto avatar = views_.avatarImageView->frame();
    cornerLabel_->setFrame({avatar.x() + 2, avatar.y(), avatar.width(), godListFitting(*cornerLabel_).height});
}

// The podium tiles.

CategoryGodListTileCell::CategoryGodListTileCell(std::string reuseIdentifier, double cornerFontSize, ui::Rect shadeFrame)
    : ui::CollectionViewCell(std::move(reuseIdentifier)),
      avatarImageView_(std::make_shared<ui::ImageView>()),
      layerView_(KvrGradientView::verticalShade(shadeFrame, ui::Color::white(0, 0.8))),
      nameLabel_(ui::Label::make(KvrNestUtility::getFontForDeviceSize(), ui::Color::whiteColor())),
      ageLabel_(ui::Label::make(ui::Font::systemFont(9), ui::Color::whiteColor())),
      starLabel_(ui::Label::make(ui::Font::systemFont(15), ui::Color::whiteColor())),
      starImageView_(std::make_shared<ui::ImageView>(ui::Image::named("star_small"))),
      orderCountLabel_(ui::Label::make(ui::Font::systemFont(12), ui::Color::whiteColor())),
      cornerLabel_(ui::Label::make(ui::Font::systemFont(cornerFontSize), ui::Color::whiteColor()))
{
    avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    avatarImageView_->setClipsToBounds(true);
    // The shade lies over the photo and must not take touches meant for the cell.
    layerView_->setUserInteractionEnabled(false);
    ageLabel_->setTextAlignment(ui::TextAlignment::Center);
    ageLabel_->setCornerRadius(4);
    ageLabel_->setClipsToBounds(true);
    cornerLabel_->setText("1");
    cornerLabel_->setHidden(true);
    // The order of adding is the drawing order: photo, then shade, then the texts, with the icons
    // added last on top.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             avatarImageView_, layerView_, nameLabel_, ageLabel_, starLabel_, starImageView_, orderCountLabel_, cornerLabel_})
        contentView()->addSubview(view);
    for (auto& icon : icons_) {
        icon = std::make_shared<ui::ImageView>();
        icon->setHidden(true);
        contentView()->addSubview(icon);
    }
}

// Sets neither icons nor frames: the caller must follow with its icons and a layout pass. A
// missing god gives an empty photo address and gender. Unlike the row's rank, the place number has
// no upper limit here.
void CategoryGodListTileCell::fillTile(const CategoryGodViewModel& model, long index, bool isBillboard)
{
    const auto& god = model.categoryGod;
    ui::WebImage::shared().setImage(*avatarImageView_, god ? god->avatar.value_or("") : std::string(),
                                    colorimage::generateImageWithColor(ui::Color::hex(0xEDEDED)), nullptr, {.progressive = true, .fadeIn = true});
    nameLabel_->setText(model.nicknameText);
    ageLabel_->setText(model.ageAndConstellationText);
    ageLabel_->setBackgroundColor(GodRowViews::genderColor(god ? god->gender.value_or("") : std::string()));
    orderCountLabel_->setText(model.orderCountText);
    starLabel_->setText(model.commentRateText);
    cornerLabel_->setText(std::to_string(index));
    cornerLabel_->setHidden(!isBillboard);
}

// The slot is not checked, so callers must keep it below kIconSlots.
void CategoryGodListTileCell::showIcon(size_t slot, const std::string& url)
{
    icons_[slot]->setHidden(false);
    ui::WebImage::shared().setImage(*icons_[slot], url, ui::Image::named("touxiang_moren"), nullptr, {.progressive = true, .fadeIn = true});
}

// Slots run rightwards from the photo's lower left corner. For a photo at (6, 6) with side 178.5,
// slot 2 starts at x = 6 + 9 + 34 = 49 and y = 184.5 - 9 - 15 = 160.5. Half tiles also use the
// first free slot to place their "..." mark.
ui::Rect CategoryGodListTileCell::iconSlotFrame(ui::Rect photo, size_t slot)
{
    return {photo.x() + kGodTileInset + kGodTileIconStep * static_cast<double>(slot), photo.maxY() - kGodTileInset - kGodTileIconSide,
            kGodTileIconSide, kGodTileIconSide};
}

// Works upwards from the photo's bottom edge and inwards from its sides. The text sizes are
// measured here, so the labels must already hold the new god's texts.
void CategoryGodListTileCell::placeParts(ui::Rect photo)
{
    avatarImageView_->setFrame(photo);
    // Leaves 6 points between the badge and the icon row: with the photo's bottom at 363, the
    // badge spans 318 to 333 and the icons 339 to 354.
    const double badgeY = photo.maxY() - 30 - kGodTileBadgeHeight;
    ageLabel_->setFrame({photo.x() + kGodTileInset, badgeY, kGodTileBadgeWidth, kGodTileBadgeHeight});
    const auto name = godListFitting(*nameLabel_);
    nameLabel_->setFrame({photo.x() + kGodTileInset, badgeY - 4 - name.height, name.width, name.height});
    const double right = photo.maxX() - kGodTileInset;
    const auto order = godListFitting(*orderCountLabel_);
    orderCountLabel_->setFrame({right - order.width, photo.maxY() - kGodTileInset - order.height, order.width, order.height});
    const auto star = godListFitting(*starLabel_);
    // The rating and its star are centred on the age badge's middle, so both sides of the tile
    // line up whatever the font heights.
    const double badgeMiddle = badgeY + kGodTileBadgeHeight / 2;
    starLabel_->setFrame({right - star.width, badgeMiddle - star.height / 2, star.width, star.height});
    starImageView_->setFrame({right - star.width - 4 - kGodTileStarSide, badgeMiddle - kGodTileStarSide / 2, kGodTileStarSide, kGodTileStarSide});
    const auto corner = godListFitting(*cornerLabel_);
    cornerLabel_->setFrame({photo.x() + 7, photo.y() + 3, corner.width, corner.height});
    // Hidden icons get frames too, so showing one later needs no extra placement.
    for (size_t slot = 0; slot < icons_.size(); ++slot)
        icons_[slot]->setFrame(iconSlotFrame(photo, slot));
}

// The first place.

CategoryGodListFirstCollectionViewCell::CategoryGodListFirstCollectionViewCell(std::string reuseIdentifier)
    : CategoryGodListTileCell(std::move(reuseIdentifier), 30,
                              {0, godListScreenWidth() - 82, godListScreenWidth() - 12, kGodTileShade})
{
}

void CategoryGodListFirstCollectionViewCell::configWithCategoryGodViewModel(const CategoryGodViewModel& model, long index,
                                                                            bool isBillboard)
{
    fillTile(model, index, isBillboard);
    // Slots beyond the god's icons are hidden explicitly, since a reused cell may still show the
    // previous god's there. Icons past the fifth are dropped without a mark.
    for (size_t slot = 0; slot < icons_.size(); ++slot) {
        if (slot < model.godIconsArray.size())
            showIcon(slot, model.godIconsArray[slot]);
        else
            icons_[slot]->setHidden(true);
    }
    setNeedsLayout();
    layoutIfNeeded();
}

void CategoryGodListFirstCollectionViewCell::layoutSubviews()
{
    ui::CollectionViewCell::layoutSubviews();
    placeParts(contentView()->bounds());
}

// The half tiles.

size_t categoryGodSecondTileIconSlots(double screenWidth, double orderCountWidth)
{
    // The width left beside the order count, after the tile's margins. On a 375-point screen this
    // is 156 minus the count's width: a count 60 wide leaves 96 and gives 4 slots.
    const double free = (screenWidth - 27) * 0.5 - 18 - orderCountWidth;
    if (free > 63)
        return 4;
    // Narrower widths fall into steps: from 42 up to and including 63 gives 3 slots, from 27 to
    // under 42 gives 2, and less gives none. A count 100 wide on a 375-point screen leaves 56, so
    // n is about 2.9 and the result 3.
    const double n = (free - 12) / 15;
    return n >= 2 ? 3 : n >= 1 ? 2 : 0;
}

// One slot is kept back for the mark. With 4 slots, 3 icons are all shown without a mark, while 4
// or 5 icons show 3 and the mark.
CategoryGodTileIconFit CategoryGodTileIconFit::of(double screenWidth, double orderCountWidth, size_t iconCount)
{
    const size_t slots = categoryGodSecondTileIconSlots(screenWidth, orderCountWidth);
    // Must return before the subtraction below: slots is unsigned, so 0 - 1 would wrap to a huge
    // number and let every icon through.
    if (slots == 0)
        return {0, true};
    return {std::min(slots - 1, iconCount), iconCount >= slots};
}

// The shade's frame is fixed here from the current screen width, while the photo's is worked out
// again at each layout; both must use the same left edge.
CategoryGodListHalfTileCell::CategoryGodListHalfTileCell(std::string reuseIdentifier, double photoLeft)
    : CategoryGodListTileCell(std::move(reuseIdentifier), 18,
                              {photoLeft, godListScreenWidth() / 2 - 73, godListScreenWidth() / 2 - 9, kGodTileShade}),
      photoLeft_(photoLeft)
{
}

ui::Rect CategoryGodListHalfTileCell::photoFrame() const
{
    const double side = godListScreenWidth() / 2 - 9;
    return {photoLeft_, kGodTileTop, side, side};
}

std::vector<std::shared_ptr<ui::View>> CategoryGodListHalfTileCell::moreMarks() const
{
    // Collected in a separate list, so that removeMoreMarks can detach the views without changing
    // subviews() during a loop over it.
    std::vector<std::shared_ptr<ui::View>> marks;
    for (const auto& view : contentView()->subviews()) {
        const auto* label = dynamic_cast<const ui::Label*>(view.get());
        if (view->tag() == kMoreMarkTag || (label && label->text() == "..."))
            marks.push_back(view);
    }
    return marks;
}

// Also clears marked_, so a caller that wants the mark back must save the flag first, as
// layoutSubviews does.
void CategoryGodListHalfTileCell::removeMoreMarks()
{
    for (const auto& mark : moreMarks())
        mark->removeFromSuperview();
    marked_ = false;
}

void CategoryGodListHalfTileCell::configWithCategoryGodViewModel(const CategoryGodViewModel& model, long index,
                                                                 bool isBillboard)
{
    removeMoreMarks();
    // A reused third tile may have been blanked by configToBlankItem, which hides these views;
    // fillTile does not show them again.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{avatarImageView_, starImageView_, layerView_, ageLabel_})
        view->setHidden(false);
    fillTile(model, index, isBillboard);
    // Measured in the order count label's own font, 12 points; another size here would let icons
    // run into the count.
    const double orderWidth = KvrNestUtility::widthForString(model.orderCountText, ui::Font::systemFont(12));
    const auto fit = CategoryGodTileIconFit::of(godListScreenWidth(), orderWidth, model.godIconsArray.size());
    // The fit must be stored before the layout at the end, which reads shownIcons_ and marked_ to
    // place the mark.
    shownIcons_ = fit.shownIcons;
    for (size_t slot = 0; slot < icons_.size(); ++slot) {
        if (slot < shownIcons_)
            showIcon(slot, model.godIconsArray[slot]);
        else
            icons_[slot]->setHidden(true);
    }
    marked_ = fit.moreMark;
    setNeedsLayout();
    layoutIfNeeded();
}

// Beside icons the mark is centred on its slot's height; with no icons shown it sits in the first
// slot, aligned to the slot's bottom edge.
void CategoryGodListHalfTileCell::addMoreMark(ui::Rect frame, bool atSlot)
{
    auto mark = ui::Label::make(KvrNestUtility::getFontForDeviceSize(), ui::Color::whiteColor());
    mark->setText("...");
    mark->setTag(kMoreMarkTag);
    const auto size = godListFitting(*mark);
    const double y = atSlot ? frame.y() + (frame.height() - size.height) / 2 : frame.maxY() - size.height;
    mark->setFrame({frame.x(), y, size.width, size.height});
    contentView()->addSubview(mark);
}

void CategoryGodListHalfTileCell::layoutSubviews()
{
    ui::CollectionViewCell::layoutSubviews();
    const auto photo = photoFrame();
    placeParts(photo);
    // Layout can run many times for one configure, so the old mark is removed before a new one is
    // added, or marks would pile up. The flag is saved around the removal because removeMoreMarks
    // resets it.
    const bool keepMark = marked_;
    removeMoreMarks();
    marked_ = keepMark;
    // The count of shown icons is also the index of the first free slot: after 3 icons, in slots 0
    // to 2, the mark goes to slot 3.
    if (marked_)
        addMoreMark(iconSlotFrame(photo, shownIcons_), shownIcons_ > 0);
}

CategoryGodListSecondCollectionViewCell::CategoryGodListSecondCollectionViewCell(std::string reuseIdentifier)
    : CategoryGodListHalfTileCell(std::move(reuseIdentifier), 6)
{
}

CategoryGodListThirdCollectionViewCell::CategoryGodListThirdCollectionViewCell(std::string reuseIdentifier)
    : CategoryGodListHalfTileCell(std::move(reuseIdentifier), 0)
{
}

// Leaves the cell reusable: the next configure shows the hidden views again and refills the
// labels. The age badge is hidden as well as emptied, because its coloured background would still
// show without text.
void CategoryGodListThirdCollectionViewCell::configToBlankItem()
{
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{avatarImageView_, starImageView_, layerView_, ageLabel_})
        view->setHidden(true);
    for (const auto& label : {nameLabel_, ageLabel_, starLabel_, orderCountLabel_, cornerLabel_})
        label->setText("");
    for (const auto& icon : icons_)
        icon->setHidden(true);
    removeMoreMarks();
    shownIcons_ = 0;
}

// The recommended gods.

CommandGodCollectionViewCell::CommandGodCollectionViewCell(std::string reuseIdentifier)
    : ui::CollectionViewCell(std::move(reuseIdentifier))
{
    setBackgroundColor(ui::Color::whiteColor());
}

void CommandGodCollectionViewCell::configureWithCategoryCommandList(const std::vector<std::shared_ptr<CommandGod>>& commandList)
{
    // Loops over a copy, since removing a view changes the list that subviews() returns.
    for (const auto& view : std::vector(contentView()->subviews()))
        view->removeFromSuperview();
    commandGodArray_.clear();
    // Null entries are dropped before positions are given out, so a button's tag is an index into
    // commandGodArray_ and not into commandList: for A, null, B, the button of B has tag 1.
    for (const auto& god : commandList)
        if (god)
            commandGodArray_.push_back(god);
    const double width = godListScreenWidth();
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, 30});
    header->setBackgroundColor(ui::Color::rgb(246, 246, 247));
    auto title = ui::Label::make(KvrNestUtility::getFontForDeviceSize(), ui::Color::white(0.29));
    title->setText("推荐");
    title->setFrame({8, 5, 76, 20});
    header->addSubview(title);
    contentView()->addSubview(header);
    auto line = std::make_shared<ui::View>(ui::Rect{0, 29.5, width, 0.5});
    line->setBackgroundColor(ui::Color::white(0.898));
    contentView()->addSubview(line);
    contentView()->addSubview(std::make_shared<ui::ImageView>(ui::Image::named("gray_sep")));
    // Relies on the separator being the last view added; nothing may be inserted between these two
    // statements.
    contentView()->subviews().back()->setFrame({0, 129, width, 1});

    // The gap that spreads four avatars between the side margins. At 375 points it is (375 - 276 -
    // 18) / 3 = 27, which puts them at x = 9, 105, 201 and 297, the last ending at 366.
    space_ = (width - 4 * kCommandAvatar - 2 * kCommandMargin) / 3;
    for (size_t index = 0; index < commandGodArray_.size(); ++index) {
        const CommandGodViewModel model(commandGodArray_[index]);
        const double x = kCommandMargin + static_cast<double>(index) * (space_ + kCommandAvatar);
        auto avatar = std::make_shared<ui::ImageView>(ui::Rect{x, 35, kCommandAvatar, kCommandAvatar});
        avatar->setCornerRadius(5);
        avatar->setClipsToBounds(true);
        ui::WebImage::shared().setImage(*avatar, model.avatarImageUrl, ui::Image::named("touxiang_moren"), nullptr, {.progressive = true, .fadeIn = true});
        contentView()->addSubview(avatar);
        auto name = ui::Label::make(ui::Font::systemFont(12), model.is_vip == "1" ? ui::Color::redColor() : ui::Color::blackColor());
        name->setText(model.nickNameText);
        name->setTextAlignment(ui::TextAlignment::Center);
        name->setFrame({x, 106, kCommandAvatar, 15});
        contentView()->addSubview(name);
        auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom);
        // Covers avatar and name together, from 35 down to the name's end at 121, and is added
        // after both so that it receives the taps.
        button->setFrame({x, 35, kCommandAvatar, 86});
        button->setTag(static_cast<long>(index));
        button->setAccessibilityLabel(model.nickNameText);
        // The cell owns the button and the button owns this action, so a strong reference would be
        // a cycle that keeps the cell alive. The cell must itself be held by a shared_ptr, or the
        // lock fails and taps do nothing.
        std::weak_ptr<ui::View> weakCell = weak_from_this();
        button->addAction(ui::ControlEvent::TouchUpInside, [weakCell](ui::Control& control) {
            if (const auto cell = weakCell.lock())
                static_cast<CommandGodCollectionViewCell&>(*cell).recommendClick(control.tag());
        });
        contentView()->addSubview(button);
    }
}

// Ignores a tag outside the current list, and any tap while no callback is set. The callback
// receives a reference to the stored god, not a copy.
void CommandGodCollectionViewCell::recommendClick(long tag)
{
    if (tag < 0 || static_cast<size_t>(tag) >= commandGodArray_.size() || !commandGodCellSelected)
        return;
    commandGodCellSelected(*commandGodArray_[static_cast<size_t>(tag)]);
}

} // namespace kvr
