/*
 * Switches a table between its filled and its empty look; both branches set background and
 * separators, so calls can alternate.
 */
#include "UITableView+DataEmpty.h"

#include "ui/ImageView.h"
#include "ui/TableView.h"

namespace kvr::dataempty {

void tableViewDisplayPlaceholdImageViewWithImageName(ui::TableView& table, const std::string& imageName, long rowCount)
{
    // A count other than 0, even a negative one, gets the filled look.
    if (rowCount != 0) {
        table.setBackgroundView(nullptr);
        table.separatorStyle = ui::TableViewSeparatorStyle::SingleLine;
        return;
    }
    auto placeholder = std::make_shared<ui::ImageView>(ui::Image::named(imageName));
    placeholder->setContentMode(ui::ContentMode::Center);
    table.setBackgroundView(placeholder);
    table.separatorStyle = ui::TableViewSeparatorStyle::None;
}

} // namespace kvr::dataempty
