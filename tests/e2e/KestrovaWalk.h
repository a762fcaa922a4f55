#pragma once
// The fixture of the walks: the kestrova program run with a script against the stand-in service,
// through libcurl. Each area's walks live in a file of their own beside this one and share it.
#include "support/PlatformTest.h"

#include "devserver/DevServer.h"
#include "devserver/ServiceTime.h"
#include "devserver/WorldDates.h"
#include "devserver/WorldPeople.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kvr::test {

struct ProgramRun {
    int status = -1;
    std::string output;
    std::string errors;
};

class KestrovaTest : public PlatformTest {
protected:
    void SetUp() override;

    std::filesystem::path home() const { return dataRoot() / "home"; }

    /// A user signed in by an earlier run, kept as `archive` (the session archive's JSON, its "token"
    /// the account's public id): the service opened a session for him, which the archive keeps as
    /// its token beside the public id ("user_token"), and the launch logs in to IM automatically.
    /// The session.
    std::string signedInByAnEarlierRun(const std::string& archive);

    /// The conversations the stand-in holds for `account`, with the device's chat `drafts` (by
    /// session), beside the walk as "conversations.json" for "im conversations".
    void withTheStandInsConversations(const std::string& account, const nlohmann::json& drafts = nlohmann::json::object());

    std::filesystem::path writeFile(const std::string& name, const std::string& text);

    /// Runs kestrova with `script` against the server, with a fresh data root; its output and status.
    /// Each "wait <n> for <text>" of the script may take five times as long (see allowingForLoad).
    ProgramRun runScript(const std::string& script);
    /// The same, with the server as the IM service's other side too (--im-service).
    ProgramRun runScriptWithTheImService(const std::string& script);
    /// The stand-in service restarts: a new one from the same seed, whose IM side knows no session
    /// and holds no event; once keepTheWorldInAStateFile() was called, one that meets the world it
    /// left in its state file and hands out what its IM side kept and did not hand out before.
    void restartTheService();
    /// The service from now on keeps its world in a state file below the data root, as
    /// kvr-devserver --state does, and its IM side hands out what it kept at each start; it restarts.
    void keepTheWorldInAStateFile();
    /// A session of the person `account` on the server's IM side, logged in as their client would.
    std::string imSessionOf(const std::string& account);
    /// The texts that arrived for `session` on the server's IM side, in order.
    std::vector<std::string> imTextsFor(const std::string& session);

    /// The walks run on the real clock, side by side with the rest of the suite, under the sanitizers
    /// and on machines as small as two cores: a screen that shows within a second on a quiet machine
    /// can take several on a loaded one. A "wait <n> for <text>" line ends as soon as its text
    /// shows, so a longer bound costs a passing walk nothing; plain waits are kept as written.
    static std::string allowingForLoad(const std::string& script);

    /// Runs kestrova with `arguments` in the test's folder, its standard input read from `input`
    /// (else nothing), against the server, with `settings` ("NAME=value") in its environment ahead of
    /// the server's; its output, errors and status.
    ProgramRun run(const std::vector<std::string>& arguments, const std::filesystem::path& input = "/dev/null",
                   const std::vector<std::string>& settings = {});
    ProgramRun runWalk(const std::string& script, std::vector<std::string> arguments);

    /// The body of the last call of `method` the server received (null when none).
    nlohmann::json lastCall(const std::string& method) const;

    /// Whether the snapshot `name` was written.
    bool showsFile(const std::string& name) const;

    std::unique_ptr<devserver::DevServer> server;

private:
    bool keepsItsWorld_ = false;
};

/// Whether `outline` (a run's output, or a part of it) shows `text`.
inline bool outlineShows(std::string_view outline, std::string_view text) { return outline.find(text) != std::string_view::npos; }

