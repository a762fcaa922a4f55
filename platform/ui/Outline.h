#pragma once
// The visible screen as indented text, for tests and for a person at the shell, in the order a
// person sees it, the front first: alerts and action sheets (the front one first), the keyboard by
// its type (or the keypad in its place), then the screen on top with its navigation bar and tab
// bar and the views on screen with their texts (rows of tables under their index paths), what lies
// over it in its window (a HUD, an overlay, a presented sheet) before it. Where anything lies
// behind it, the first is marked "(in front)".
//
//     alert: "提示" "确定删除此订单么?" [0 取消] [1 确定]  (in front)
//     screen: OrderCenterViewController
//     navigation: "Invite Record"  right: [explor_noshaixuan]  back: "我"
//     tab bar: 首页 | *我* (3)
//     - TableView
//       - row 0.0
//         - Label "订单号 1001"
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
