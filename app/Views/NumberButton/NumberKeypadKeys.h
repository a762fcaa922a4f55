#pragma once
// The keys of the app's number keypads: digits 1-9 in three rows, a blank disabled key, 0 and the
// hide key "jianpan" in the fourth, and on the right a delete key "x" and a "确定" key, each two rows
// high. Keys are a quarter of the screen's width wide and a quarter of the keypad's height high;
// every key reports touch-up-inside to the keypad's own handler.
//
//   tags: 0-9 digits, 10 blank (disabled), 11 hide, 7001 delete, 7002 confirm
#include "Views/NumberButton/NumberButton.h"

#include "ui/View.h"

#include <functional>
#include <memory>

namespace kvr {

struct NumberKeypadKeys {
    static constexpr long kBlankTag = 10;
    static constexpr long kHideTag = 11;
    static constexpr long kDeleteTag = 7001;
    static constexpr long kConfirmTag = 7002;

    static bool isDigit(long tag) { return tag >= 0 && tag <= 9; }

    /// Adds the keys to `keypad`, `height` high, each reporting to `clicked`; gives the delete key.
    static std::shared_ptr<NumberButton> addTo(ui::View& keypad, double height,
                                               std::function<void(const ui::Button& key)> clicked);
};

} // namespace kvr
