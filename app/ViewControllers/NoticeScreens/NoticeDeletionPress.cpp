/*
 * Runs a long-press deletion in two steps that share pressedNotice_. pressed() stores the notice
 * under the finger and asks; the owner's `confirmed` callback is expected to lead to
 * deletePressed(), which looks that notice up again. Keeping the notice instead of its row number
 * lets the list change while the question is open.
 */
#include "ViewControllers/NoticeScreens/NoticeDeletionPress.h"

#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"

#include "ui/AlertView.h"
#include "ui/TableView.h"

#include <algorithm>
#include <utility>

namespace kvr {

void NoticeDeletionPress::attach(ui::TableView& table, std::function<void(ui::GestureRecognizer&)> handler)
{
    recognizer_ = std::make_shared<ui::LongPressGestureRecognizer>(std::move(handler));
    recognizer_->minimumPressDuration = 0.5;
    table.addGestureRecognizer(recognizer_);
}

void NoticeDeletionPress::pressed(ui::GestureRecognizer& recognizer, ui::TableView& table, const std::vector<Notice>& list,
                                  std::function<void()> confirmed)
{
    // One press asks once, at its start, about the notice it began on.
    if (recognizer.state() != ui::GestureRecognizer::State::Began)
        return;
    const auto path = table.indexPathForRowAtPoint(recognizer.locationInView(&table));
    // Stays null for a press outside the rows or on a row the list no longer has; the question
    // still appears, but deletePressed() then does nothing.
    pressedNotice_ = path && path->row >= 0 && static_cast<std::size_t>(path->row) < list.size() ? list[static_cast<std::size_t>(path->row)]
                                                                                                    : nullptr;
    auto alert = std::make_shared<ui::AlertView>("提示", kDeleteQuestion, std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                                 std::vector<std::string>{"确定"});
    alert->setTag(kDeleteAlertTag);
    blockalert::showAlertViewWithBlock(*alert, [confirmed = std::move(confirmed)](long buttonIndex) {
        if (buttonIndex == 1)
            confirmed();
    });
}

void NoticeDeletionPress::deletePressed(ui::TableView& table, std::vector<Notice>& list)
{
    // Taking the notice out also clears it, so a second call deletes nothing.
    const auto notice = std::exchange(pressedNotice_, nullptr);
    const auto found = std::find(list.begin(), list.end(), notice);
    if (!notice || found == list.end())
        return;
    const long row = static_cast<long>(found - list.begin());
    // The list must shrink before the table is told, because the table compares its row count with
    // the data source when the update ends.
    list.erase(found);
    table.beginUpdates();
    table.deleteRows({{0, row}}, ui::TableViewRowAnimation::Fade);
    table.endUpdates();
}

} // namespace kvr
