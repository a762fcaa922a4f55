#pragma once
// The end-of-list note: a clear view showing a short text in a grey pill.
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>
#include <string>

namespace kvr {

class RemindNoMoreView : public ui::View {
public:
    static std::shared_ptr<RemindNoMoreView> initWithFrame(ui::Rect frame) { return std::make_shared<RemindNoMoreView>(frame); }
    explicit RemindNoMoreView(ui::Rect frame);

    /// Shows "  %@  " with the text; the pill ignores taps.
    void confighWithOnlyText(const std::string& text);
    const std::shared_ptr<ui::Label>& titleLabel() { return titleLabel_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> titleLabel_;
};

} // namespace kvr
