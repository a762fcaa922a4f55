#pragma once
// What the screens that list notices share: pushing a screen over the list and sending a request
// from a row under the "Processing" spinner.
#include "KvrServiceAccounts.h"
#include "Models/KvrMessage.h"

#include <functional>
#include <memory>
#include <vector>

namespace net {
class Request;
}
namespace ui {
class ViewController;
}

namespace kvr {

struct KvrResult;

namespace noticescreen {

/// Whether the tab bar hides under a pushed screen or stays.
enum class TabBar { hidden, kept };

/// Pushes `next` onto `screen`'s navigation stack, with the tab bar hidden unless it is `kept`;
/// nothing without a stack.
void push(ui::ViewController& screen, const std::shared_ptr<ui::ViewController>& next, bool animated = true,
          TabBar tabBar = TabBar::hidden);

/// Sends `request` under the spinner over `screen`; `arrived` hears the reply once the spinner is
/// gone. A failure hides the spinner and then tells `failed`, when given. The request keeps the
/// screen until then.
void send(ui::ViewController& screen, const std::shared_ptr<net::Request>& request, std::function<void(const KvrResult&)> arrived,
          std::function<void(const net::Request&)> failed = {});

/// Marks every message of the conversation with the service's `account` read.
void markAccountRead(KvrSystemAccount account);

/// Puts `received` on top of `list` in its order; an older copy of a received notice (same id) goes.
void mergeNotices(std::vector<std::shared_ptr<KvrMessage>>& list, const std::vector<std::shared_ptr<KvrMessage>>& received);

} // namespace noticescreen
} // namespace kvr
