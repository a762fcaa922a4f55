#pragma once
// Starts the request of one paged load (a ticket of KvrPagedLoad): the reply goes to the list's
// page handler, a transport failure to its failure handler with the HTTP status. Both are the
// list's to guard; the member form below binds them to a list that may have gone, ending a failed
// load through the list's page bookkeeping.
//
//     startPagedRequest(*request, ticket, this, &Screen::pageArrived, &Screen::pages_);
#include "Models/HttpRequest/KvrResult.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"

#include "net/Request.h"
#include "ui/WeakCall.h"

#include <functional>
#include <memory>

namespace kvr {

using PageReplyHandler = std::function<void(const KvrPagedLoad::Ticket&, const KvrResult&)>;
using PageFailureHandler = std::function<void(const KvrPagedLoad::Ticket&, long httpStatus)>;

void startPagedRequest(net::Request& request, const KvrPagedLoad::Ticket& ticket, PageReplyHandler arrived,
                       PageFailureHandler failed);

/// The reply to `list`'s `arrived`, a transport failure to `(list->*pages).pageFailed`; nothing
/// once `list` has gone.
template <typename List>
void startPagedRequest(net::Request& request, const KvrPagedLoad::Ticket& ticket, List* list,
                       void (List::*arrived)(const KvrPagedLoad::Ticket&, const KvrResult&), KvrPagedLoad List::*pages)
{
    const std::weak_ptr<List> weak = std::static_pointer_cast<List>(list->shared_from_this());
    startPagedRequest(request, ticket, ui::weakCall(list, arrived), [weak, pages](const KvrPagedLoad::Ticket& failed, long) {
        if (const auto alive = weak.lock())
            ((*alive).*pages).pageFailed(failed);
    });
}

} // namespace kvr
