/*
 * Copies the ticket into both callbacks of a request, so that whichever outcome comes is reported
 * with the load it belongs to.
 */
#include "Views/KvrPagedLoad/KvrPagedRequest.h"

namespace kvr {

void startPagedRequest(net::Request& request, const KvrPagedLoad::Ticket& ticket, PageReplyHandler arrived,
                       PageFailureHandler failed)
{
    request.start(
        [arrived = std::move(arrived), ticket](const std::shared_ptr<net::Request>& done) { arrived(ticket, KvrResult::of(*done)); },
        [failed = std::move(failed), ticket](const std::shared_ptr<net::Request>& done) {
            failed(ticket, done->responseStatusCode());
        });
}

} // namespace kvr
