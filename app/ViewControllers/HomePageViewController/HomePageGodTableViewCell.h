#pragma once
// A row of the home tab's TOP god list (86 points), filled from a `HomePageGodViewModel`.
#include "Models/HomePageViewModel.h"
#include "Views/GodRowViews/GodRowViews.h"

#include "ui/TableViewCell.h"

namespace kvr {

class HomePageGodTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "HomePageGodTableViewCellID";

    HomePageGodTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    void configWithHomePageGodViewModel(const HomePageGodViewModel& model);
    void layoutSubviews() override;

    const GodRowViews& views() const { return views_; }

private:
    GodRowViews views_;
};

} // namespace kvr
