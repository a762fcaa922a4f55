/*
 * Takes the typed message from the bar button through a trim and a blank check into one request,
 * whose answer decides whether the screen pops. The text view is built on first use, so loading,
 * layout and submitting all reach the same one through textView(). The answer handler and the pop
 * are tied weakly to the screen, so neither needs it to be still there.
 */
#include "ViewControllers/RequestJoinGroupViewController/RequestJoinGroupViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/GroupRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"

#include "foundation/Log.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kJoinHudSeconds = 0.25;
constexpr double kJoinTextTop = 16;
constexpr double kJoinTextHeight = 160;

} // namespace

const std::shared_ptr<ui::TextView>& RequestJoinGroupViewController::textView()
{
    if (!textView_) {
        textView_ = std::make_shared<ui::TextView>();
        textView_->setBackgroundColor(ui::Color::whiteColor());
        textView_->setCornerRadius(5);
    }
    return textView_;
}

void RequestJoinGroupViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Request to verify"));
    view()->setBackgroundColor(ui::Color::white(0.973));
    // The text view scrolls, and its frame already starts below the top bar, so an automatic inset
    // would push the text down a second time.
    automaticallyAdjustsScrollViewInsets = false;
    view()->addSubview(textView());
    navigationItem().setRightBarButtonItem(
        ui::BarButtonItem::withTitle(localizedString("Submit"), ui::weakAction(this, &RequestJoinGroupViewController::submitBarButtonAction)));
    navigationItem().setBackBarButtonItem(ui::BarButtonItem::withTitle("", nullptr));
}

void RequestJoinGroupViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    // Set on each layout pass because the guide length and the width are not final at load. With a
    // guide of 64 the field starts at 80.
    textView()->setFrame({0, topLayoutGuideLength() + kJoinTextTop, view()->bounds().width(), kJoinTextHeight});
}

void RequestJoinGroupViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    textView()->becomeFirstResponder();
}

// Two quick taps send two requests: the button stays active while one is on its way.
void RequestJoinGroupViewController::submitBarButtonAction()
{
    // The trimmed text is both checked and sent, so "  hi " goes out as "hi" and spaces alone
    // count as empty.
    const auto message = wrapper::trim(textView()->text());
    if (message.empty()) {
        KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Verify message is empty or illegal"), kJoinHudSeconds);
        return;
    }
    // The group id is handed on as it is, even when it holds no value. The failure handler
    // captures nothing and so runs without the screen.
    std::make_shared<RequestJoinGroupRequest>(MySelfSingleton::sharedInstance().token(), groupId_, message)
        ->start(ui::weakCall(this, &RequestJoinGroupViewController::joinAnswered), [](const std::shared_ptr<net::Request>&) {
            KVR_LOGW("the join request got no answer");
        });
}

void RequestJoinGroupViewController::joinAnswered(const std::shared_ptr<net::Request>& request)
{
    // A refusal returns before anything is changed, leaving the message in place for another
    // submit.
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kJoinHudSeconds);
        return;
    }
    // The pop goes along as the message's callback, so it is not run here. It holds the screen
    // weakly and does nothing once the screen is gone.
    KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Request send succeed"), kJoinHudSeconds,
                                      [weakSelf = weak_from_this()] {
                                          // A screen already off its stack has no navigation to pop.
                                          const auto self = weakSelf.lock();
                                          if (auto* navigation = self ? self->navigationController() : nullptr)
                                              navigation->popViewController(true);
                                      });
}

} // namespace kvr
