#pragma once
// The spinning-wheel picker: one wheel per component, each showing its rows around the selected one,
// with the selected row in the middle band. The data source gives the components and their row
// counts; the delegate gives each row's title or view and the row height, and hears a person's turn
// of a wheel (the driver's turnWheel). Selecting a row in code tells nobody, as on the phone.
#include "ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class PickerView;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual long numberOfComponents(PickerView&) = 0;
    virtual long numberOfRowsInComponent(PickerView&, long component) = 0;
};

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual double rowHeightForComponent(PickerView&, long /*component*/) { return 32; }
    virtual std::string titleForRow(PickerView&, long /*row*/, long /*component*/) { return {}; }
    /// A view of the row in place of its title; nothing takes the title.
    virtual std::shared_ptr<View> viewForRow(PickerView&, long /*row*/, long /*component*/) { return nullptr; }
    virtual void didSelectRow(PickerView&, long /*row*/, long /*component*/) {}
};

class PickerView : public View {
public:
    /// Rows shown above and below the selected one, as far as they fit whole in the wheel.
    static constexpr long kRowsAround = 2;

    explicit PickerView(Rect frame = {});

    std::weak_ptr<PickerViewDataSource> dataSource;
    std::weak_ptr<PickerViewDelegate> delegate;

    long numberOfComponents() const;
    long numberOfRowsInComponent(long component) const;
    double rowHeightForComponent(long component) const;
    /// The selected row of the wheel; -1 when the wheel has no rows.
    long selectedRowInComponent(long component) const;
    /// Turns the wheel to `row` (kept within its rows) without telling the delegate.
    void selectRow(long row, long component, bool animated);
    /// A person's turn of a wheel to `row`: selects it and tells the delegate. False when the wheel
    /// or the row does not exist.
    bool turnWheel(long component, long row);
    /// Asks the data source again and keeps each wheel's selection within its rows.
    void reloadAllComponents();
    /// What the row shows: its title, or else the first text of its view.
    std::string textOfRow(long row, long component) const;
    void reloadComponent(long component);

    void layoutSubviews() override;
    void draw(cairo_t* cairo, Rect rect) const override;
    /// The selected titles, one per wheel.
    std::string visibleText() const override;

private:
    std::string titleOf(long row, long component) const;
    void clampSelection();
    void rowsChanged();

    std::vector<long> selected_;
    std::vector<std::shared_ptr<View>> rowViews_;
    bool rowsLaidOut_ = false;
    Size laidOutSize_;
};

using PickerViewPtr = std::shared_ptr<PickerView>;

} // namespace ui
