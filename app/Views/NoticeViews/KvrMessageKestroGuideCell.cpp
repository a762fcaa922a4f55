/*
 * Lays out the welcome card as a column of numbered slots shared by server guides and built-in
 * rows. The three built-in rows are made once with the cell and only moved or hidden later, while
 * the server's rows are thrown away and rebuilt at each configuration. `configWithKvrMessage` sets
 * the time and pictures, then `slotsFor` decides every row's slot from the message alone, and
 * `placeInSlot` turns slot numbers into offsets. User rows carry their list position in the tag,
 * which both the cleanup and the tap handler depend on.
 */
#include "Views/NoticeViews/KvrMessageKestroGuideCell.h"

#include "DateFormatterUtil.h"
#include "Views/NoticeViews/NoticeCardStyle.h"

#include "ui/Image.h"
#include "ui/Screen.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace kvr {
namespace {

struct KestroBuiltInRow {
    const char* title;
    const char* detail;
    const char* icon;
};

constexpr KestroBuiltInRow kKestroCouponRow{"约玩优惠", "各类优惠券已放入你的口袋里啦，赶紧去体验", "kvrmsg_kestroguide_orderyue"};
constexpr KestroBuiltInRow kKestroApplyGodRow{"申请大神", "你可以在这里分享技能并获得回报", "kvrmsg_kestroguide_apply_god"};
constexpr KestroBuiltInRow kKestroChargeRow{"首充优惠", "Vurn会员首次充值有优惠", "kvrmsg_kestroguide_first-charge"};
// These two counts must match the number of built-in rows that `slotsFor` hands out, or the column
// would end before each of them had found a slot.
constexpr long long kKestroBuiltInSlotsOfMember = 3;
constexpr long long kKestroBuiltInSlots = 2;

std::shared_ptr<KvrMessageKestroGuideItemView> kestroBuiltInRow(const KestroBuiltInRow& row)
{
    auto view = std::make_shared<KvrMessageKestroGuideItemView>();
    view->showTexts(row.title, row.detail, false);
    view->itemIconImageView->setImage(ui::Image::named(row.icon));
    return view;
}

} // namespace

// Skips leading blanks, takes one optional sign, then reads digits up to the first other
// character: "12ab" gives 12, "-3" gives -3, and "x" or an absent text gives 0.
long long KvrMessageKestroGuideCell::guideIndexValue(const std::optional<std::string>& guidesIndex)
{
    const std::string text = guidesIndex.value_or("");
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    long long value = 0;
    // Once the value reaches a tenth of the maximum, another digit sets it to the maximum, where
    // further digits keep it. The multiplication therefore cannot overflow, and negating the
    // maximum still fits the type.
    constexpr long long kLimit = std::numeric_limits<long long>::max() / 10;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        value = value >= kLimit ? std::numeric_limits<long long>::max() : value * 10 + (text[at] - '0');
    return negative ? -value : value;
}

// User guides claim their slots first and the built-in rows fill the gaps. For a non-member with
// guides "0" and "3" there are 4 slots: the guides get 0 and 2, coupons 1 and apply 3. A member
// has 5 slots: the guides keep 0 and 3, coupons get 1, apply 2 and the first recharge 4.
KestroGuideSlots KvrMessageKestroGuideCell::slotsFor(const KvrMessage& message, bool isVURNAccount)
{
    KestroGuideSlots slots;
    slots.count = (isVURNAccount ? kKestroBuiltInSlotsOfMember : kKestroBuiltInSlots) + static_cast<long long>(message.user_guides.size());
    for (const auto& guide : message.user_guides) {
        // A null guide still gets an entry, slot 0, so that `userGuides` stays parallel to the
        // message's list.
        long long slot = guideIndexValue(guide ? guide->guides_index : std::nullopt);
        if (!isVURNAccount && slot > 2)
            --slot;
        slots.userGuides.push_back(slot);
    }
    // The order in this list is the order of precedence from the top. `emplace` gives
    // `firstRecharge` a value before its address is taken; for a non-member it stays unset, which
    // later hides the row.
    std::vector<long long*> builtIns{&slots.coupon, &slots.applyGod};
    if (isVURNAccount)
        builtIns.push_back(&slots.firstRecharge.emplace());
    auto next = builtIns.begin();
    // n guides can occupy at most n of the slots, so at least as many stay free as there are
    // built-in rows, and each one gets its own.
    for (long long slot = 0; slot < slots.count && next != builtIns.end(); ++slot)
        if (std::find(slots.userGuides.begin(), slots.userGuides.end(), slot) == slots.userGuides.end())
            **next++ = slot;
    return slots;
}

// A screen 374 wide leaves 350 for the card, and so a banner 215 high.
double KvrMessageKestroGuideCell::bannerHeight()
{
    return (ui::Screen::main().bounds().width() - 2 * noticecard::kCardInset) * kBannerRatio;
}

