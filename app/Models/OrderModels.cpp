/*
 * Reads an order's text fields into states, amounts and button titles, and updates a local copy
 * once an action has succeeded. PlayOrder::state weighs type, status, begin time and pre_status;
 * the mirror operations that change the status write texts it reads back, so the next call to it
 * reflects them. PlayOrderDisplay keeps a reference to the order and derives its values on demand,
 * so the order must outlive it, and later changes to the order show in its results.
 */
#include "Models/OrderModels.h"

#include "Models/KvrModelMapper.h"
#include "Money.h"

#include "foundation/DateFormatter.h"
#include "foundation/TextValue.h"

namespace kvr {
namespace {

bool isYes(const std::optional<std::string>& flag) { return flag == "1"; }

int statusNumber(const std::optional<std::string>& status) { return ns::TextValue::intValue(status.value_or("")); }

/// `preferred` unless it is unset or empty, else `fallback`.
std::string nonEmptyOr(const std::optional<std::string>& preferred, const std::optional<std::string>& fallback)
{
    // An empty text counts as missing here, whereas value_or alone would let it through.
    return preferred && !preferred->empty() ? *preferred : fallback.value_or("");
}

/// An order time: "yyyy-MM-dd HH:mm:ss", or without seconds.
std::optional<ns::Date> orderTime(const std::string& text)
{
    // The shorter pattern is tried after the full one has failed; if neither fits, the result is
    // unset.
    if (auto date = ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(text))
        return date;
    return ns::DateFormatter("yyyy-MM-dd HH:mm").dateFromString(text);
}

} // namespace

PlayOrderState PlayOrder::state(ns::Date now) const
{
    // The type outranks the status: an order of type "3" with status "0" still reads as finished.
    if (order_type == PlayOrderType::kShownFinished)
        return PlayOrderState::finished;
    switch (statusNumber(status)) {
    case 0:
        return PlayOrderState::cancelled;
    case 1:
        return PlayOrderState::waitingForGod;
    case 2: {
        const auto begin = orderTime(begin_time.value_or(""));
        // The begin time itself already counts as in progress.
        return begin && now >= *begin ? PlayOrderState::inProgress : PlayOrderState::toBeServed;
    }
    case 3:
        return PlayOrderState::finished;
    case 4:
        // pre_status matters under status "4" alone; the "12" that a refusal writes goes with
        // status "0" and does not affect the state.
        return pre_status == PlayOrderPreStatus::kVoided ? PlayOrderState::voided
                                                         : PlayOrderState::cancelledAfterConfirmation;
    case 5:
        return PlayOrderState::overdue;
    case 6:
    case 7:
        return PlayOrderState::collectingResponses;
    case 8:
        return PlayOrderState::closed;
    default:
        return PlayOrderState::unknown;
    }
}

bool PlayOrder::isAppealed() const { return isYes(is_shensu); }

void PlayOrder::mirrorApproval(PlayOrderApproval approval)
{
    switch (approval) {
    case PlayOrderApproval::accepted:
        status = PlayOrderStatus::kConfirmed;
        break;
    case PlayOrderApproval::refused:
        status = PlayOrderStatus::kCancelled;
        pre_status = PlayOrderPreStatus::kRefusedByGod;
        break;
    case PlayOrderApproval::cancelledMeanwhile:
        // Unlike a refusal, this leaves pre_status as it was.
        status = PlayOrderStatus::kCancelled;
        break;
    case PlayOrderApproval::timedOut:
        status = PlayOrderStatus::kOverdue;
        break;
    }
}

void PlayOrder::mirrorBuyerCancellation()
{
    switch (statusNumber(status)) {
    case 1:
        status = PlayOrderStatus::kCancelled;
        break;
    case 2:
        status = PlayOrderStatus::kCancelledAfterConfirmation;
        break;
    default:
        break;
    }
}

void PlayOrder::mirrorBuyerCompletion()
{
    status = PlayOrderStatus::kFinished;
    step = "6";
    // With this flag cleared, buyerRowActions can move on to the rating button if is_show_rate is
    // "1".
    is_show_complete = "0";
}

void PlayOrder::mirrorBuyerRating(std::string score, std::string content)
{
    is_rate = "1";
    rate_score = std::move(score);
    rate_content = std::move(content);
}

void PlayOrder::mirrorGodRating(std::string score, std::string content)
{
    god_is_rate = "1";
    god_rate_score = std::move(score);
    god_rate_content = std::move(content);
}

void PlayOrder::mirrorAppeal() { is_shensu = "1"; }

void PlayOrder::mirrorAppealDecidedForBuyer()
{
    const int current = statusNumber(status);
    if (current == 2 || current == 3) {
        // Both fields are needed: status "4" without pre_status "13" would read as
        // cancelledAfterConfirmation.
        status = PlayOrderStatus::kCancelledAfterConfirmation;
        pre_status = PlayOrderPreStatus::kVoided;
    }
}

OrderParty PlayOrderDisplay::otherParty() const
{
    OrderParty party;
    if (side_ == OrderSide::buyer) {
        // A nested party, once present, supplies the name, picture, contact and token by itself:
        // if its nickname is unset the result is empty, even when the flat one is filled. Birthday
        // and gender differ, falling back to the flat value one by one.
        const OrderSeller* god = order_.god_model.get();
        party.nickname = (god ? god->nickname : order_.nickname).value_or("");
        party.avatar = (god ? god->avatar : order_.avatar).value_or("");
        party.contact = (god ? god->contact : order_.contact).value_or("");
        party.is_view_contact = (god ? god->is_view_contact : order_.is_view_contact).value_or("");
        party.user_token = (god ? god->user_token : order_.god_token).value_or("");
        party.birthday = nonEmptyOr(god ? god->birthday : std::nullopt, order_.birthday);
        party.gender = nonEmptyOr(god ? god->gender : std::nullopt, order_.gender);
    } else {
        const OrderBuyer* buyer = order_.buyer_model.get();
        party.nickname = (buyer ? buyer->nickname : order_.nickname).value_or("");
        party.avatar = (buyer ? buyer->avatar : order_.avatar).value_or("");
        party.user_token = (buyer ? buyer->user_token : order_.user_token).value_or("");
        // No flat fallback here, so the number stays empty when there is no nested buyer.
        party.mobile = (buyer ? buyer->mobile : std::nullopt).value_or("");
        party.birthday = nonEmptyOr(buyer ? buyer->birthday : std::nullopt, order_.birthday);
        party.gender = nonEmptyOr(buyer ? buyer->gender : std::nullopt, order_.gender);
    }
    return party;
}

std::string PlayOrderDisplay::unitText() const
{
    return side_ == OrderSide::buyer ? nonEmptyOr(order_.unit, order_.cat_unit) : nonEmptyOr(order_.cat_unit, order_.unit);
}

std::string PlayOrderDisplay::timeLineText() const
{
    return order_.begin_time.value_or("") + " " + order_.hours.value_or("") + unitText();
}

std::string PlayOrderDisplay::buyerAmountText() const
{
    // Price "30", hours "2" and a reduction of "5" give 30 × 2 − 5, shown as "55.00元". A reduction
    // of "70" would give −10, which is shown as "0.01元".
    const Money amount =
        Money::fromText(order_.price) * Money::fromText(order_.hours) - Money::fromText(order_.reduce_money);
    return amount.centText() + "元";
}

std::string PlayOrderDisplay::couponLineText() const
{
    const Money paid = Money::fromText(order_.pay_fee);
    if (paid == Money::fromText("0.01"))
        return "-" + order_.total_fee.value_or("");
    // A total of "60" with "55" paid gives "-5.00元".
    return "-" + (Money::fromText(order_.total_fee) - paid).fixedText(2) + "元";
}

std::string PlayOrderDisplay::godIncomeText() const
{
    return (Money::fromText(order_.total_fee) - Money::fromText(order_.rate_money)).centText();
}

std::string PlayOrderDisplay::rateScoresText() const
{
    return "专业水平 " + order_.score_jishu.value_or("") + "   沟通能力 " + order_.score_xinxiang.value_or("") + "   守时 " +
           order_.score_sudu.value_or("");
}

std::array<std::vector<std::string>, 5> PlayOrderDisplay::rateTagsByStar() const
{
    std::array<std::vector<std::string>, 5> tags;
    // The list is raw JSON, so its shape is tested before use; anything but an array gives five
    // empty levels.
    if (!order_.cattag_list.is_array())
        return tags;
    for (const auto& level : order_.cattag_list) {
        if (!level.is_object())
            continue;
        const auto star = KvrModelMapper::textOfScalar(level.value("star", nlohmann::json()));
        // A star that cannot be read becomes 0, which the range check below drops; that check also
        // keeps the array index within 0 to 4.
        const int index = star ? ns::TextValue::intValue(*star) : 0;
        if (index < 1 || index > 5)
            continue;
        const auto values = KvrModelMapper::textsFromJson(level.value("value", nlohmann::json()));
        auto& levelTags = tags[static_cast<std::size_t>(index - 1)];
        // Appending lets two entries for the same star add up instead of the later one replacing
        // the earlier.
        levelTags.insert(levelTags.end(), values.begin(), values.end());
    }
    return tags;
}

OrderRowActions PlayOrderDisplay::buyerRowActions() const
{
    OrderRowActions actions;
    if (order_.isAppealed() || isYes(order_.is_free))
        return actions;
    // Ordering again wins over appealing when both flags are set.
    if (isYes(order_.is_show_again))
        actions.first = "再次下单";
    else if (isYes(order_.is_can_shenshu))
        actions.first = "申诉订单";
    // Chosen independently of the first button, so a row can show two; completing wins over
    // rating.
    if (isYes(order_.is_show_complete))
        actions.second = "完成订单";
    else if (isYes(order_.is_show_rate))
        actions.second = "评价大神";
    return actions;
}

// The empty text that otherParty gives for an unset gender takes the second colour.
std::string PlayOrderDisplay::genderColorHex(const std::string& gender) { return gender == "1" ? "009BDD" : "FF88A0"; }

} // namespace kvr
