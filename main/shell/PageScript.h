#pragma once
// The shell's `page` commands: they play the script of the web page on screen (the first web
// view of the top screen that has a script bridge), as the service's pages would.
//
//     page listen <handler>                     the page registers a handler the app may call
//     page call <handler> <json> [frame <url>]  the page calls the app's handler with the data,
//                                               from its main frame or a sub-frame at <url>,
//                                               and prints the answer, if any
//     page heard                                what the app called on the page, one call a line
#include "shell/Outcome.h"

#include <string>

namespace kvr::shell {

class PageScript {
public:
    static Outcome page(const std::string& arguments);
};

} // namespace kvr::shell
