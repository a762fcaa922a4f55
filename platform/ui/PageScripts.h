#pragma once
// The scripts of a web page that the web view runs. It runs no code: only two declared forms of
// script, each a JSON literal that it reads with the bounded reader, never evaluates:
//
//   <script type="application/json" data-bridge-call="payForJSInKvr">{"play_order_id": "883"}</script>
//       once the page has loaded, it calls the app's handler through the view's script bridge,
//       from the main frame, with that data (the answer goes nowhere);
//   <script type="application/json" data-bridge-handler="payInKvrCallback" data-then="reload"></script>
//       the page registers the handler; when the app calls it, the page loads again.
//
// Every other script (code, a script file, a malformed literal, another action) is refused: it is
// not run, and one log line for the page tells how many were.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct PageScripts {
    struct Call {
        std::string handler;
        nlohmann::json data;
    };

    /// The bridge calls the page makes once loaded, in the page's order.
    std::vector<Call> calls;
    /// The handlers the page registers, each of which loads the page again.
    std::vector<std::string> reloadingHandlers;
    /// The scripts refused.
    std::size_t refused = 0;

    /// The scripts of `html`; logs the refused ones once, naming the page at `pageURL`.
    static PageScripts of(std::string_view html, const std::string& pageURL);
};

} // namespace ui
