#pragma once
// The row model of a public notice: the notice, its time as list rows show it, its text and the
// row's height (the text in the 14-pt system font at the screen width − 48, rounded up, + 64), all
// worked out once when the notice arrives and archived with it.
#include "Models/KvrPublicNotice.h"

#include "foundation/Properties.h"

#include <memory>
#include <string>

namespace kvr {

struct KvrPublicNoticeViewModel {
    KvrPublicNoticeViewModel() = default;
    /// `initWithKvrPublicNotice:`.
    explicit KvrPublicNoticeViewModel(std::shared_ptr<KvrPublicNotice> notice);

    std::shared_ptr<KvrPublicNotice> kvrPublicNotice;
    std::string showTimeText;
    std::string showContentText;
    double cellHeight = 0;
};
KVR_DESCRIBE_STRUCT(KvrPublicNoticeViewModel, (), (kvrPublicNotice, showTimeText, showContentText, cellHeight))

} // namespace kvr