KvrMessageKestroGuideCell::KvrMessageKestroGuideCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      timeLabel(noticecard::label(12, ui::Color::white(0.5), ui::TextAlignment::Center)),
      containerView(noticecard::card(ui::Color::white(0.973), 4)),
      topImageView(std::make_shared<ui::ImageView>()),
      middleTitleImageView(std::make_shared<ui::ImageView>()),
      orderGuideView(kestroBuiltInRow(kKestroCouponRow)),
      applyGodGuideView(kestroBuiltInRow(kKestroApplyGodRow)),
      chargeGuideView(kestroBuiltInRow(kKestroChargeRow))
{
    noticecard::styleRow(*this);
    contentView()->addSubview(timeLabel);
    contentView()->addSubview(containerView);
    containerView->addSubview(topImageView);
    containerView->addSubview(middleTitleImageView);
    containerView->addSubview(applyGodGuideView);
    containerView->addSubview(orderGuideView);
    containerView->addSubview(chargeGuideView);
    // The rows were added after the title picture and would be drawn over it wherever they
    // overlap.
    containerView->bringSubviewToFront(middleTitleImageView.get());
    // The rows belong to the cell, so their recognisers may call it directly.
    orderGuideView->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { orderGuideViewTapAction(); }));
    applyGodGuideView->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { applyGodGuideViewTapAction(); }));
    chargeGuideView->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { chargeGuideViewTapAction(); }));
}

void KvrMessageKestroGuideCell::configWithKvrMessage(const std::shared_ptr<KvrMessage>& message, bool isVURNAccount)
{
    // A null message is shown as a default one, so the built-in rows still appear.
    const KvrMessage empty;
    const KvrMessage& notice = message ? *message : empty;
    timeLabel->setText(DateFormatterUtil::formatterOrderCellTime(notice.create_time.value_or("")));
    topImageView->setImage(ui::Image::named("kvrmsg_kestroguide_top_img"));
    middleTitleImageView->setImage(ui::Image::named("kvrmsg_kestroguide_mid_title"));

    setupUIKvrMessage();
    configUIKvrMessage(notice, isVURNAccount);
}

void KvrMessageKestroGuideCell::setupUIKvrMessage()
{
    noticecard::placeGuideCard(timeLabel, containerView, topImageView, bannerHeight(), middleTitleImageView, {268, 107}, 28);
}

void KvrMessageKestroGuideCell::configUIKvrMessage(const KvrMessage& notice, bool isVURNAccount)
{
    // The built-in rows have the same class as the user rows, so the tag has to tell them apart:
    // only views tagged from the base up are removed, and the cell's own rows stay in the card.
    for (const auto subviews = containerView->subviews(); const auto& subview : subviews)
        if (subview->tag() >= kUserGuideTagBase && std::dynamic_pointer_cast<KvrMessageKestroGuideItemView>(subview))
            subview->removeFromSuperview();
    const auto slots = slotsFor(notice, isVURNAccount);
    for (std::size_t p = 0; p < notice.user_guides.size(); ++p) {
        const auto& guide = notice.user_guides[p];
        auto row = std::make_shared<KvrMessageKestroGuideItemView>();
        row->showTexts(guide ? guide->title.value_or("") : "", guide ? guide->desc.value_or("") : "", false);
        noticecard::loadPicture(*row->itemIconImageView, guide ? guide->img_icon.value_or("") : "");
        // The tag holds the position in the list, not the slot, because that is what
        // `extendGuideBlock` receives: tag 1001 reports 1 wherever the row stands.
        row->setTag(kUserGuideTagBase + static_cast<long>(p));
        row->addGestureRecognizer(
            std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& tap) { extendGuideViewTapAction(tap); }));
        containerView->addSubview(row);
        placeInSlot(row, slots.userGuides[p]);
    }
    placeInSlot(orderGuideView, slots.coupon);
    placeInSlot(applyGodGuideView, slots.applyGod);
    chargeGuideView->setHidden(!slots.firstRecharge);
    // The hidden row is parked one slot past the last, so it still has a defined place; with no
    // user guides that is slot 2.
    placeInSlot(chargeGuideView, slots.firstRecharge.value_or(slots.count));
    // The user rows have just been added on top, so the title picture must be raised again.
    containerView->bringSubviewToFront(middleTitleImageView.get());
    setNeedsLayout();
}

void KvrMessageKestroGuideCell::placeInSlot(const std::shared_ptr<KvrMessageKestroGuideItemView>& row, long long slot)
{
    // Slot 0 starts 1 below the banner and slot 2 starts 121 below it; rows 59 high leave a
    // one-point line of the card between neighbours.
    row->placeBelow(topImageView, 1 + kSlotStep * static_cast<double>(slot));
}

void KvrMessageKestroGuideCell::orderGuideViewTapAction()
{
    // Calling an empty `std::function` throws, so a tap without a block has to end here.
    if (orderGuideBlock)
        orderGuideBlock();
}

void KvrMessageKestroGuideCell::applyGodGuideViewTapAction()
{
    if (applyGodGuideBlock)
        applyGodGuideBlock();
}

void KvrMessageKestroGuideCell::chargeGuideViewTapAction()
{
    if (firstRechargeGuideBlock)
        firstRechargeGuideBlock();
}

void KvrMessageKestroGuideCell::extendGuideViewTapAction(ui::GestureRecognizer& recognizer)
{
    // A recogniser without a view yields -1, which the test below rejects.
    const long position = recognizer.view() ? recognizer.view()->tag() - kUserGuideTagBase : -1;
    if (position >= 0 && extendGuideBlock)
        extendGuideBlock(position);
}

} // namespace kvr
