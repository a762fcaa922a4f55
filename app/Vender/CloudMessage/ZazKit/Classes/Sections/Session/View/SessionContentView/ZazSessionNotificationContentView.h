#pragma once
// Tips and team or chat-room notices: the text in a dark pill in the middle of the row.
#include "ZazSessionMessageContentView.h"
#include "ui/Label.h"

namespace kvr {

class ZazSessionNotificationContentView : public ZazSessionMessageContentView {
public:
    void initSessionMessageContentView() override;
    void refresh(const std::shared_ptr<ZazMessageModel>& model) override;
    void layoutSubviews() override;
    ui::ImagePtr chatBubbleImageForState(unsigned state, bool outgoing) override;
    const std::shared_ptr<ui::Label>& label() const { return label_; }

private:
    std::shared_ptr<ui::Label> label_;
};

} // namespace kvr
