#pragma once
// Keeps the chat's message table above its input bar and carries out the table changes the chat
// screen decides on: inserts (faded in, the last new row scrolled to the bottom 0.1 s later),
// refreshes of a cell on screen, deletes, and reloads that keep the reader's place. As the input
// bar's layout delegate it follows the bar's height: the table takes the rest of the view, and
// ignores touches while a keyboard or panel is open so that a tap on the list closes it.
#include "Vender/CloudMessage/ZazKit/Classes/Models/ZazMessageModel.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputProtocol.h"

#include "ui/IndexPath.h"
#include "ui/TableView.h"

#include <memory>
#include <optional>
#include <vector>

namespace kvr {

class ZazInputView;

class ZazSessionViewLayoutManager : public ZazInputDelegate, public std::enable_shared_from_this<ZazSessionViewLayoutManager> {
public:
    /// Seconds before the last inserted row is scrolled into view, and before a reload scrolls.
    static constexpr double kInsertScrollDelay = 0.1;
    static constexpr double kReloadScrollDelay = 0.009999999;
    static constexpr double kResizeDuration = 0.3;

    /// Becomes the input view's layout delegate (after construction: see make) and shortens the
    /// table by the input view's height.
    static std::shared_ptr<ZazSessionViewLayoutManager> initWithInputView(const std::shared_ptr<ZazInputView>& inputView,
                                                                          const std::shared_ptr<ui::TableView>& tableView);
    ZazSessionViewLayoutManager(const std::shared_ptr<ZazInputView>& inputView, const std::shared_ptr<ui::TableView>& tableView);
    ~ZazSessionViewLayoutManager() override;

    /// Inside the table's begin and end of updates.
    void insertTableViewCellAtRows(const std::vector<long>& rows, bool animated);
    /// Refreshes the row's cell when it is on screen; the row keeps its height.
    void updateCellAtIndex(long row, const std::shared_ptr<ZazMessageModel>& model);
    void deleteCellAtIndexs(const std::vector<long>& rows);
    /// Reloads; a row of 1 or more is scrolled to `position` about 10 ms later, always animated.
    void reloadDataToIndex(long row, ui::TableViewScrollPosition position, bool animated);
    /// Scrolls `scrollToIndexPath` into view when set, then checks again a second later.
    void checkScroll();

    void showInputView() override;
    void hideInputView() override;
    void inputViewSizeToHeight(double toHeight, bool showInputView) override;

    ui::Rect viewRect;
    std::weak_ptr<ZazInputDelegate> delegate;
    std::weak_ptr<ZazInputView> inputView;
    std::weak_ptr<ui::TableView> tableView;
    std::optional<ui::IndexPath> scrollToIndexPath;
};

} // namespace kvr
