#pragma once
// The gender row of the order form: three round buttons "全部", "女" and "男". A tap makes its
// button the chosen one and reports its index (0, 1, 2) through `selectedTag`, also when it was
// chosen already. `setSelectedGender` restores a choice without reporting it.
#include "ui/Button.h"
#include "ui/TableViewCell.h"

#include <array>
#include <functional>

namespace kvr {

class OrderGenderCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "SelectSexCellId";
    static constexpr double kHeight = 54;
    static constexpr long kFirstTag = 2000;

    /// `block` is not used.
    OrderGenderCell(ui::TableViewCellStyle style, std::string reuseIdentifier, std::function<void(long)> block = {});

    std::function<void(long index)> selectedTag;
    std::shared_ptr<ui::View> lineView;

    const std::array<ui::ButtonPtr, 3>& buttons() const { return buttons_; }
    long chosenIndex() const { return chosen_; }
    void genderBtnClick(ui::Button& button);
    /// Shows `index` (0 all, 1 female, 2 male) as chosen; reports nothing.
    void setSelectedGender(long index);

private:
    void choose(long index);

    std::array<ui::ButtonPtr, 3> buttons_;
    long chosen_ = 0;
};

} // namespace kvr
