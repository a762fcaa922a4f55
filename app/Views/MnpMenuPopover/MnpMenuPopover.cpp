/*
 * Shows a drop-down menu as two siblings in the key window: a dimming layer that carries the arrow
 * and closes the menu on a tap, and the menu view with its table. The factories store the entries
 * and build both parts, showInView adds them and fades them in, and hide fades them out and
 * removes them. A chosen row starts the hiding and then reports its index through select.
 */
#include "Views/MnpMenuPopover/MnpMenuPopover.h"

#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

#include "ui/Animations.h"
#include "ui/Application.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"
#include "ui/WeakCall.h"
#include "ui/Window.h"

namespace kvr {
namespace {

constexpr const char* kCellIdentifier = "MenuPopoverCell";

/// The arrow's distance from the screen's right edge, under the bar button.
double arrowGap()
{
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch4_7: return 19;
    case ui::DeviceSizeClass::Inch5_5: return 23;
    default: return 18;
    }
}

// Rows with these titles keep the plain colour even when selected. The test is on the displayed
// text, so rewording an entry also means changing it here.
bool neverMarked(const std::string& title) { return title == "添加好友" || title == "发布"; }

} // namespace

std::shared_ptr<MnpMenuPopover> MnpMenuPopover::initWithFrame(ui::Rect frame, std::vector<std::string> items,
                                                              std::vector<std::string> iconItems)
{
    auto menu = std::make_shared<MnpMenuPopover>(frame);
    menu->menuItems = std::move(items);
    menu->menuImages = std::move(iconItems);
    // Can't move into the constructor: build calls shared_from_this, which works only once a
    // shared pointer owns the menu.
    menu->build();
    return menu;
}

std::shared_ptr<MnpMenuPopover> MnpMenuPopover::initWithFrame(ui::Rect frame, std::vector<std::string> items,
                                                              std::vector<std::string> andNewPhotoNames, bool isStaticIcon)
{
    auto menu = initWithFrame(frame, std::move(items), std::move(andNewPhotoNames));
    // Setting this after build is early enough, because the flag is read when a cell is filled and
    // showInView reloads the table.
    menu->isStaticIcon = isStaticIcon;
    return menu;
}

MnpMenuPopover::MnpMenuPopover(ui::Rect frame) : View(frame) {}

void MnpMenuPopover::build()
{
    const ui::Rect screen = ui::Screen::main().bounds();
    const ui::Rect menuFrame = frame();
    containerButton_ = std::make_shared<ui::Button>(screen);
    containerButton_->setBackgroundColor(ui::Color::blackColor().withAlpha(0.1));
    // The menu owns this button, so a handler that owned the menu in turn would keep both alive.
    containerButton_->addAction(ui::ControlEvent::TouchUpInside,
                                [dismiss = ui::weakCall(this, &MnpMenuPopover::dismissMenuPopover)](ui::Control&) { dismiss(); });

    auto arrow = std::make_shared<ui::ImageView>(ui::Image::named("triangle_up"));
    // On a 4.7-inch screen 375 wide this gives x = 375 - 23 - 19 = 333. The arrow belongs to the
    // layer, so its y starts from the menu's; it ends 12 pt below the menu's top, overlapping the
    // table, which starts at 11, by 1 pt.
    arrow->setFrame({screen.width() - 23 - arrowGap(), menuFrame.y() + 1, 23, 11});
    arrow->setTag(kArrowTag);
    containerButton_->addSubview(arrow);

    auto table = std::make_shared<ui::TableView>(ui::Rect{0, 11, menuFrame.width(), menuFrame.height() - 11});
    const auto self = std::static_pointer_cast<MnpMenuPopover>(shared_from_this());
    table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    table->separatorStyle = ui::TableViewSeparatorStyle::None;
    table->setScrollEnabled(false);
    table->setBackgroundColor(ui::Color::clearColor());
    auto background = std::make_shared<ui::View>();
    background->setBackgroundColor(ui::Color::whiteColor());
    table->setBackgroundView(background);
    table->setTag(kTableTag);
    addSubview(table);
}

