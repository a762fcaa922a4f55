#pragma once
// The row model of a public notice: its time as list rows show it and its text. The public notices
// screen completes it (the notice itself and the row height) when it is built.
#include <string>

namespace kvr {

struct KvrPublicNoticeViewModel {
    std::string showTimeText;
    std::string showContentText;
};

} // namespace kvr
