#include "devserver/WorldEventPages.h"

#include "devserver/Secrets.h"
#include "devserver/WebPages.h"
#include "devserver/WorldEvents.h"

#include "foundation/JsonReader.h"
#include "foundation/PercentEncoding.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace devserver {
namespace {

// The ways an event page pays an order it signed up for, through the client's bridge: the pay type
// the bridge's call names and the way's name.
constexpr std::pair<const char*, const char*> kPayWays[] = {{"3", "余额支付"}, {"4", "微信支付"}, {"5", "支付宝支付"}};
// A form offers counts from 1 to the field's largest, at most this many.
constexpr std::int64_t kMostCountsOffered = 10;
// The names under which a form sends the count and the option, as the client's own order form
// sends them in "activity_ext".
constexpr const char* kCountName = "post_hours";
constexpr const char* kOptionName = "post_level";

std::string paragraph(const std::string& text) { return "<p>" + htmlText(text) + "</p>\n"; }

std::string payWayName(const std::string& payType)
{
    for (const auto& [type, name] : kPayWays)
        if (payType == type)
            return name;
    return {};
}

// The lines of an item's order form fields that the page shows: each option list, place, plain text
// and the places left; the count is chosen on the form, the price heads the item.
std::string fieldLines(const nlohmann::json& fields)
{
    std::string lines;
    for (const auto& field : fields.is_array() ? fields : nlohmann::json::array()) {
        const auto type = textOf(field, "value_type");
        const auto name = textOf(field, "name") + "：";
        if (type == "array_string") {
            std::string options;
            for (const auto& option : ns::JsonReader::parse(textOf(field, "value")))
                if (option.is_string())
                    options += (options.empty() ? "" : "、") + option.get<std::string>();
            lines += paragraph(name + options);
        } else if (type == "address_model") {
            const auto place = ns::JsonReader::parse(textOf(field, "value"));
            lines += paragraph(name + textOf(place, "poi_name") + "（" + textOf(place, "poi_address") + "）");
        } else if (type == "string") {
            lines += paragraph(name + textOf(field, "value") + textOf(field, "unit"));
        }
    }
    return lines;
}

std::string hidden(const std::string& name, const std::string& value)
{
    return "<input type=\"hidden\" name=\"" + htmlText(name) + "\" value=\"" + htmlText(value) + "\">\n";
}

// A choice of the form: the radio buttons of `name` under `legend`, one per (value, label), the
// first chosen.
std::string choice(const std::string& legend, const std::string& name, const std::vector<std::pair<std::string, std::string>>& options)
{
    std::string html = "<fieldset><legend>" + htmlText(legend) + "</legend>\n";
    for (std::size_t at = 0; at < options.size(); ++at)
        html += "<label><input type=\"radio\" name=\"" + name + "\" value=\"" + htmlText(options[at].first) + "\"" +
                (at == 0 ? " checked" : "") + ">" + htmlText(options[at].second) + "</label>\n";
    return html + "</fieldset>\n";
}

// The choices an item's fields give its form: the count, from 1 to the field's largest, and each
// option list.
std::string fieldChoices(const nlohmann::json& fields)
{
    std::string html;
    for (const auto& field : fields.is_array() ? fields : nlohmann::json::array()) {
        const auto type = textOf(field, "value_type");
        if (type == "count") {
            std::vector<std::pair<std::string, std::string>> counts;
            const auto most = std::clamp<std::int64_t>(countFromText(textOf(field, "value")), 1, kMostCountsOffered);
            for (std::int64_t count = 1; count <= most; ++count)
                counts.emplace_back(std::to_string(count), std::to_string(count) + textOf(field, "unit"));
            html += choice(textOf(field, "name"), kCountName, counts);
        } else if (type == "array_string") {
            std::vector<std::pair<std::string, std::string>> options;
            for (const auto& option : ns::JsonReader::parse(textOf(field, "value")))
                if (option.is_string())
                    options.emplace_back(option.get<std::string>(), option.get<std::string>());
            if (!options.empty())
                html += choice(textOf(field, "name"), kOptionName, options);
        }
    }
    return html;
}

// The sign-up form of `item` (as its form shows it) of the event `eventId`, for `viewer`.
std::string signUpForm(const std::string& eventId, const nlohmann::json& shown, const PageViewer& viewer)
{
    std::vector<std::pair<std::string, std::string>> ways;
    for (const auto& [type, name] : kPayWays)
        ways.emplace_back(type, name);
    return "<form action=\"/event/" + htmlText(eventId) + "/signup\" method=\"get\">\n" + hidden("viewer", viewer.account) +
           hidden("pass", viewer.pass) + hidden(kPageFormKey, newSecret()) + hidden("item", textOf(shown, "id")) +
           fieldChoices(shown.value("huodong_ext", nlohmann::json::array())) + choice("支付方式", "pay_type", ways) +
           "<button type=\"submit\">报名</button>\n</form>\n";
}

// An item of the event `eventId` as its pages show it: with its sign-up form for `viewer`, when
// it has a place left, or what stands in the form's place.
std::string itemSection(const WorldState& world, const std::string& eventId, const nlohmann::json& item, const char* heading,
                        const std::optional<PageViewer>& viewer)
{
    const auto shown = eventItemShown(world, eventId, item);
    std::string section = std::string("<") + heading + ">" + htmlText(textOf(shown, "huodong_name")) + "</" + heading + ">\n";
    section += paragraph("报名费：" + textOf(shown, "huodong_price") + " 元");
    section += fieldLines(shown.value("huodong_ext", nlohmann::json::array()));
    const auto orders = item.value("order_detail", nlohmann::json::object());
    if (const auto told = textOf(orders, "activity_share_des"); !told.empty())
        section += paragraph(told);
    if (textOf(orders, "activity_lottery") == "1")
        section += paragraph(textOf(orders, "activity_lottery_des"));
    if (!viewer)
        return section;
    if (placesLeft(world, eventId, item) == 0)
        return section + paragraph("报名名额已满");
    return section + signUpForm(eventId, shown, *viewer);
}

// The ways the page pays, for a page whose forms do not offer them.
std::string payWaysList()
{
    std::string ways = "<ul>\n";
    for (const auto& [type, name] : kPayWays)
        ways += std::string("<li>") + name + "</li>\n";
    return ways + "</ul>\n";
}

std::string page(const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           htmlText(title) + "</title>\n</head>\n<body>\n" + body + "</body>\n</html>\n";
}

// A page of an event or an item: its body, and the ways it pays when no form offers them.
std::string eventItemsPage(const std::string& title, std::string body)
{
    if (body.find("<form") == std::string::npos)
        body += payWaysList();
    return page(title, body);
}

// A declared bridge script of the page (ui::PageScripts): `attributes` with `data` as its literal,
// which can never end the script early.
std::string bridgeScript(const std::string& attributes, const nlohmann::json& data)
{
    auto literal = data.is_null() ? std::string() : data.dump();
    for (auto at = literal.find("</"); at != std::string::npos; at = literal.find("</", at))
        literal.replace(at, 2, "<\\/");
    return "<script type=\"application/json\" " + attributes + ">" + literal + "</script>\n";
}

// What the order `id`, made by a page form, shows on its answer page.
std::string orderSection(const WorldState& world, const std::string& id)
{
    const auto* signedUp = world.row("event_orders", id);
    const auto* order = world.row("orders", id);
    if (!signedUp || !order)
        return paragraph("订单不存在");
    const auto& detail = (*order)["detail"];
    const auto facts = eventOrderItemFacts(world, *signedUp);
    std::string section = "<h2>" + htmlText(textOf(facts, "activity_name")) + "</h2>\n";
    const auto rows = signedUp->value("activity_ext", nlohmann::json::object());
    for (const char* group : {"section0", "section1"})
        for (const auto& row : rows.value(group, nlohmann::json::array()))
            section += paragraph(textOf(row, "name") + "：" + textOf(row, "value") + textOf(row, "unit"));
    section += paragraph("合计：" + textOf(*signedUp, "total_fee") + " 元");
    const auto payType = textOf(detail, "pay_type");
    section += paragraph("支付方式：" + payWayName(payType));
    const auto status = textOf(*signedUp, "order_status");
    if (status == kEventAwaitingPayment)
        return section + paragraph("订单已提交，正在支付…") +
               bridgeScript("data-bridge-call=\"payForJSInKvr\"", {{"play_order_id", id}, {"pay_type", payType}}) +
               bridgeScript("data-bridge-handler=\"payInKvrCallback\" data-then=\"reload\"", nullptr);
    if (status == kEventPaid || status == kEventPlayed)
        return section + paragraph("报名成功，订单已支付");
    return section + paragraph(status == kEventExpired ? "订单已过期，未支付" : "订单已取消");
}

} // namespace

