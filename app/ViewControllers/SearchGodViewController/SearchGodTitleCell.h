#pragma once
// A caption row of the god filter ("Filter Gods"), in grey on the filter's background.
#include "ViewControllers/SearchGodViewController/SearchGodViewModel.h"

#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class SearchGodTitleCell : public ui::TableViewCell {
public:
    SearchGodTitleCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    void configWithSearchGodViewModel(const SearchGodViewModel& model);

private:
    std::shared_ptr<ui::Label> titleLabel_;
};

} // namespace kvr
