/*
 * Looks up display texts in two constant tables, the app's own and a small one for the photo
 * browser. Both public functions end in the same binary search, which depends on the tables being
 * sorted by key; the build checks that order. A miss is no error: the key comes back as the text.
 * Texts with placeholders are returned unfilled, so the caller has to format them.
 */
#include "Resources/LocalizedString.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace kvr {
namespace {

using Entry = std::pair<std::string_view, std::string_view>;

// Sorted by key. Entries whose text fills in a value: "%@" takes a text, "%.0f" a number.
constexpr auto kTable = std::to_array<Entry>({
    {"1 day", "1天"},
    {"15 minute", "15分钟"},
    {"3 day", "3天"},
    {"AboutMe", "我的"},
    {"Age", "年龄"},
    {"All", "全部"},
    {"Aquarius", "水瓶座"},
    {"Aries", "白羊座"},
    {"Back", "返回"},
    {"Back To Feed List", "回到动态列表"},
    {"Binding Iphone", "绑定手机"},
    {"Can resend", "后重新发送"},
    {"Cancel", "取消"},
    {"Cancel Selected Coupon", "不使用优惠券"},
    {"Cancer", "巨蟹座"},
    {"Capricornus", "摩羯座"},
    {"Choose Coupon", "选择优惠券"},
    {"ChooseGroupPosition", "选择群地点"},
    {"City", "城市"},
    {"Clipping", "剪辑"},
    {"Confirm", "确定"},
    {"Coupons help", "优惠券说明"},
    {"Delete", "删除"},
    {"Done", "完成"},
    {"Exchange", "兑换"},
    {"Exploration", "发现"},
    {"Female", "女"},
    {"Forgot password", "忘记密码?"},
    {"Found New Version", "发现新版本"},
    {"Gemini", "双子座"},
    {"Gender", "性别"},
    {"Get verify code", "获取验证码"},
    {"History coupons", "历史优惠券"},
    {"Input for code", "请输入兑换码"},
    {"Invisible", "隐身"},
    {"Invite Code", "邀请码"},
    {"KVR Account", "余额账户"},
    {"KVR Balance", "余额支付"},
    {"Kvr Friend", "Kestrova好友"},
    {"Leo", "狮子座"},
    {"Libra", "天秤座"},
    {"Load Failed", "加载失败"},
    {"Locate Failed", "定位失败"},
    {"Locating", "定位中"},
    {"Login", "登录"},
    {"Male", "男"},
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
    {"NearUsers", "附近的人"},
    {"Next Step", "下一步"},
    {"Nick name", "昵称"},
    {"Only support video form 3 seconds to 10 minutes", "仅支持3秒到10分钟的视频"},
    {"Optional", "选填"},
    {"Order TA", "约TA"},
    {"OverUsed", "已使用"},
    {"Overdue", "已过期"},
    {"Password", "密码"},
    {"Pay Success", "支付成功"},
    {"Payment", "充值金额"},
    {"Payment records", "充值记录"},
    {"Perfect information", "完善资料"},
    {"Phone Number", "手机号"},
    {"Phone Register", "手机注册"},
    {"Phone number", "手机号"},
    {"Photo Album", "从相册选择"},
    {"Pisces", "双鱼座"},
    {"Please choose gender", "请选择性别"},
    {"Please enter nickname", "请输入昵称"},
    {"Please enter phone number", "请输入手机号"},
    {"Please enter the password", "请输入密码"},
    {"Please enter verify code", "请输入验证码"},
    {"Please upload photo", "请上传头像"},
    {"Prewiew", "预览"},
    {"Processing", "处理中..."},
    {"Refresh", "刷新"},
    {"Register", "注册"},
    {"Report", "举报"},
    {"Report Feed", "举报动态"},
    {"Request Failed", "请求失败"},
    {"Sagittarius", "射手座"},
    {"Save Photo Succeed", "保存成功"},
    {"Save to Album", "保存到相册"},
    {"Scorpio", "天蝎座"},
    {"Search the city name", "搜索城市名称"},
    {"Second", "秒"},
    {"Server Error", "服务器错误"},
    {"Setting password", "设置密码"},
    {"Share To", "分享到"},
    {"Share To Friend", "分享给好友"},
    {"Star-marked Friends", "星标好友"},
    {"Take Photo", "拍照"},
    {"Taurus", "金牛座"},
    {"The Kestrova user agreement", "Kestrova用户协议"},
    {"The balance", "余额"},
    {"This device is not support camera", "该设备不支持拍照"},
    {"Unfollow", "取消关注"},
    {"Unfriend", "拉黑"},
    {"Unknown", "未知"},
    {"Unusable Coupon", "不可用优惠券"},
    {"Update", "更新"},
    {"Upload File Failed", "上传失败"},
    {"Usable Coupon", "可用优惠券"},
    {"VURN Account", "会员账户"},
    {"Verify Code", "验证码"},
    {"Virgo", "处女座"},
    {"Waiting For Three minutes", "到账可能需要三分钟，请耐心等待"},
    {"WeChat Not Installed", "未安装微信"},
    {"WeiXin Login", "微信登录"},
    {"Weibo", "微博"},
    {"Welcome Kvr", "进入Kestrova"},
    {"Wexin Friend", "微信好友"},
    {"Wexin Timeline", "朋友圈"},
    {"Where to Go?", "去哪儿玩?"},
    {"Will be valid until", "有效期至"},
    {"Yuan", "元"},
    {"alibabaPay", "支付宝支付"},
    {"lastOnlineTime", "最后在线时间"},
    {"map.detail", "地图详情"},
    {"open", "打开"},
    {"orinal_photo", "原图"},
    {"seconds micro video", "秒微视频"},
    {"user.remark", "备注名"},
    {"wechatPay", "微信支付"},
});

// A new entry in the wrong place stops the build, where the search could otherwise miss keys
// silently. The order is by bytes, not alphabetical: capitals come before small letters, so "Yuan"
// precedes "alibabaPay" and "Phone Register" stands between "Phone Number" and "Phone number".
// Digits compare one by one, which puts "NSDateCategory.text14" before "NSDateCategory.text2".
static_assert(std::is_sorted(kTable.begin(), kTable.end()), "the string table is looked up by binary search");

// The photo browser's own table ("of" has no entry: the counter reads "3 of 7").
constexpr auto kPhotoBrowserEntries = std::to_array<Entry>({
    {"Cancel", "取消"},
    {"Done", "完成"},
});

// The same search runs over this table, so it has to keep the same order.
static_assert(std::is_sorted(kPhotoBrowserEntries.begin(), kPhotoBrowserEntries.end()));

// Taking a span lets one function serve both tables, whose array types differ in length.
std::string lookUp(std::span<const Entry> table, std::string_view key)
{
    // Compares an entry with a bare key; the entry's text plays no part in the search.
    const auto keyBefore = [](const Entry& entry, std::string_view wanted) { return entry.first < wanted; };
    // Finds the first entry whose key is not less than the wanted one, which need not be a match:
    // "Agf" lands on "All".
    const auto entry = std::lower_bound(table.begin(), table.end(), key, keyBefore);
    // The end is tested before the entry is read, since a key sorting after the last one, such as
    // "zzz", leaves nothing to read. Both outcomes are copied into a new string, so the result
    // does not depend on how long the caller's key lives.
    return std::string(entry != table.end() && entry->first == key ? entry->second : key);
}

} // namespace

std::string localizedString(std::string_view key) { return lookUp(kTable, key); }

std::string localizedStringFromTable(std::string_view key, std::string_view table)
{
    // There is no fallback from this table to the app's: "Back" asked for here shows "Back",
    // although the app's table has "返回" for it.
    if (table == kPhotoBrowserTable)
        return lookUp(kPhotoBrowserEntries, key);
    // An unknown table name is not reported; it is answered from the app's table.
    return key.empty() ? std::string() : localizedString(key);
}

} // namespace kvr
