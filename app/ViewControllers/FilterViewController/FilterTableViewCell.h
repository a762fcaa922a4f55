#pragma once
// A row of the nearby filter that shows one option section as a tag list of equal-width tags,
// three to a row, under the section's title. A gender section tints the female and male tags and
// shows their icons (tags 2001 and 2002) by the choice; a tap is handed on to `tagListSelect`.
#include "ViewControllers/FilterViewController/FilterViewModel.h"
#include "Views/SelectTagList/SelectTagList.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class FilterTableViewCell : public ui::TableViewCell, public SelectTagListDelegate {
public:
    static constexpr long kFirstIconTag = 2000;

    FilterTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    std::function<void(SelectTagList& tagList, const std::string& tagName, long index)> tagListSelect;

    const std::shared_ptr<ui::Label>& staticLabel() const { return staticLabel_; }
    const std::shared_ptr<SelectTagList>& tagList() const { return tagList_; }

    using SelectTagListDelegate::selectedTag;
    void configWithFilterViewModel(const FilterViewModel& model);
    void selectedTag(const std::string& tagName, long tagIndex) override;
    void layoutSubviews() override;

private:
    void setGenderIcons(const std::string& female, const std::string& male);

    std::shared_ptr<ui::Label> staticLabel_;
    std::shared_ptr<SelectTagList> tagList_;
};

} // namespace kvr
