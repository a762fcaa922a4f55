#pragma once
// Deleting a notice with a long press on its row: the press asks once, when it begins, whether to
// delete the notice it began on ("提示", "确定删除此消息么?", "取消" / "确定"). "确定" deletes that
// notice from the list and its row with a fade, where it stands by then; a press that began outside
// the rows deletes nothing. The deletion stays on the device.
#include "Models/KvrMessage.h"

#include "ui/GestureRecognizer.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {
class TableView;
}

namespace kvr {

class NoticeDeletionPress {
public:
    using Notice = std::shared_ptr<KvrMessage>;
    static constexpr char kDeleteQuestion[] = "确定删除此消息么?";
    static constexpr long kDeleteAlertTag = 1001;

    /// Puts a 0.5-s long press on `table`; `handler` hears it.
    void attach(ui::TableView& table, std::function<void(ui::GestureRecognizer&)> handler);
    const std::shared_ptr<ui::LongPressGestureRecognizer>& recognizer() const { return recognizer_; }

    /// At the start of a press: remembers the notice of `list` under the finger and asks;
    /// `confirmed` runs on "确定".
    void pressed(ui::GestureRecognizer& recognizer, ui::TableView& table, const std::vector<Notice>& list,
                 std::function<void()> confirmed);
    /// Deletes the remembered notice from `list` and its row from `table`.
    void deletePressed(ui::TableView& table, std::vector<Notice>& list);

private:
    std::shared_ptr<ui::LongPressGestureRecognizer> recognizer_;
    Notice pressedNotice_;
};

} // namespace kvr
