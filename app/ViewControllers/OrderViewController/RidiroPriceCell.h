#pragma once
// The price row of the order form: "单价", a value before the arrow, and under them a list of price
// tags, three to a row. "全部" (tag 0) stands alone; any other tag clears it and toggles itself, and
// the last chosen tag cannot be cleared. Every tap reports the chosen tag positions as texts.
#include "Models/CategoryModels.h"
#include "Views/SelectTagList/SelectTagList.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kvr {

class RidiroPriceCell : public ui::TableViewCell, public SelectTagListDelegate {
public:
    static constexpr const char* kReuseIdentifier = "SelectPriceCellId";
    using SelectPriceBlock = std::function<void(const std::vector<std::string>& positions)>;

    RidiroPriceCell(ui::TableViewCellStyle style, std::string reuseIdentifier, SelectPriceBlock block);

    const ui::LabelPtr& titleLabel() const { return titleLabel_; }
    const ui::LabelPtr& subTitle() const { return subTitle_; }
    const std::shared_ptr<ui::ImageView>& arrowImageView() const { return arrowImageView_; }
    const std::shared_ptr<SelectTagList>& selectTagListView() const { return selectTagListView_; }
    const std::shared_ptr<ui::View>& lineView() const { return lineView_; }
    SelectPriceBlock selectPrice;

    /// Tags from the price items; tag 0 is chosen.
    void updatePriceData(const std::vector<std::shared_ptr<Price>>& prices);
    /// The tag list's height + 40.
    double cellHeightByPrice() const;
    const std::set<long>& chosenTags() const { return chosen_; }

    using SelectTagListDelegate::selectedTag;
    void selectedTag(const std::string& tagName, long tagIndex) override;
    void layoutSubviews() override;

private:
    void showChoice();

    ui::LabelPtr titleLabel_;
    ui::LabelPtr subTitle_;
    std::shared_ptr<ui::ImageView> arrowImageView_;
    std::shared_ptr<SelectTagList> selectTagListView_;
    std::shared_ptr<ui::View> lineView_;
    std::size_t tagCount_ = 0;
    std::set<long> chosen_;
};

} // namespace kvr
