#pragma once
// The decoder the IM client calls for every custom message it receives or loads: the content text
// in, the attachment of its "type" out, or nothing for content that is not a JSON object (at most
// 64 KiB, nested at most 32 deep), a type the client does not know, or data the type cannot use.
// Types 101 to 106 decode from any sender: the tab bar acts on them only from the service's own
// accounts.
#include "services/im/MessageObjects.h"

#include <memory>
#include <string>

namespace kvr {

class ZIZECustomAttachmentDecoder final : public svc::im::CustomAttachmentDecoder {
public:
    static constexpr std::size_t kMaxContentBytes = 64 * 1024;
    static constexpr int kMaxContentDepth = 32;

    std::shared_ptr<svc::im::CustomAttachment> decodeAttachment(const std::string& content) override;
    /// Whether the decoded attachment may be shown: a hand of 1 to 3, a whiteboard flag of 0 or 1,
    /// a sticker with catalog and name, any burn-after-reading picture, data carried as an object.
    static bool checkAttachment(const svc::im::CustomAttachment* attachment);
};

} // namespace kvr
