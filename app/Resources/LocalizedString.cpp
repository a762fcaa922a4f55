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
    {"Cancel Selected Coupon", "不使用优惠券"},
    {"Cancer", "巨蟹座"},
    {"Capricornus", "摩羯座"},
    {"Choose Coupon", "选择优惠券"},
    {"Confirm", "确定"},
    {"Coupons help", "优惠券说明"},
    {"Delete", "删除"},
    {"Exchange", "兑换"},
    {"Exploration", "发现"},
    {"Found New Version", "发现新版本"},
    {"Gemini", "双子座"},
    {"History coupons", "历史优惠券"},
    {"Input for code", "请输入兑换码"},
    {"Invisible", "隐身"},
    {"KVR Account", "余额账户"},
    {"KVR Balance", "余额支付"},
    {"Kvr Friend", "Kestrova好友"},
    {"Leo", "狮子座"},
    {"Libra", "天秤座"},
    {"Load Failed", "加载失败"},
    {"Message", "消息"},
    {"Method of payment", "支付方式"},
    {"More", "更多"},
    {"My coupon", "我的优惠券"},
    {"NSDateCategory.text1", "刚刚"},
    {"NSDateCategory.text14", "今天 %@"},
    {"NSDateCategory.text2", "%.0f分钟前"},
    {"NSDateCategory.text3", "%.0f小时前"},
    {"NSDateCategory.text4", "%.0f天前"},
    {"NSDateCategory.text5", "MM月dd日"},
    {"NSDateCategory.text6", "%.0f年前"},
    {"NSDateCategory.text7", "昨天 %@"},
    {"Order TA", "约TA"},
    {"OverUsed", "已使用"},
    {"Overdue", "已过期"},
    {"Pay Success", "支付成功"},
    {"Payment", "充值金额"},
    {"Payment records", "充值记录"},
    {"Pisces", "双鱼座"},
    {"Processing", "处理中..."},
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
    {"The balance", "余额"},
    {"Unfollow", "取消关注"},
    {"Unfriend", "拉黑"},
    {"Unknown", "未知"},
    {"Unusable Coupon", "不可用优惠券"},
    {"Update", "更新"},
    {"Usable Coupon", "可用优惠券"},
    {"VURN Account", "会员账户"},
    {"Virgo", "处女座"},
    {"Waiting For Three minutes", "到账可能需要三分钟，请耐心等待"},
    {"Weibo", "微博"},
    {"Wexin Friend", "微信好友"},
    {"Wexin Timeline", "朋友圈"},
    {"Will be valid until", "有效期至"},
    {"Yuan", "元"},
    {"alibabaPay", "支付宝支付"},
    {"open", "打开"},
    {"user.remark", "备注名"},
    {"wechatPay", "微信支付"},
});

static_assert(std::is_sorted(kTable.begin(), kTable.end()), "the string table is looked up by binary search");

} // namespace

std::string localizedString(std::string_view key) {
    const auto keyBefore = [](const Entry& entry, std::string_view wanted) { return entry.first < wanted; };
    const auto entry = std::lower_bound(kTable.begin(), kTable.end(), key, keyBefore);
    return std::string(entry != kTable.end() && entry->first == key ? entry->second : key);
}

} // namespace kvr
