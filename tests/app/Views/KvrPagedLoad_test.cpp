/*
 * Tests the bookkeeping behind lists that load page by page. Each load begins with beginRefresh or
 * beginMore, which returns a ticket holding the page to request, and ends by giving that ticket
 * back to pageArrived or pageFailed. The page index moves only when a current ticket arrives;
 * outdated tickets are refused with false. Finishing a load also ends the refresh header or footer
 * of the attached scroll view.
 */
#include "Views/KvrPagedLoad/KvrPagedLoad.h"

#include "support/UiTest.h"

#include "ui/ScrollView.h"

namespace kvr::test {
namespace {

using State = ui::RefreshControl::State;

class KvrPagedLoadTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        scroll->setRefreshHeader(header);
        scroll->setRefreshFooter(footer);
        pages.attach(*scroll);
    }

    std::shared_ptr<ui::ScrollView> scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, 375, 603});
    std::shared_ptr<ui::RefreshControl> header = ui::RefreshControl::header(nullptr);
    std::shared_ptr<ui::RefreshControl> footer = ui::RefreshControl::footer(nullptr);
    KvrPagedLoad pages{0};
};

TEST_F(KvrPagedLoadTest, PagesMoveOnlyWhenTheyArrive)
{
    const auto refresh = pages.beginRefresh();
    EXPECT_EQ(refresh.page, 0);
    // Before anything has arrived the index is one less than the first page, here 0 - 1 = -1.
    EXPECT_EQ(pages.pageIndex(), -1);
    EXPECT_TRUE(pages.pageArrived(refresh, false));
    EXPECT_EQ(pages.pageIndex(), 0);

    footer->beginRefreshing();
    // beginMore returns an optional. It may be dereferenced here because the first page has
    // arrived and no refresh is running.
    const auto failed = *pages.beginMore();
    EXPECT_EQ(failed.page, 1);
    pages.pageFailed(failed);
    EXPECT_EQ(footer->state(), State::Idle);
    EXPECT_EQ(pages.pageIndex(), 0);

    const auto again = *pages.beginMore();
    EXPECT_EQ(again.page, 1);  // the failed page is asked again
    // The empty page is accepted, so the call returns true, but by default the index does not
    // move.
    EXPECT_TRUE(pages.pageArrived(again, true));
    EXPECT_EQ(pages.pageIndex(), 0);  // an empty page is asked again too
    EXPECT_EQ(pages.beginMore()->page, 1);
}

TEST_F(KvrPagedLoadTest, EmptyPagesAdvanceWhenTheListSaysSo)
{
    // Counting starts at 1 here: the refresh gives index 1, the empty page 2 still moves it to 2,
    // and the next request is for 3. No scroll view is attached, so the paging works without
    // header or footer.
    KvrPagedLoad advancing{1, KvrPagedLoad::OnEmptyPage::Advance};
    advancing.pageArrived(advancing.beginRefresh(), false);
    advancing.pageArrived(*advancing.beginMore(), true);
    EXPECT_EQ(advancing.pageIndex(), 2);
    EXPECT_EQ(advancing.beginMore()->page, 3);
}

TEST_F(KvrPagedLoadTest, ALoadMoreReplyAfterARefreshOnlyEndsItsFooter)
{
    pages.pageArrived(pages.beginRefresh(), false);
    footer->beginRefreshing();
    const auto more = *pages.beginMore();
    header->beginRefreshing();
    const auto refresh = pages.beginRefresh();

    // The refresh has made this ticket outdated, so the caller must not append its rows. The
    // footer is still ended, while the header goes on waiting for its own reply.
    EXPECT_FALSE(pages.pageArrived(more, false));
    EXPECT_EQ(footer->state(), State::Idle);
    EXPECT_EQ(header->state(), State::Refreshing);
    EXPECT_EQ(pages.pageIndex(), 0);

    EXPECT_TRUE(pages.pageArrived(refresh, false));
    EXPECT_EQ(header->state(), State::Idle);
}

TEST_F(KvrPagedLoadTest, ASupersededRefreshLeavesTheHeaderToTheNewerOne)
{
    header->beginRefreshing();
    const auto first = pages.beginRefresh();
    const auto second = pages.beginRefresh();  // a filter change reloads again
    // Ending the header here would make the list look finished while the second request is still
    // running.
    EXPECT_FALSE(pages.pageArrived(first, false));
    EXPECT_EQ(header->state(), State::Refreshing);
    pages.pageFailed(second);
    EXPECT_EQ(header->state(), State::Idle);
    EXPECT_EQ(pages.pageIndex(), -1);  // a failed refresh keeps the index
}

TEST_F(KvrPagedLoadTest, InvalidatedRepliesAreDroppedAndMoreWaitsForARefresh)
{
    pages.pageArrived(pages.beginRefresh(), false);
    const auto more = *pages.beginMore();
    // Makes the pending ticket outdated without starting a new load.
    pages.invalidate();  // another store
    EXPECT_FALSE(pages.pageArrived(more, false));
    EXPECT_EQ(pages.pageIndex(), 0);

    const auto refresh = pages.beginRefresh();
    footer->beginRefreshing();
    // While a refresh is pending no further page can be asked for, as the result would follow rows
    // about to be replaced. The footer is ended at once, since no reply will come to do it.
    EXPECT_FALSE(pages.beginMore());
    EXPECT_EQ(footer->state(), State::Idle);
    EXPECT_TRUE(pages.pageArrived(refresh, true));
    EXPECT_EQ(pages.pageIndex(), 0);
}

} // namespace
} // namespace kvr::test
