#pragma once
// The drop-down menu under a navigation bar's right button: a full-screen, faintly dark layer
// (containerButton, black 0.1) holding an upward arrow (tag 1011) and a white list of 50-pt rows
// (tag 1012), each an icon and a title. A tap on the layer closes the menu; choosing a row closes
// it, then reports the row to `select`. The row at selectedIndex shows its title in the theme
// colour, unless the title is "添加好友" or "发布".
#include "Views/MnpMenuPopover/PopOverCell.h"

#include "ui/Button.h"
#include "ui/Orientation.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

class MnpMenuPopover : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr long kArrowTag = 1011;
    static constexpr long kTableTag = 1012;
    static constexpr double kRowHeight = 50;

    static std::shared_ptr<MnpMenuPopover> initWithFrame(ui::Rect frame, std::vector<std::string> menuItems,
                                                         std::vector<std::string> iconItems);
    static std::shared_ptr<MnpMenuPopover> initWithFrame(ui::Rect frame, std::vector<std::string> menuItems,
                                                         std::vector<std::string> andNewPhotoNames, bool isStaticIcon);
    explicit MnpMenuPopover(ui::Rect frame);

    std::vector<std::string> menuItems;
    /// Per row an image name (static icons) or an image URL; missing entries show no icon.
    std::vector<std::string> menuImages;
    bool isStaticIcon = false;
    std::function<void(long)> select;
    unsigned long selectedIndex = 0;
    bool shouldHideHightButtonEffect = false;
    const std::shared_ptr<ui::Button>& containerButton() const { return containerButton_; }

    /// Shows the menu over the key window, fading in over 0.2 s (the view is not used).
    void showInView(ui::View* view);
    void dismissMenuPopover();
    /// Fades out over 0.4 s, then leaves the window.
    void hide();
    void addSeparatorImageToCell(ui::TableViewCell& cell);
    /// Moves the arrow and the list 50 pt right for a landscape orientation, 50 pt left for any other.
    void layoutUIForInterfaceOrientation(ui::InterfaceOrientation orientation);

    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    void build();

    std::shared_ptr<ui::Button> containerButton_;
};

} // namespace kvr
