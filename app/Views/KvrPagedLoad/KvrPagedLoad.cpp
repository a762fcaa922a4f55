#include "Views/KvrPagedLoad/KvrPagedLoad.h"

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
    pending_[index(kind)] = ticket.serial;
    return ticket;
}

bool KvrPagedLoad::pageArrived(const Ticket& ticket, bool empty)
{
    end(ticket);
    if (!isCurrent(ticket))
        return false;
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

} // namespace kvr
