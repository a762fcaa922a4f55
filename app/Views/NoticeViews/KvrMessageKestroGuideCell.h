#pragma once
// The row of the new user's welcome notice ("new_user_register"): the time line over a grey card
// with the banner, the title picture in front of it, and below the banner a column of slots, 59
// high every 60 points. The server's user guides take the slots they name (`guides_index`; a text
// that is no number counts 0; for an account that did not come from the maker's member system, an
// index above 2 moves up by one); the built-in rows (coupons, apply as god and, for such a member
// account, the first recharge) take the free slots from the top in that order. Taps on a row run
// its block; a user guide's block gets the guide's position in the notice's list.
#include "Models/KvrMessage.h"
#include "Views/NoticeViews/KvrMessageKestroGuideItemView.h"

#include "ui/GestureRecognizer.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// Where the rows of a welcome notice stand: slot s lies 1 + 60 × s below the banner.
struct KestroGuideSlots {
    /// The number of slots: 2 (3 for a member account) + the user guides.
    long long count = 0;
    /// The slot of each user guide, in list order.
    std::vector<long long> userGuides;
    long long coupon = 0;
    long long applyGod = 0;
    /// Only for a member account.
    std::optional<long long> firstRecharge;
};

class KvrMessageKestroGuideCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "kestroGuideCellID";
    /// The identifier of a card that a list makes anew for every display, never reusing it.
    static constexpr char kFreshCardReuseIdentifier[] = "KvrMessageKestroGuideCellID";
    static constexpr long kUserGuideTagBase = 1000;
    static constexpr double kBannerRatio = 215.0 / 350.0;
    static constexpr double kSlotStep = 60;

    explicit KvrMessageKestroGuideCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                       std::string reuseIdentifier = kReuseIdentifier);

    /// The slots of `message`'s rows for a member account (`isVURNAccount`) or another.
    static KestroGuideSlots slotsFor(const KvrMessage& message, bool isVURNAccount);
    /// The slot a user guide's `guides_index` names, as its integer value (leading digits; 0 when
    /// it starts with none).
    static long long guideIndexValue(const std::optional<std::string>& guidesIndex);
    /// The banner's height at the screen width: (W − 24) × 215 / 350.
    static double bannerHeight();

    void configWithKvrMessage(const std::shared_ptr<KvrMessage>& message, bool isVURNAccount);

    std::function<void()> applyGodGuideBlock;
    std::function<void()> orderGuideBlock;
    std::function<void()> firstRechargeGuideBlock;
    std::function<void(long)> extendGuideBlock;

    void orderGuideViewTapAction();
    void applyGodGuideViewTapAction();
    void chargeGuideViewTapAction();
    void extendGuideViewTapAction(ui::GestureRecognizer& recognizer);

    const ui::LabelPtr timeLabel;
    const std::shared_ptr<ui::View> containerView;
    const std::shared_ptr<ui::ImageView> topImageView;
    const std::shared_ptr<ui::ImageView> middleTitleImageView;
    const std::shared_ptr<KvrMessageKestroGuideItemView> orderGuideView;
    const std::shared_ptr<KvrMessageKestroGuideItemView> applyGodGuideView;
    const std::shared_ptr<KvrMessageKestroGuideItemView> chargeGuideView;

private:
    /// The time line, the card, the banner and the title picture.
    void setupUIKvrMessage();
    /// The user guides' rows (made anew) and the built-in rows, each in its slot.
    void configUIKvrMessage(const KvrMessage& notice, bool isVURNAccount);
    void placeInSlot(const std::shared_ptr<KvrMessageKestroGuideItemView>& row, long long slot);
};

} // namespace kvr