void MnpMenuPopover::showInView(ui::View*)
{
    const auto window = ui::Application::shared().keyWindow();
    // Without a key window nothing is added and the menu stays unshown.
    if (!window)
        return;
    // The window holds the layer and the menu side by side (the layer covers the screen from its
    // origin, so the menu's frame means the same in both): the menu owns its layer, and a layer
    // that held the menu too would keep both alive once the window let go of them unclosed.
    containerButton_->setAlpha(0);
    setAlpha(0);
    window->addSubview(containerButton_);
    window->addSubview(shared_from_this());
    // Picks up entries, selection and icon mode changed since the menu was built.
    if (auto* table = dynamic_cast<ui::TableView*>(viewWithTag(kTableTag).get()))
        table->reloadData();
    ui::Animations::animate(0.2, [this] {
        containerButton_->setAlpha(1);
        setAlpha(1);
    });
}

void MnpMenuPopover::layoutUIForInterfaceOrientation(ui::InterfaceOrientation orientation)
{
    // The shift is added to the present frames, so repeated calls add up: call this once per
    // change of orientation. Arrow and table are looked up separately because they live in
    // different views.
    const double shift = ui::isLandscape(orientation) ? 50 : -50;
    for (const auto& moved : {containerButton_->viewWithTag(kArrowTag), viewWithTag(kTableTag)})
        if (moved)
            moved->setFrame(moved->frame().offsetBy(shift, 0));
}

void MnpMenuPopover::dismissMenuPopover() { hide(); }

void MnpMenuPopover::hide()
{
    // The completion holds the layer strongly, so it can take it out of the window even if the
    // menu is gone by then; the menu is held weakly, so a running fade doesn't prolong its life.
    const auto container = containerButton_;
    const std::weak_ptr<View> menu = shared_from_this();
    ui::Animations::animate(
        0.4,
        [this, &container] {
            container->setAlpha(0);
            setAlpha(0);
        },
        [container, menu](bool) {
            container->removeFromSuperview();
            if (const auto shown = menu.lock())
                shown->removeFromSuperview();
        });
}

void MnpMenuPopover::addSeparatorImageToCell(ui::TableViewCell& cell)
{
    // Spans y 49 to 50 with 10 pt free at each side; a menu 120 wide gets a line of 100.
    auto line = std::make_shared<ui::View>(ui::Rect{10, 49, frame().width() - 20, 1});
    line->setBackgroundColor(ui::Color::white(0.898));
    cell.contentView()->addSubview(line);
}

long MnpMenuPopover::numberOfRows(ui::TableView&, long) { return static_cast<long>(menuItems.size()); }

std::shared_ptr<ui::TableViewCell> MnpMenuPopover::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<PopOverCell>(table.dequeueReusableCell(kCellIdentifier));
    if (!cell) {
        cell = std::make_shared<PopOverCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
        cell->selectionStyle = ui::TableViewCellSelectionStyle::Gray;
        cell->setBackgroundColor(ui::Color::clearColor());
    }
    const auto row = static_cast<size_t>(path.row);
    // Asks for a line on each row but the last: with three entries, rows 0 and 1.
    if (menuItems.size() > 1 && row + 1 < menuItems.size())
        addSeparatorImageToCell(*cell);
    cell->config();
    const std::string& title = menuItems[row];
    cell->menuName()->setText(title);
    const bool marked = row == selectedIndex && !neverMarked(title);
    cell->menuName()->setTextColor(marked ? ui::Color::rgb(0, 185, 239) : ui::Color::rgb(82, 79, 79));
    // The icon list may be shorter than the titles; a row beyond its end gets an empty name
    // instead of reading past the vector.
    const std::string icon = row < menuImages.size() ? menuImages[row] : std::string();
    // The same string is an image name in static mode and otherwise an address to load, with a
    // plain grey picture as placeholder.
    if (isStaticIcon)
        cell->menuIconImg()->setImage(ui::Image::named(icon));
    else
        ui::WebImage::shared().setImage(*cell->menuIconImg(), icon, colorimage::generateImageWithColor(ui::Color::white(0.608)));
    return cell;
}

void MnpMenuPopover::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, false);
    // The fade is started before the callback, so the owner needn't close the menu itself.
    hide();
    if (select)
        select(path.row);
}

} // namespace kvr
