/*
 * Holds one shared menu state and works out the commands on offer afresh from the first responder
 * whenever they are needed, so the list follows the responder instead of being stored. Showing
 * depends on that list having an entry. Choosing a command tests it against the list again, hides
 * the menu, then hands the command to the responder.
 */
#include "ui/MenuController.h"

#include "ui/View.h"

#include "foundation/NotificationCenter.h"

#include <algorithm>

namespace ui {

std::string editActionTitle(EditAction action)
{
    switch (action) {
    case EditAction::Cut: return "剪切";
    case EditAction::Copy: return "拷贝";
    case EditAction::Paste: return "粘贴";
    case EditAction::Select: return "选择";
    case EditAction::SelectAll: return "全选";
    case EditAction::Delete: return "删除";
    }
    return {};
}

MenuController& MenuController::sharedMenuController()
{
    static MenuController menu;
    return menu;
}

// Assigns a fresh object over the shared one, so references already held stay valid; hide() is not
// run and nothing is posted.
void MenuController::reset() { sharedMenuController() = MenuController(); }

void MenuController::setTargetRect(Rect rect, const View* view)
{
    targetRect_ = view ? view->convertRect(rect, nullptr) : rect;
}

void MenuController::setMenuVisible(bool visible, bool)
{
    if (visible)
        visible_ = !visibleActions().empty();
    else
        hide();
}

void MenuController::hide()
{
    if (!visible_)
        return;
    visible_ = false;
    ns::NotificationCenter::defaultCenter().post(kDidHideMenuNotification);
}

std::string MenuController::titleOf(EditAction action) const
{
    const auto item = std::find_if(menuItems_.begin(), menuItems_.end(), [action](const MenuItem& shown) { return shown.action == action; });
    return item != menuItems_.end() ? item->title : editActionTitle(action);
}

// The flag can outlast the first responder, so both are tested.
bool MenuController::isMenuVisible() const { return visible_ && View::currentFirstResponder() != nullptr; }

std::vector<EditAction> MenuController::visibleActions() const
{
    const auto responder = View::currentFirstResponder();
    std::vector<EditAction> actions;
    if (!responder)
        return actions;
    for (const EditAction action : {EditAction::Cut, EditAction::Copy, EditAction::Paste, EditAction::Select,
                                    EditAction::SelectAll, EditAction::Delete})
        if (responder->canPerformAction(action))
            actions.push_back(action);
    return actions;
}

bool MenuController::perform(EditAction action)
{
    const auto actions = visibleActions();
    if (!isMenuVisible() || std::find(actions.begin(), actions.end(), action) == actions.end())
        return false;
    // Taken before hide() posts its notification, so the command reaches the responder just
    // checked even if an observer changes the first responder.
    const auto responder = View::currentFirstResponder();
    hide();
    responder->performEditAction(action);
    return true;
}

} // namespace ui