void keepPagePass(WorldState& world, const std::string& account)
{
    if (const auto* kept = world.row(kPagePasses, account); !kept || textOf(*kept, "pass").empty())
        world.put(kPagePasses, account) = {{"pass", newSecret()}};
}

std::string eventPageAddressFor(const WorldState& world, const std::string& address, const std::string& account)
{
    const auto* kept = world.row(kPagePasses, account);
    const auto pass = kept ? textOf(*kept, "pass") : std::string();
    if (pass.empty() || !isEventPage(address))
        return address;
    return address + "?viewer=" + ns::percentEncode(account) + "&pass=" + pass;
}

PassedPageAddress passedPageAddress(const std::string& address)
{
    const auto query = address.find('?');
    PassedPageAddress taken{address.substr(0, query), {}, {}};
    if (query == std::string::npos)
        return taken;
    std::string_view rest = std::string_view(address).substr(query + 1);
    while (!rest.empty()) {
        const auto pair = rest.substr(0, rest.find('&'));
        rest.remove_prefix(std::min(rest.size(), pair.size() + 1));
        const auto equals = pair.find('=');
        const auto value = ns::percentDecode(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1)).value_or("");
        if (pair.substr(0, equals) == "viewer")
            taken.viewer = value;
        else if (pair.substr(0, equals) == "pass")
            taken.pass = value;
    }
    return taken;
}

