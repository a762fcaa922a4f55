#include "devserver/WorldEventPages.h"

#include "devserver/WebPages.h"
#include "devserver/WorldEvents.h"

#include "foundation/JsonReader.h"

#include <nlohmann/json.hpp>

namespace devserver {
namespace {

// The ways an event page pays an order it signed up for, through the client's bridge.
constexpr const char* kPayWays[] = {"余额支付", "微信支付", "支付宝支付"};

std::string paragraph(const std::string& text) { return "<p>" + htmlText(text) + "</p>\n"; }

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

// An item of the event `eventId` as its pages show it.
std::string itemSection(const WorldState& world, const std::string& eventId, const nlohmann::json& item, const char* heading)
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
    return section;
}

std::string page(const std::string& title, const std::string& body)
{
    std::string ways;
    for (const char* way : kPayWays)
        ways += std::string("<li>") + way + "</li>\n";
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           htmlText(title) + "</title>\n</head>\n<body>\n" + body + "<ul>\n" + ways + "</ul>\n</body>\n</html>\n";
}

} // namespace

std::optional<std::string> eventPage(const WorldState& world, const std::string& address)
{
    if (!isEventPage(address))
        return std::nullopt;
    for (const auto& [id, event] : world.rows("events").items()) {
        const auto items = event.value("items", nlohmann::json::array());
        if (textOf(event, "h5_link_url") == address || textOf(event, "share_link") == address) {
            const auto name = textOf(event, "compain_name");
            std::string body = "<h1>" + htmlText(name) + "</h1>\n";
            for (const auto& item : items)
                body += itemSection(world, id, item, "h2");
            return page(name, body);
        }
        for (const auto& item : items)
            if (textOf(item, "huodong_url") == address || textOf(item.value("order_detail", nlohmann::json::object()), "share_url") == address)
                return page(textOf(item, "huodong_name"), itemSection(world, id, item, "h1"));
    }
    return std::nullopt;
}

} // namespace devserver