/// How a record list shows a time `daysBefore` days before today on the service's clock, at `clock`
/// ("12月17日 19:01"): with its year in front ("2025年12月17日 19:01") when `yearOfAnotherYear` and
/// that day's year is not this one.
inline std::string recordTimeText(int daysBefore, const std::string& clock, bool yearOfAnotherYear = true)
{
    const auto now = std::time(nullptr);
    const auto day = devserver::serviceTime(now - daysBefore * 24 * 3600);
    const bool anotherYear = yearOfAnotherYear && day.substr(0, 4) != devserver::serviceTime(now).substr(0, 4);
    return (anotherYear ? day.substr(0, 4) + "年" : std::string()) + day.substr(5, 2) + "月" + day.substr(8, 2) + "日 " + clock;
}

/// How a list shows how long ago something the seed dates `dated` ("@day-1 18:20:00", relative to the
/// day the world started, today) happened, read now: "15小时前", "1天前".
inline std::string agoTextNow(const std::string& dated)
{
    const auto now = std::time(nullptr);
    nlohmann::json written = dated;
    devserver::writeOutDates(written, now);
    const auto at = devserver::timeOfServiceTime(written.get<std::string>());
    return at ? devserver::agoText(std::max<std::int64_t>(0, (now - *at) / 60)) : std::string();
}

/// A visitor taps the order button and signs in as the buyer; the tab bar shows again.
inline constexpr const char* kSignInFromTheOrderButton = "wait 20 for tab bar:\n"
                                                         "locate 31.2304 121.4737\n"
                                                         "tap 约TA\n"
                                                         "wait 5 for 手机注册\n"
                                                         "tap phone\n"
                                                         "type 13800138000\n"
                                                         "tap password\n"
                                                         "type 123456\n"
                                                         "tap 确定\n"
                                                         "wait 20 for tab bar:\n"
                                                         "wait 2\n";

/// The timeline opened until its first feed shows, its replies notice read (the notice above the
/// lists folds away) and closed again.
inline constexpr const char* kOpenTheTimelineAndReadItsReplies = "open TimeLineViewController\n"
                                                                 "wait 10 for 周末开黑，有人一起吗\n"
                                                                 "wait 1\n"
                                                                 "tap 查看2条消息\n"
                                                                 "wait 10 for 这套皮肤好看\n"
                                                                 "back\n"
                                                                 "wait 2\n";

/// kSignInFromTheOrderButton as the account of `mobile` (password "123456").
inline std::string signInFromTheOrderButtonAs(const std::string& mobile)
{
    std::string script = kSignInFromTheOrderButton;
    script.replace(script.find("13800138000"), 11, mobile);
    return script;
}

/// Signs in as 小鹿, the owner of 周末开黑 (group 61).
inline const std::string kSignInAsTheGroupOwner = signInFromTheOrderButtonAs("13700137000");

/// From the tab bar: the profile of the god in `profile` (shown by `name`), its order guide, then
/// 约TA to the direct order form.
inline std::string toTheOrderFormOf(const std::string& profile, const std::string& name)
{
    return "open UserProfileDetailViewController " + profile + "\nwait 5 for " + name +
           "\nwait 2\ntap [user_god_guide]\nwait 1\ntap 约TA\nwait 5 for screen: InviteTAViewController\n";
}

/// On the direct order form: the first time offered and the buyer's favourite place.
inline constexpr const char* kFillTheTimeAndTheFavouritePlace = "tap 选择时间\n"
                                                                "wait 2 for 确定\n"
                                                                "wait 1\n"
                                                                "tap 确定\n"
                                                                "wait 1\n"
                                                                "tap [favourite_order]\n"
                                                                "wait 2 for 星海KTV(人民广场店)\n"
                                                                "tap 星海KTV(人民广场店)\n"
                                                                "wait 1\n";

/// Signed in from the tab bar: a direct order to 阿峰 (his profile written to "feng.json"), paid from
/// the balance, then back to the Message tab.
inline const std::string kPayADirectOrderToFengThenOpenTheMessages = std::string(kSignInFromTheOrderButton) +
                                                                     toTheOrderFormOf("feng.json", "阿峰") +
                                                                     "wait 5 for K歌\n"
                                                                     "wait 2\n" +
                                                                     kFillTheTimeAndTheFavouritePlace +
                                                                     "tap 下单\n"
                                                                     "wait 3 for 支付 50元\n"
                                                                     "wait 1\n"
                                                                     "tap 支付 50元\n"
                                                                     "wait 5 for screen: UnfinishedOrderDetailViewController\n"
                                                                     "back\n"
                                                                     "wait 1\n"
                                                                     "tap 消息\n"
                                                                     "wait 3 for screen: MessageListViewController\n";