std::optional<std::string> pageViewer(const WorldState& world, const std::string& viewer, const std::string& pass)
{
    const auto* kept = world.row(kPagePasses, viewer);
    if (!kept || !world.user(viewer) || !sameSecret(textOf(*kept, "pass"), pass))
        return std::nullopt;
    return viewer;
}

std::optional<std::string> eventPage(const WorldState& world, const std::string& address, const std::optional<PageViewer>& viewer)
{
    if (!isEventPage(address))
        return std::nullopt;
    for (const auto& [id, event] : world.rows("events").items()) {
        const auto items = event.value("items", nlohmann::json::array());
        if (textOf(event, "h5_link_url") == address || textOf(event, "share_link") == address) {
            const auto name = textOf(event, "compain_name");
            std::string body = "<h1>" + htmlText(name) + "</h1>\n";
            for (const auto& item : items)
                body += itemSection(world, id, item, "h2", viewer);
            return eventItemsPage(name, body);
        }
        for (const auto& item : items)
            if (textOf(item, "huodong_url") == address || textOf(item.value("order_detail", nlohmann::json::object()), "share_url") == address)
                return eventItemsPage(textOf(item, "huodong_name"), itemSection(world, id, item, "h1", viewer));
    }
    return std::nullopt;
}

std::string signUpAnswerPage(const WorldState& world, const std::string& eventId, const std::optional<PageViewer>& viewer,
                             const nlohmann::json& reply)
{
    const auto* event = world.row("events", eventId);
    std::string body = "<h1>" + htmlText(event ? textOf(*event, "compain_name") : std::string()) + "</h1>\n";
    if (!viewer)
        return page("报名未成功", body + paragraph("请在客户端登录后，从首页的活动进入报名"));
    if (textOf(reply, "code") != "8000")
        return page("报名未成功", body + paragraph(textOf(reply, "msg")));
    const auto id = textOf(reply, "result");
    const auto* signedUp = world.row("event_orders", id);
    const auto status = signedUp ? textOf(*signedUp, "order_status") : std::string();
    const auto title = status == kEventAwaitingPayment ? "等待支付" : status == kEventPaid || status == kEventPlayed ? "报名成功" : "报名结果";
    return page(title, body + orderSection(world, id));
}

} // namespace devserver
