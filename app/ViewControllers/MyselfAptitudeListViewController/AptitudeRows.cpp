/*
 * Sends the member request on behalf of a list screen and maps an application state to the screen
 * that should open. Both callbacks hold the screen weakly, so a pending request does not keep a
 * closed screen alive, and a reply that comes after it is gone is dropped before anything is
 * adopted.
 */
#include "ViewControllers/MyselfAptitudeListViewController/AptitudeRows.h"

#include "KvrNestUtility.h"
#include "MemberInfoAdoption.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "MySelfSingleton.h"
#include "ViewControllers/AuthenticationWaitingForAuditViewController/AuthenticationWaitingForAuditViewController.h"
#include "ViewControllers/UploadAptitudesViewController/ApplyAptitudeViewController.h"

#include "foundation/Log.h"
#include "ui/ProgressHUD.h"

namespace kvr::aptituderows {

void fetchOwnRecords(ui::ViewController& screen, std::function<void(const Myself& member)> arrived)
{
    KvrNestUtility::showHudWithTextInView(screen.view().get(), true, "");
    auto request = std::make_shared<GetMyselfInfoRequest>(MySelfSingleton::sharedInstance().token());
    request->start(
        [weakScreen = screen.weak_from_this(), arrived = std::move(arrived)](const std::shared_ptr<net::Request>& done) {
            const auto shown = weakScreen.lock();
            if (!shown)
                return;
            // The spinner goes first: hiding every HUD after the refusal text is shown would
            // remove that text too.
            ui::ProgressHUD::hideAllForView(*shown->view(), true);
            const auto reply = KvrResult::of(*done);
            if (!reply.succeeded()) {
                KvrNestUtility::showTextHudInView(shown->view().get(), true, reply.msg, 1);
                return;
            }
            // When the reply succeeds but yields no member, `arrived` is not called and the
            // caller's rows keep their state.
            if (const auto member = adoptMemberInfo(reply))
                arrived(*member);
        },
        [weakScreen = screen.weak_from_this()](const std::shared_ptr<net::Request>& failed) {
            KVR_LOGW("the own aptitude records got no answer (HTTP {})", failed->responseStatusCode());
            if (const auto shown = weakScreen.lock())
                ui::ProgressHUD::hideAllForView(*shown->view(), true);
        });
}

// The caller must handle the approved state itself and check or exclude null, since a state
// outside these three gives no screen. The aptitude goes to the rejected and not-applied screens,
// the record only to the rejected one.
std::shared_ptr<ui::ViewController> reviewOrApplicationScreen(unsigned state, const std::shared_ptr<Aptitude>& aptitude,
                                                              const std::shared_ptr<MyselfAptitude>& myselfAptitude)
{
    switch (state) {
    case aptitudestatus::kInReview:
        return std::make_shared<AuthenticationWaitingForAuditViewController>(std::string("2"));
    case aptitudestatus::kRejected:
        return std::make_shared<AuthenticationWaitingForAuditViewController>(std::string("3"), aptitude, myselfAptitude);
    case aptitudestatus::kNotApplied:
        return std::make_shared<ApplyAptitudeViewController>(aptitude);
    default:
        return nullptr;
    }
}

} // namespace kvr::aptituderows
