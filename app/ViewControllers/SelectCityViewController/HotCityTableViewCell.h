#pragma once
// The city picker's hot-city row: one button per hot city, three to a line, each 48 points below
// the one above. A tapped button goes to the delegate.
#include "Models/CategoryModels.h"

#include "ui/Button.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <vector>

namespace kvr {

class HotCityDelegate {
public:
    virtual ~HotCityDelegate() = default;
    /// The button of hot city tag - 100 was tapped.
    virtual void popViewController(ui::Button& button) = 0;
};

class HotCityTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "HotCityCellId";
    static constexpr long kFirstButtonTag = 100;
    static constexpr double kLineHeight = 48;

    HotCityTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::vector<std::shared_ptr<City>>& hotCitys() const { return hotCitys_; }
    /// Not owned: the picker outlives its rows.
    HotCityDelegate* delegate = nullptr;

    void configureWithHotCitys(std::vector<std::shared_ptr<City>> hotCitys);
    void selectHotCityAction(ui::Button& button);

private:
    std::vector<std::shared_ptr<City>> hotCitys_;
};

} // namespace kvr
