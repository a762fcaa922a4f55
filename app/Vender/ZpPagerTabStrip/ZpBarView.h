#pragma once
// A bar of equal segments with a selection bar over the selected one; no screen makes it.
#include "ui/View.h"

#include <memory>

namespace kvr {

class ZpBarView : public ui::View {
public:
    explicit ZpBarView(ui::Rect frame = {});
    static std::shared_ptr<ZpBarView> initWithFrame(ui::Rect frame, unsigned long optionsAmount, unsigned long selectedOptionIndex);

    const std::shared_ptr<ui::View>& selectedBar();
    unsigned long optionsAmount() const { return optionsAmount_; }
    /// At least 1; the selection moves onto the last segment when it lies beyond.
    void setOptionsAmount(unsigned long amount, bool animated);
    unsigned long selectedOptionIndex = 0;

    void moveToIndex(unsigned long index, bool animated);
    void moveFromIndex(long fromIndex, long toIndex, double withProgressPercentage);
    void updateSelectedBarPositionWithAnimation(bool animated);
    void layoutSubviews() override;

private:
    double segmentWidth() const;

    std::shared_ptr<ui::View> selectedBar_;
    unsigned long optionsAmount_ = 1;
};

} // namespace kvr
