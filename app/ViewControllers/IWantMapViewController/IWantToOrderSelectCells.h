#pragma once
// Rows of an earlier order form that no screen shows any more: plain cells whose configuration
// does nothing.
#include "ui/TableViewCell.h"

namespace kvr {

class IWantToOrderViewModel;

class IWantToOrderSelectCell : public ui::TableViewCell {
public:
    using ui::TableViewCell::TableViewCell;
    void configWithIWantToOrderViewModel(const IWantToOrderViewModel*) {}
};

class IWantToOrderSelectPriceCell : public IWantToOrderSelectCell {
public:
    using IWantToOrderSelectCell::IWantToOrderSelectCell;
};

class IWantToOrderSelectCategoryCell : public IWantToOrderSelectCell {
public:
    using IWantToOrderSelectCell::IWantToOrderSelectCell;
};

class IWantToOrderSelectPlaceCell : public IWantToOrderSelectCell {
public:
    using IWantToOrderSelectCell::IWantToOrderSelectCell;
};

} // namespace kvr
