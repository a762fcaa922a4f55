#pragma once
// A date wheel in date-only mode on the generic wheel picker: year, month and day wheels in the
// device's time zone. The date keeps its time of day while the wheels turn; a day past the end of
// the chosen month becomes the month's last day. A person's turn reports through `valueChanged`.
#include "foundation/Date.h"
#include "ui/PickerView.h"

#include <functional>
#include <memory>

namespace kvr {

class AgeDateWheel : public ui::View, public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    static constexpr int kFirstYear = 1900;
    static constexpr int kLastYear = 2100;
    enum Component : long { Year = 0, Month = 1, Day = 2 };

    static std::shared_ptr<AgeDateWheel> create();

    ns::Date date() const { return date_; }
    /// Turns the wheels to `date` (within the wheel's years) without reporting it.
    void setDate(ns::Date date, bool animated);
    std::function<void()> valueChanged;

    const std::shared_ptr<ui::PickerView>& pickerView() const { return picker_; }

    long numberOfComponents(ui::PickerView&) override { return 3; }
    long numberOfRowsInComponent(ui::PickerView&, long component) override;
    std::string titleForRow(ui::PickerView&, long row, long component) override;
    void didSelectRow(ui::PickerView&, long row, long component) override;
    void layoutSubviews() override;

private:
    void showDate(bool animated);

    ns::Date date_;
    std::shared_ptr<ui::PickerView> picker_;
};

} // namespace kvr
