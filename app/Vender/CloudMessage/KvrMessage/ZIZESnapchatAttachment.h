#pragma once
// A burn-after-reading picture (type 2): {"md5": the JPEG's upper-case MD5, "fired": opened and
// burnt, "url": the uploaded picture, only when set}. The picture is kept in the user's chat image
// folder under "<md5>.jpg"; an "md5" that is not 32 hex digits (a peer's text) names no file.
// Decoded and shown; this client never sends one.
#include "ZIZECustomAttachmentInfo.h"

#include "services/im/MessageObjects.h"

#include <optional>
#include <string>

namespace kvr {

class ZIZESnapchatAttachment final : public svc::im::CustomAttachment, public ZIZECustomAttachmentInfo {
public:
    static constexpr int kType = 2;

    std::optional<std::string> encode() const override;

    // The IM client uploads the picture before the message goes: needed while there is no URL.
    bool attachmentNeedsUpload() const override { return url.value_or("").empty(); }
    std::string attachmentPathForUploading() const override { return filepath().value_or(""); }
    void updateAttachmentURL(const std::string& uploaded) override { url = uploaded; }

    /// Stores the picture: JPEG at 0.75, `md5` its upper-case MD5, written atomically (0600) to
    /// `filepath`. False when the picture cannot be encoded or written.
    bool setImage(const ui::ImagePtr& image);
    /// The picture's file; nothing while `md5` is not 32 hex digits.
    std::optional<std::string> filepath() const;

    bool isFired() const { return isFired_; }
    void setIsFired(bool fired);
    bool isFromMe() const { return isFromMe_; }
    void setIsFromMe(bool fromMe);
    /// The cover by (isFromMe, isFired): "session_snapchat_self_readed", ..._self_unread,
    /// ..._other_readed, ..._other_unread.
    void updateCover();
    ui::ImagePtr showCoverImage() override;

    std::optional<std::string> cellContent(const svc::im::Message& message) const override;
    /// Takes the message's direction first; the cover's size, 5 wider.
    ui::Size contentSize(const svc::im::Message& message, double cellWidth) override;
    ui::EdgeInsets contentViewInsets(const svc::im::Message& message) const override;

    std::optional<std::string> md5;
    std::optional<std::string> url;

private:
    bool isFired_ = false;
    bool isFromMe_ = false;
};

} // namespace kvr
