#pragma once
// The visible screen as indented text, for tests and for a person at the shell: the screen on top
// with its navigation bar and tab bar, the views on screen with their texts (rows of tables under
// their index paths), then alerts, action sheets and HUDs on top.
//
//     screen: OrderCenterViewController
//     navigation: "Invite Record"  right: [explor_noshaixuan]  back: "我"
//     tab bar: 首页 | *我* (3)
//     - TableView
//       - row 0.0
//         - Label "订单号 1001"
//     alert: "提示" "确定删除此订单么?" [0 取消] [1 确定]
#include <string>

namespace ui {

class View;

class Outline {
public:
    /// The whole visible screen of the application.
    static std::string ofScreen();
    /// One view and what it shows below it.
    static std::string ofView(const View& view);
};

} // namespace ui
