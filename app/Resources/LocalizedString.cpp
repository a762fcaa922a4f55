#include "Resources/LocalizedString.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kvr {
namespace {

using Entry = std::pair<std::string_view, std::string_view>;

// Sorted by key. Entries whose text fills in a value: "%@" takes a text, "%.0f" a number.
constexpr auto kTable = std::to_array<Entry>({
    {"AboutMe", "我的"},
    {"Aquarius", "水瓶座"},
    {"Aries", "白羊座"},
    {"Back To Feed List", "回到动态列表"},
    {"Cancel", "取消"},
    {"Cancer", "巨蟹座"},
    {"Capricornus", "摩羯座"},
    {"Delete", "删除"},
    {"Exploration", "发现"},
    {"Found New Version", "发现新版本"},
    {"Gemini", "双子座"},
    {"Invisible", "隐身"},
    {"Kvr Friend", "Kestrova好友"},
    {"Leo", "狮子座"},
    {"Libra", "天秤座"},
    {"Message", "消息"},
    {"More", "更多"},
    {"NSDateCategory.text1", "刚刚"},
    {"NSDateCategory.text14", "今天 %@"},
    {"NSDateCategory.text2", "%.0f分钟前"},
    {"NSDateCategory.text3", "%.0f小时前"},
    {"NSDateCategory.text4", "%.0f天前"},
    {"NSDateCategory.text5", "MM月dd日"},
    {"NSDateCategory.text6", "%.0f年前"},
    {"NSDateCategory.text7", "昨天 %@"},
    {"Order TA", "约TA"},
    {"Pisces", "双鱼座"},
    {"Refresh", "刷新"},
    {"Report", "举报"},
    {"Report Feed", "举报动态"},
    {"Sagittarius", "射手座"},
    {"Scorpio", "天蝎座"},
    {"Server Error", "服务器错误"},
    {"Share To", "分享到"},
    {"Share To Friend", "分享给好友"},
    {"Star-marked Friends", "星标好友"},
    {"Taurus", "金牛座"},
    {"Unfollow", "取消关注"},
    {"Unfriend", "拉黑"},
    {"Unknown", "未知"},
    {"Update", "更新"},
    {"Virgo", "处女座"},
    {"Weibo", "微博"},
    {"Wexin Friend", "微信好友"},
    {"Wexin Timeline", "朋友圈"},
    {"open", "打开"},
    {"user.remark", "备注名"},
});

static_assert(std::is_sorted(kTable.begin(), kTable.end()), "the string table is looked up by binary search");

} // namespace

std::string localizedString(std::string_view key) {
    const auto keyBefore = [](const Entry& entry, std::string_view wanted) { return entry.first < wanted; };
    const auto entry = std::lower_bound(kTable.begin(), kTable.end(), key, keyBefore);
    return std::string(entry != kTable.end() && entry->first == key ? entry->second : key);
}

} // namespace kvr
