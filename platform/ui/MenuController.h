#pragma once
// The shared edit menu: a row of commands (copy, delete, ...) shown over a target rectangle of a
// view. It offers the commands the first responder accepts (View::canPerformAction) and sends the
// chosen one to it; choosing hides the menu. Hiding happens also when the first responder resigns.
// An owner may give commands titles of its own (menu items); hiding a shown menu posts
// kDidHideMenuNotification.
#include "ui/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class View;

enum class EditAction { Cut, Copy, Paste, Select, SelectAll, Delete };

/// The menu's title of a command ("拷贝", "删除", ...).
std::string editActionTitle(EditAction action);

/// A command of the menu under a title of its owner's.
struct MenuItem {
    std::string title;
    EditAction action;
};

class MenuController {
public:
    static constexpr const char* kDidHideMenuNotification = "UIMenuControllerDidHideMenuNotification";

    static MenuController& sharedMenuController();
    static void reset();

    /// Aims the menu at `rect` in `view`'s coordinates.
    void setTargetRect(Rect rect, const View* view);
    /// The target rectangle in window coordinates.
    Rect targetRect() const { return targetRect_; }
    void setMenuVisible(bool visible, bool animated);
    bool isMenuVisible() const;
    /// The commands shown: those the first responder accepts, in the menu's order.
    std::vector<EditAction> visibleActions() const;
    /// Chooses a shown command: hides the menu, then sends it to the first responder. False when
    /// the command is not shown.
    bool perform(EditAction action);

    const std::vector<MenuItem>& menuItems() const { return menuItems_; }
    void setMenuItems(std::vector<MenuItem> items) { menuItems_ = std::move(items); }
    /// The title shown for a command: its menu item's, else the standard one.
    std::string titleOf(EditAction action) const;

private:
    void hide();

    Rect targetRect_;
    bool visible_ = false;
    std::vector<MenuItem> menuItems_;
};

} // namespace ui