/// From the tab bar, signed in as the wallet's account (balance 100.00): the Me tab, then its wallet.
inline constexpr const char* kOpenTheWallet = "wait 20 for tab bar:\n"
                                              "wait 3\n"
                                              "tap 我的\n"
                                              "wait 5 for 我的钱包\n"
                                              "wait 5 for 100.00\n"
                                              "tap 我的钱包\n";

/// From the wallet: the balance account, then its journal, until its gift rows show.
inline constexpr const char* kFromTheWalletToTheBalanceJournal = "tap 余额账户\n"
                                                                 "wait 5 for 余额少于100元不可提现，提现金额为10的倍数\n"
                                                                 "tap gengduo\n"
                                                                 "wait 2 for 账户明细\n"
                                                                 "tap 账户明细\n"
                                                                 "wait 5 for 红包/打赏\n";

/// From the tab bar: publishes a request for one round of 王者荣耀 at any time.
inline constexpr const char* kPublishARequest = "tap 约TA\n"
                                                "wait 5 for 发布订单\n"
                                                "wait 1\n"
                                                "tap 发布订单\n"
                                                "wait 5 for 线上游戏 王者荣耀\n"
                                                "tap 确定\n"
                                                "wait 5 for 不限\n"
                                                "tap 选择时间\n"
                                                "wait 5 for 数量\n"
                                                "tap 确定\n"
                                                "wait 5 for 1局\n"
                                                "tap 发布订单\n";

/// From the tab bar: publishes an order request and opens the page of 小满, a god of 王者荣耀 who
/// responded to it.
inline const std::string kPublishAndOpenARespondingGod = std::string(kPublishARequest) + "wait 5 for 小满\n"
                                                                                         "wait 1\n"
                                                                                         "tap 小满的头像\n"
                                                                                         "wait 5 for 单价30元/局\n";

/// From the tab bar: signs up for the event item of "item.json" ({"item": 0}: 陪玩一小时) through the
/// wallet app, which the user leaves unpaid; back on the tab bar, the order waits for its payment.
constexpr const char* kSignUpLeftUnpaid = "open KvrEventViewController item.json\n"
                                          "wait 5 for screen: KvrEventViewController\n"
                                          "tap 报名\n"
                                          "wait 5 for screen: OrderKvrEventViewController\n"
                                          "tap 报名\n"
                                          "wait 3\n"
                                          "tap 支付宝支付\n"
                                          "tap 支付 12.50元\n"
                                          "wait 2\n"
                                          "pay wallet cancel\n"
                                          "wait 2 for 支付取消\n"
                                          "tap 确定\n"
                                          "wait 1\n"
                                          "back\n"
                                          "wait 1\n"
                                          "back\n"
                                          "wait 1\n"
                                          "back\n"
                                          "wait 2 for tab bar:\n";

/// The outline of `output` that starts with the screen `screen` (its class name), up to the next
/// screen; "" when it shows nowhere.
std::string outlineOf(const std::string& output, const std::string& screen);

/// The text of the first label after `anchor` in `outline`; "" when there is none.
inline std::string labelAfter(const std::string& outline, const std::string& anchor)
{
    static constexpr std::string_view kLabel = "- Label \"";
    const auto at = outline.find(anchor);
    const auto label = at == std::string::npos ? std::string::npos : outline.find(kLabel, at + anchor.size());
    if (label == std::string::npos)
        return {};
    const auto begin = label + kLabel.size();
    return outline.substr(begin, outline.find('"', begin) - begin);
}

/// The row of a list in `outline` (its "- row" line and the lines of its views) whose views show
/// `text`; "" when no row does.
std::string rowShowing(const std::string& outline, const std::string& text);

/// A chat opened from a notice of `peer` (`name`), as the lock screen opens it.
std::string openChatFromNotice(const std::string& peer, const std::string& name);

} // namespace kvr::test
