#pragma once
// The page bookkeeping of a paged list (pull to refresh, load more at the end).
//
// Every load gets a ticket: its kind, the page it asks for and the generation it belongs to. A
// refresh (or `invalidate`, for a filter change, a new search or a store switch) starts a new
// generation, so a reply to an earlier load is recognised as superseded: it only ends the control
// it started and its rows are not taken. The page index moves only when a page arrives, so a failed
// or refused page is asked for again, and a failed refresh keeps the rows and the index. Every
// reply and failure ends the control its load started (the header for a refresh, the footer for a
// further page) unless a newer load of the same kind holds it. An empty further page advances the
// index or leaves it so that the same page is asked again, as the list chooses; no end state is
// set here.
//
//     auto ticket = pages_.beginMore();
//     if (!ticket) return;
//     request->start([=](...) { if (pages_.pageArrived(*ticket, rows.empty())) append(rows); },
//                    [=](...) { pages_.pageFailed(*ticket); });
#include "ui/RefreshControl.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>

namespace ui {
class ScrollView;
class View;
}

namespace kvr {

struct KvrResult;

class KvrPagedLoad {
public:
    enum class Kind { Refresh, More };
    /// What an empty further page does: the next load asks the page after it, or the same page.
    enum class OnEmptyPage { Advance, AskAgain };

    struct Ticket {
        Kind kind = Kind::Refresh;
        int page = 0;
        uint64_t generation = 0;
        uint64_t serial = 0;
    };

    explicit KvrPagedLoad(int firstPage = 0, OnEmptyPage onEmptyPage = OnEmptyPage::AskAgain);

    /// The header and footer whose refreshing the loads end (held weakly; either may be missing).
    void attach(const ui::ScrollView& scrollView);

    /// A reload from the first page, in a new generation.
    Ticket beginRefresh();
    /// The page after the last one that arrived; none while a refresh is running (the footer is
    /// ended at once then, as its page would follow rows that are about to be replaced).
    std::optional<Ticket> beginMore();
    /// Earlier replies are superseded (a filter change, a new search, another store).
    void invalidate() { ++generation_; }
    /// A list shown from what it kept goes on after `page`, the last page it holds.
    void resumeAfter(int page) { pageIndex_ = page; }
    /// A list shown from `keptRows` rows it kept, in pages of `pageSize`, goes on after the whole
    /// pages among them: a last page kept in part is asked again (the list skips the rows it holds).
    void resumeAfterKeptRows(std::size_t keptRows, int pageSize)
    {
        resumeAfter(firstPage_ + static_cast<int>(keptRows / static_cast<std::size_t>(pageSize)) - 1);
    }

    /// A reply with a page arrived: ends its control and tells whether its rows are to be taken.
    bool pageArrived(const Ticket& ticket, bool empty);
    /// A load failed or was refused: ends its control; rows and index stay.
    void pageFailed(const Ticket& ticket);
    /// The rows of a list page's reply, through pageArrived: a "result" that is not a list is an
    /// empty page. A refused reply goes through pageFailed, its "msg" shown over `hudView` for
    /// `hudSeconds` while the load is current. Nothing when there are no rows to take.
    std::optional<nlohmann::json> takePage(const Ticket& ticket, const KvrResult& reply, ui::View* hudView, double hudSeconds);

    bool isCurrent(const Ticket& ticket) const { return ticket.generation == generation_; }
    bool isRefreshing() const { return pending_[index(Kind::Refresh)].has_value(); }
    /// The last page that arrived; firstPage - 1 before any.
    int pageIndex() const { return pageIndex_; }
    int firstPage() const { return firstPage_; }

private:
    static size_t index(Kind kind) { return kind == Kind::Refresh ? 0 : 1; }
    Ticket begin(Kind kind, int page);
    void end(const Ticket& ticket);
    std::shared_ptr<ui::RefreshControl> control(Kind kind) const;

    int firstPage_;
    OnEmptyPage onEmptyPage_;
    int pageIndex_;
    uint64_t generation_ = 0;
    uint64_t serial_ = 0;
    std::optional<uint64_t> pending_[2];
    std::weak_ptr<ui::RefreshControl> header_;
    std::weak_ptr<ui::RefreshControl> footer_;
};

} // namespace kvr
