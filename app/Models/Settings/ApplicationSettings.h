#pragma once
// The switches, texts, links and lists the server hands to every client ("GetAppSettings"). The
// client fetches them at most once a calendar day and keeps the last copy in the cache manager's
// archive; screens read that copy. Values are kept as the server sends them: switches are "1" (on)
// or anything else (off), amounts and counts are texts.
#include "Models/KvrModel.h"

#include "foundation/Date.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct ApplicationSettings : KvrModel {
    std::optional<std::string> activity_share_url;
    std::optional<std::string> app_share_url;
    std::optional<std::string> buylog_url;
    std::optional<std::string> dongtai_share_url;
    std::optional<std::string> god_share_url;
    std::optional<std::string> id;
    std::optional<std::string> is_open_seckill;
    std::optional<std::string> loading_android;
    std::optional<std::string> loading_begin_time;
    std::optional<std::string> loading_end_time;
    std::optional<std::string> loading_icon;
    std::optional<std::string> loading_iphone_4;
    std::optional<std::string> loading_iphone_5;
    std::optional<std::string> loading_iphone_6;
    std::optional<std::string> loading_iphone_6_plus;
    std::optional<std::string> loading_show_time;
    std::optional<std::string> newbie_god_index;
    std::optional<std::string> send_order_phone;
    std::optional<std::string> service_phone;
    std::optional<std::string> service_time;
    std::optional<std::string> shop_url;
    std::optional<std::string> team_activity_share_url;
    std::optional<std::string> wenjuan_url;
    std::optional<std::string> dashang_keyword;
    std::optional<std::string> is_view_laba;
    std::optional<std::string> is_view_createteam;
    std::optional<std::string> yue_btn_imgurl;
    std::optional<std::string> is_hidden_account;
    std::optional<std::string> god_max_cat_count;
    std::optional<std::string> bind_give_money;
    std::vector<std::string> withdraw_time;   // weekdays with withdrawal, "1" Monday to "7" Sunday
    std::vector<std::string> kefu_tokens;     // IM accounts of customer service
    std::optional<std::string> top_100_title;
    std::vector<std::string> black_keywords;
    std::optional<std::string> is_open_reserve;
    std::optional<std::string> yue_tips;

    /// Whether withdrawal is open on the calendar weekday (1 Sunday to 7 Saturday): a listed
    /// value v opens weekday v + 1, "7" opens Sunday; an empty list opens Monday only.
    bool isWithdrawalAllowedOnWeekday(int weekday) const;
    bool isWithdrawalAllowedOn(ns::Date date) const;

    /// The archive of the day the settings were last fetched, "yyyy-MM-dd".
    static constexpr const char* kFetchDayArchiveFile = ".getAppSettingsDateArchiver";
    /// Fetches the settings unless they were fetched today (by the device's calendar). On "8000"
    /// stores today's date and the settings and hands them to `onFetched`; any other outcome stores
    /// nothing, so the next call asks again.
    static void fetchOncePerDay(const std::optional<std::string>& token,
                                std::function<void(const ApplicationSettings&)> onFetched = {});
};
KVR_DESCRIBE_STRUCT(ApplicationSettings, (KvrModel),
                    (activity_share_url, app_share_url, buylog_url, dongtai_share_url, god_share_url, id,
                     is_open_seckill, loading_android, loading_begin_time, loading_end_time, loading_icon,
                     loading_iphone_4, loading_iphone_5, loading_iphone_6, loading_iphone_6_plus, loading_show_time,
                     newbie_god_index, send_order_phone, service_phone, service_time, shop_url,
                     team_activity_share_url, wenjuan_url, dashang_keyword, is_view_laba, is_view_createteam,
                     yue_btn_imgurl, is_hidden_account, god_max_cat_count, bind_give_money, withdraw_time,
                     kefu_tokens, top_100_title, black_keywords, is_open_reserve, yue_tips))

} // namespace kvr
