/*
 * Claims one order for the session's god and hands the outcome to the caller's blocks, through a
 * guard that both outcomes share.
 */
#include "ViewControllers/CompeteOrderViewController/CompeteOrderGrab.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"

#include "foundation/Log.h"
#include "ui/ProgressHUD.h"

namespace kvr {

void CompeteOrderGrab::send(ui::ViewController& screen, const CompeteOrder& order, Answered answered, Failed failed)
{
    auto& session = MySelfSingleton::sharedInstance();
    const auto& god = session.god_model();
    // Without a god profile the request is still made, with no god id in it.
    auto request = std::make_shared<GodConfirmRequest>(session.token(), god ? god->god_id : std::nullopt, order.play_order_id);
    KvrNestUtility::showHudWithTextInView(screen.view().get(), true, localizedString("Processing"));
    // The screen is held weakly, so these handlers do not by themselves keep a closed screen alive
    // while the claim is under way.
    const std::weak_ptr<ui::ViewController> weak = screen.weak_from_this();
    const auto hideSpinners = [weak] {
        const auto self = weak.lock();
        if (self)
            ui::ProgressHUD::hideAllForView(*self->view(), true);
        return self != nullptr;
    };
    request->start(
        [hideSpinners, answered = std::move(answered)](const std::shared_ptr<net::Request>& done) {
            // hideSpinners() stands first in the condition so that the spinners go even when the
            // caller's block is empty, as the list's failure block is.
            if (hideSpinners() && answered)
                answered(KvrResult::of(*done));
        },
        [hideSpinners, failed = std::move(failed)](const std::shared_ptr<net::Request>& done) {
            if (hideSpinners() && failed)
                failed(*done);
        });
}

std::optional<std::string> CompeteOrderGrab::grabbedStatus(const KvrResult& reply)
{
    const auto status = KvrModelMapper::textOfScalar(reply.result);
    if (!status)
        KVR_LOGW("a grab answered without a status");
    return status;
}

} // namespace kvr
