#pragma once
// A gender row built on a tag list: dark grey bordered tags on white; a tapped tag turns green
// with white text and its text is kept as `selectedTag`.
#include "Views/SelectTagList/SelectTagList.h"

#include "ui/TableViewCell.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

class SelectSexTableViewCell : public ui::TableViewCell, public SelectTagListDelegate {
public:
    SelectSexTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    /// Made on first use with the cell's frame, pinned to its edges.
    const std::shared_ptr<SelectTagList>& tagList();
    const std::string& selectedTag() const { return selectedTag_; }

    using SelectTagListDelegate::selectedTag;
    void configureWithTags(const std::vector<std::string>& tags);
    void selectedTag(const std::string& tagName, long tagIndex) override;
    void layoutSubviews() override;

private:
    std::shared_ptr<SelectTagList> tagList_;
    std::string selectedTag_;
};

} // namespace kvr
