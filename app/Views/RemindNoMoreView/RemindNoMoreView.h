#pragma once
// The list-end line of a paged list: a grey pill ("C6C6C6", 19 pt high, white 12-pt text) centred
// in the view, optionally with a white right arrow inside its right end, in which case the pill is
// tappable. Lists put it, hidden, into their load-more footer and show it when a further page
// comes back empty.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class RemindNoMoreView : public ui::View {
public:
    static std::shared_ptr<RemindNoMoreView> initWithFrame(ui::Rect frame);
    explicit RemindNoMoreView(ui::Rect frame);

    /// The text alone ("  %@  "); the pill ignores taps.
    void confighWithOnlyText(const std::string& text);
    /// The text with the arrow ("  %@     "); a tap on the pill runs titleTapBlock.
    void confighWithArrowAndText(const std::string& text);

    const std::shared_ptr<ui::Label>& titleLabel();
    const std::shared_ptr<ui::ImageView>& arrowImageView();
    std::function<void()> titleTapBlock;
    void setTitleTapBlock(std::function<void()> block) { titleTapBlock = std::move(block); }
    void titleTapAction();

private:
    void build();

    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::ImageView> arrowImageView_;
};

} // namespace kvr
