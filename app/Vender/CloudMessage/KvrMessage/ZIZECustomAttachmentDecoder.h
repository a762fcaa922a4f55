#pragma once
// The decoder the IM client calls for every custom message it receives or loads: the content text
// in, the attachment of its "type" out, or nothing for content that is not a JSON object, a type
// the client does not know, or data the type cannot use.
#include "services/im/MessageObjects.h"

#include <memory>
#include <string>

namespace kvr {

class ZIZECustomAttachmentDecoder final : public svc::im::CustomAttachmentDecoder {
public:
    std::shared_ptr<svc::im::CustomAttachment> decodeAttachment(const std::string& content) override;
    /// Whether the decoded attachment may be shown.
    static bool checkAttachment(const svc::im::CustomAttachment* attachment);
};

} // namespace kvr
