#pragma once
// Where a table's rows show on the screen, for tests that check what the bars leave visible.
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/Window.h"

namespace kvr::test {

/// The bottom of the status bar and a shown navigation bar, on the screen.
inline double navigationBarBottom() { return ui::Screen::statusBarHeight + ui::Screen::navigationBarHeight; }

/// The top of the table's first row on the screen, after the window's layout pass.
inline double firstRowTop(ui::Window& window, ui::TableView& table)
{
    window.layoutIfNeeded();
    return table.convertRect(table.rectForRow({0, 0}), nullptr).minY();
}

} // namespace kvr::test
