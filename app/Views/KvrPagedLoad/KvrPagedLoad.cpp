/*
 * Decides which page a list asks for next and which replies still count. Two counters do this: the
 * generation tells whether a reply's rows are wanted, the serial tells whether a load still holds
 * its header or footer. A ticket carries both from the start of a load to its reply or failure,
 * which must hand it back here.
 */
#include "Views/KvrPagedLoad/KvrPagedLoad.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"

#include "foundation/Log.h"
#include "ui/ScrollView.h"

namespace kvr {

KvrPagedLoad::KvrPagedLoad(int firstPage, OnEmptyPage onEmptyPage)
    : firstPage_(firstPage), onEmptyPage_(onEmptyPage), pageIndex_(firstPage - 1)
{
}

void KvrPagedLoad::attach(const ui::ScrollView& scrollView)
{
    header_ = scrollView.refreshHeader();
    footer_ = scrollView.refreshFooter();
}

KvrPagedLoad::Ticket KvrPagedLoad::beginRefresh()
{
    // Raised before the ticket is made, so that the ticket belongs to the new generation and older
    // ones do not.
    ++generation_;
    return begin(Kind::Refresh, firstPage_);
}

std::optional<KvrPagedLoad::Ticket> KvrPagedLoad::beginMore()
{
    if (isRefreshing()) {
        if (const auto footer = control(Kind::More))
            footer->endRefreshing();
        return std::nullopt;
    }
    return begin(Kind::More, pageIndex_ + 1);
}

KvrPagedLoad::Ticket KvrPagedLoad::begin(Kind kind, int page)
{
    const Ticket ticket{kind, page, generation_, ++serial_};
    // Overwrites the serial of an unfinished load of this kind, whose reply then leaves the
    // control alone.
    pending_[index(kind)] = ticket.serial;
    return ticket;
}

bool KvrPagedLoad::pageArrived(const Ticket& ticket, bool empty)
{
    // Comes before the generation check, because a superseded load must still stop the spinner it
    // started.
    end(ticket);
    if (!isCurrent(ticket))
        return false;
    // After page 2, an empty page 3 leaves the index at 2 under AskAgain, so 3 is asked again;
    // under Advance the next is 4. An empty refresh still sets the index to the first page.
    if (ticket.kind == Kind::Refresh || !empty || onEmptyPage_ == OnEmptyPage::Advance)
        pageIndex_ = ticket.page;
    return true;
}

void KvrPagedLoad::pageFailed(const Ticket& ticket) { end(ticket); }

void KvrPagedLoad::end(const Ticket& ticket)
{
    auto& pending = pending_[index(ticket.kind)];
    if (pending != ticket.serial)
        return;  // a newer load of the same kind holds the control
    pending.reset();
    if (const auto refreshControl = control(ticket.kind))
        refreshControl->endRefreshing();
}

std::shared_ptr<ui::RefreshControl> KvrPagedLoad::control(Kind kind) const
{
    return (kind == Kind::Refresh ? header_ : footer_).lock();
}

std::optional<nlohmann::json> KvrPagedLoad::takePage(const Ticket& ticket, const KvrResult& reply, ui::View* hudView,
                                                    double hudSeconds)
{
    if (!reply.succeeded()) {
        pageFailed(ticket);
        if (isCurrent(ticket))
            KvrNestUtility::showTextHudInView(hudView, true, reply.msg, hudSeconds);
        return std::nullopt;
    }
    if (!reply.result.is_array())
        KVR_LOGW("a list page answered without a list: {}", reply.result.type_name());
    auto rows = reply.result.is_array() ? reply.result : nlohmann::json::array();
    if (!pageArrived(ticket, rows.empty()))
        return std::nullopt; // a refresh or a filter change replaced this load
    return rows;
}

} // namespace kvr
