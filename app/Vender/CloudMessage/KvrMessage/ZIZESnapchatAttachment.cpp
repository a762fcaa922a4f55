/*
 * Keeps a burn-after-reading picture on disk under its digest and shows only a cover in the chat.
 * setImage fills md5, from which filepath derives the file that is later uploaded. The cover
 * depends on two flags, opened and direction, and both setters rebuild it when their flag changes.
 * contentSize takes the direction from the message, so laying out a cell also brings the cover up
 * to date.
 */
#include "ZIZESnapchatAttachment.h"

#include "ZIZECustomAttachment.h"
#include "Category/NSData+ZIZE.h"
#include "Util/ZIZEFileLocationHelper.h"

#include "foundation/Files.h"

#include <algorithm>
#include <cctype>

namespace kvr {
namespace {

bool isDigest(const std::string& text)
{
    // The unsigned char parameter matters: isxdigit is undefined for negative values, which bytes
    // of non-ASCII text can become as plain char.
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

} // namespace

std::optional<std::string> ZIZESnapchatAttachment::encode() const
{
    // An unset md5 is sent as an empty string, whereas a missing url leaves its key out.
    nlohmann::json data{{"md5", md5.value_or("")}, {"fired", isFired_}};
    if (url && !url->empty())
        data["url"] = *url;
    return encodeCustomContent(kType, data);
}

bool ZIZESnapchatAttachment::setImage(const ui::ImagePtr& image)
{
    const auto jpeg = image ? image->jpegData(0.75) : std::string();
    if (jpeg.empty())
        return false;
    // The digest must be stored before filepath() is called, since the file name is built from it.
    md5 = zizedata::MD5String(jpeg);
    const auto path = filepath();
    return path && ns::Files::writeAtomically(*path, jpeg);
}

std::optional<std::string> ZIZESnapchatAttachment::filepath() const
{
    if (!md5 || !isDigest(*md5))
        return std::nullopt;
    return ZIZEFileLocationHelper::filepathForImage(*md5 + ".jpg");
}

void ZIZESnapchatAttachment::setIsFired(bool fired)
{
    if (fired == isFired_)
        return;
    isFired_ = fired;
    updateCover();
}

void ZIZESnapchatAttachment::setIsFromMe(bool fromMe)
{
    if (fromMe == isFromMe_)
        return;
    isFromMe_ = fromMe;
    updateCover();
}

void ZIZESnapchatAttachment::updateCover()
{
    const std::string side = isFromMe_ ? "self" : "other";
    showCoverImage_ = ui::Image::named("session_snapchat_" + side + (isFired_ ? "_readed" : "_unread"));
}

ui::ImagePtr ZIZESnapchatAttachment::showCoverImage()
{
    if (!showCoverImage_)
        updateCover();
    return showCoverImage_;
}

std::optional<std::string> ZIZESnapchatAttachment::cellContent(const svc::im::Message&) const
{
    return "ZIZESessionSnapchatContentView";
}

ui::Size ZIZESnapchatAttachment::contentSize(const svc::im::Message& message, double)
{
    // The direction comes first because it can swap the cover that is measured next.
    setIsFromMe(message.isOutgoingMsg);
    const auto cover = showCoverImage();
    return cover ? ui::Size{cover->size().width + 5, cover->size().height} : ui::Size{};
}

ui::EdgeInsets ZIZESnapchatAttachment::contentViewInsets(const svc::im::Message& message) const
{
    return bubbleInsets(message);
}

} // namespace kvr
