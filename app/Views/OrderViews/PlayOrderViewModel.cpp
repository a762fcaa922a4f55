/*
 * Flattens a play order into the fields, texts and heights that the order screens read. Both the
 * constructor and later updates go through updatePlayOrderViewModel, which copies the order's
 * fields, derives texts, measures and finally picks the other party. The steps share the model's
 * own members, with later ones reading what earlier ones stored, so their order matters. A missing
 * order is replaced by an empty one, so no step has to deal with a null order.
 */
#include "Views/OrderViews/PlayOrderViewModel.h"

#include "Models/KvrModelMapper.h"
#include "Views/OrderViews/OrderViewText.h"

#include "foundation/DateFormatter.h"
#include "foundation/TextValue.h"

namespace kvr {
namespace {

constexpr char kPlayOrderRateTitle[] = "评价";

/// "yyyy-MM-dd HH:mm:ss" as "MM月dd日 HH:mm"; empty when it does not read.
std::string playOrderShortBeginTime(const std::optional<std::string>& beginTime)
{
    const auto date = ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(beginTime.value_or(""));
    return date ? ns::DateFormatter("MM月dd日 HH:mm").stringFromDate(*date) : std::string();
}

int playOrderNumber(const std::optional<std::string>& text) { return ns::TextValue::intValue(text.value_or("")); }

} // namespace

// Both flags are true, so the party is read from the nested god of the reply rather than from the
// flat keys.
std::shared_ptr<PlayOrderViewModel> PlayOrderViewModel::buyerDetail(const nlohmann::json& result)
{
    auto order = KvrModelMapper::modelFromJson<PlayOrder>(result);
    if (!order)
        order = std::make_shared<PlayOrder>();
    return std::make_shared<PlayOrderViewModel>(std::move(order), true, true);
}

PlayOrderViewModel::PlayOrderViewModel(std::shared_ptr<PlayOrder> order, bool request, bool buyer)
    : playOrder(order ? std::move(order) : std::make_shared<PlayOrder>()), isRequest(request), isBuyer(buyer)
{
    updatePlayOrderViewModel();
}

// Copying and deriving come before measuring because measure reads the stored rate_content and
// rateTitle, not the order's. Run earlier, it would size the rating row from the texts of the
// previous update.
void PlayOrderViewModel::updatePlayOrderViewModel()
{
    // The order can be null here even though the constructor replaces null: the member is public,
    // and the default constructor leaves it unset.
    if (!playOrder)
        playOrder = std::make_shared<PlayOrder>();
    const PlayOrder& order = *playOrder;
    copyOrder(order);
    deriveTexts(order);
    measure(order);
    rateShowTime = playOrderShortBeginTime(order.begin_time) + " " + hours.value_or("") + unit;
    // Must follow the assignment of rateShowTime, since the strip's width is worked out from the
    // category name and that text together.
    categoryContainWidth = orderview::categoryStripWidth(catName.value_or(""), rateShowTime);
    takeParty(order);
}

void PlayOrderViewModel::copyOrder(const PlayOrder& order)
{
    copyFacts(order);
    search_level = order.search_level;
    mobile = order.mobile;
    step = order.step;
    steptime = order.steptime;
    use_rate_tag = order.use_rate_tag;
    score_jishu = order.score_jishu;
    score_xinxiang = order.score_xinxiang;
    score_sudu = order.score_sudu;
    rate_score = order.rate_score;
    rate_content = order.rate_content;
    memo = order.memo;
    reduce_money = order.reduce_money;
    request_god_gender = order.request_god_gender;
    vip_title = order.vip_title;
    is_can_shenshu = order.is_can_shenshu;
    is_show_again = order.is_show_again;
    is_show_complete = order.is_show_complete;
    is_show_rate = order.is_show_rate;
    is_can_cancel = order.is_can_cancel;
    order_status_desc = order.order_status_desc;
    is_show_share = order.is_show_share;
}

void PlayOrderViewModel::deriveTexts(const PlayOrder& order)
{
    const PlayOrderDisplay display(order, OrderSide::buyer);
    deriveSharedTexts(display);
    ratingCateWord = display.rateScoresText();
    rateTitle = kPlayOrderRateTitle;
    // Taken from the nested god whatever isRequest says; without a god, or without a rate on it,
    // the text is empty.
    comment_rate = order.god_model ? order.god_model->comment_rate.value_or("") : "";
    totalPriceText = display.buyerAmountText();
}

void PlayOrderViewModel::measure(const PlayOrder& order)
{
    const double width = orderview::screenWidth();
    feeForOrderCellHeight = priceAndHoursHeight();
    rateCellHeight = 0;
    // The rating row gets a height when status reads as 3 and is_rate as 1; in every other case it
    // stays 0.
    if (playOrderNumber(order.status) == 3 && playOrderNumber(order.is_rate) == 1) {
        // Title height plus the 9 above it, the 3 below it and the 20 of the stars. With a title
        // 18 high this gives 50; a text 34 high then adds 5 + 34 + 9, for 98 in all, while a
        // present but empty text adds just the closing 9, for 59.
        rateCellHeight = orderview::textHeight(rateTitle, 15, width) + 9 + 3 + 20;
        if (rate_content && rate_content->empty())
            rateCellHeight += 9;
        else
            rateCellHeight += 5 + orderview::textHeight(rate_content.value_or(""), 14, width - 30) + 9;
    }
    orderCenerTableViewCellHeight = orderview::listRowHeight();
    orderCenerPriceTableViewCellHeight = orderview::listRowWithFeeHeight();
    playDetailsTableViewCellHeight = kPlayDetailsCellHeight;
    commentDetailsTableViewCellHeight = orderview::commentRowHeight(rate_content.value_or(""));
}

void PlayOrderViewModel::takeParty(const PlayOrder& order)
{
    if (isRequest) {
        const auto* god = order.god_model.get();
        // Without a god all four party fields are cleared, so an update doesn't keep the party of
        // an earlier order.
        godAvatar = god ? god->avatar : std::nullopt;
        godName = god ? god->nickname : std::nullopt;
        godToken = god ? god->user_token : std::nullopt;
        contact = god ? god->contact : std::nullopt;
        return;
    }
    godAvatar = order.avatar;
    godName = order.nickname;
    // A list row names the token god_token, whereas the nested god carries it as user_token.
    godToken = order.god_token;
    contact = order.contact;
}

} // namespace kvr
