/*
 * Puts a more sheet built from a fixture over a plain white screen and notes on a label which of
 * the sheet's blocks ran last. The constructor builds the sheet and the label, viewDidLoad lays
 * the label out and fills in the blocks, and the first viewDidAppear presents the sheet, so its
 * buttons have their blocks before they can be tapped. The opener owns the sheet and the sheet
 * holds the blocks, so the blocks reach back through a weak pointer; a strong one would keep the
 * two alive for good.
 */
#include "shell/MoreSheetOpener.h"

#include "KShareMethod.h"
#include "Models/KvrModelMapper.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "shell/Registry.h"

#include "ui/ConstraintMaker.h"

#include <limits>

namespace kvr::shell {
namespace {

/// The fixture's style; anything but a whole number not below 0 gives a style above 6 (an empty sheet).
unsigned long styleOf(const nlohmann::json& fixture)
{
    const auto style = fixture.find("style");
    // A JSON number read from text counts as unsigned when it has no minus sign, fraction or
    // exponent: 3 passes, while -1, 3.0 and "3" fall through to the maximum.
    if (style != fixture.end() && style->is_number_unsigned())
        return style->get<unsigned long>();
    return std::numeric_limits<unsigned long>::max();
}

template <class Model>
std::shared_ptr<Model> modelOf(const nlohmann::json& fixture, const char* key)
{
    const auto value = fixture.find(key);
    return value != fixture.end() ? KvrModelMapper::modelFromJson<Model>(*value) : nullptr;
}

} // namespace

MoreSheetOpener::MoreSheetOpener(const nlohmann::json& fixture)
    : sheet_(std::make_shared<KvrMoreViewController>(styleOf(fixture), modelOf<UserProfile>(fixture, "profile"),
                                                     modelOf<Feed>(fixture, "feed"), nullptr)),
      shareTitle_(fixtureText(fixture, "title")), shareLink_(fixtureText(fixture, "url")),
      lastAction_(std::make_shared<ui::Label>())
{
    hidesBottomBarWhenPushed = true; // the sheet lies along the bottom edge, as over the screens that open it
}

void MoreSheetOpener::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("更多");
    view()->setBackgroundColor(ui::Color::white(1));
    lastAction_->setTextAlignment(ui::TextAlignment::Center);
    view()->addSubview(lastAction_);
    lastAction_->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().equalToSuperview();
        make.top().equalToSuperview().offset(120);
    });
    // Must not move to the constructor: weak_from_this() is empty until a shared_ptr owns the
    // opener, and the blocks would then do nothing.
    wireBlocks();
}

void MoreSheetOpener::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    // Sets the flag and tests its old value in one step, so coming back to this screen does not
    // open the sheet a second time.
    if (std::exchange(opened_, true))
        return;
    popup::presentPopupViewController(*this, sheet_, true, nullptr);
}

void MoreSheetOpener::wireBlocks()
{
    const std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    const auto close = [weakSelf](const std::string& role) {
        if (auto self = std::static_pointer_cast<MoreSheetOpener>(weakSelf.lock())) {
            popup::dismissPopupViewControllerAnimated(*self, true, nullptr);
            self->lastAction_->setText(role);
        }
    };
    auto& blocks = sheet_->blocks;
    sheet_->kvrMoreCancelBlock = [close] { close("cancel"); };
    // The scene picks both the label text and the share target: share(1) dismisses the sheet,
    // notes "weixin timeline" and then shares with scene 1.
    const auto share = [weakSelf, close](int scene) {
        return [weakSelf, close, scene] {
            close(scene == 0 ? "weixin session" : "weixin timeline");
            if (auto self = std::static_pointer_cast<MoreSheetOpener>(weakSelf.lock()))
                KShareMethod::weixinShareWithTitle(self->shareTitle_, "", nullptr, self->shareLink_, scene);
        };
    };
    blocks.shareToWeixinSessionBlock = share(0);
    blocks.shareToWeixinTimelineBlock = share(1);
    // Blocks that differ only in the text they note; a new one of that kind needs just a row here.
    const std::pair<KvrMoreBlocks::Action KvrMoreBlocks::*, const char*> roles[] = {
        {&KvrMoreBlocks::shareToKvrFriendBlock, "kvr friend"}, {&KvrMoreBlocks::unfollowBlock, "unfollow"},
        {&KvrMoreBlocks::unfriendBlock, "unfriend"},           {&KvrMoreBlocks::unfriendAndReportBlock, "report"},
        {&KvrMoreBlocks::deleteFeedBlock, "delete feed"},      {&KvrMoreBlocks::reportFeedBlock, "report feed"},
        {&KvrMoreBlocks::backToFeedListBlock, "back to feeds"}, {&KvrMoreBlocks::remarkBlock, "remark"},
        {&KvrMoreBlocks::refreshBlock, "refresh"},
    };
    for (const auto& [role, name] : roles)
        blocks.*role = [close, text = std::string(name)] { close(text); };
    // As the profile page does once the server accepts it, the star is taken at once and the sheet stays.
    blocks.collectFriendBlock = [weakSelf](const std::string& isStar) {
        if (auto self = std::static_pointer_cast<MoreSheetOpener>(weakSelf.lock())) {
            self->sheet_->changeCollectButton(isStar);
            self->lastAction_->setText("star " + isStar);
        }
    };
}

} // namespace kvr::shell
