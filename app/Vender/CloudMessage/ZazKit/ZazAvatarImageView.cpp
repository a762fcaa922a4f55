/*
 * Chooses the picture for an avatar from a message or a session and remembers in loadedUrl_ which
 * address was asked for. Both setters end either in load(), which records the address and starts
 * the web request, or in a local image with loadedUrl_ cleared.
 */
#include "ZazAvatarImageView.h"

#include "ZazKit.h"

#include "ui/WebImage.h"

namespace kvr {

ZazAvatarImageView::ZazAvatarImageView() { setBackgroundColor(ui::Color::clearColor()); }

void ZazAvatarImageView::setDefaultImage(ui::ImagePtr image)
{
    // Compares pointers, not pixels; a different image object replaces the picture on show at
    // once.
    if (image == defaultImage_)
        return;
    defaultImage_ = std::move(image);
    setImage(defaultImage_);
}

void ZazAvatarImageView::load(const std::string& url)
{
    loadedUrl_ = url;
    ui::WebImage::shared().setImage(*this, url, ui::Image::named(kPlaceholder));
}

void ZazAvatarImageView::setAvatarByMessage(const svc::im::Message& message)
{
    // The lookup runs only on a JSON object. The string test must stay ahead of get_ref, which
    // throws on other types; a missing, non-string or empty value ends in the placeholder.
    const auto avatar = message.remoteExt.is_object() ? message.remoteExt.find("avatar") : message.remoteExt.end();
    if (!message.remoteExt.is_object() || avatar == message.remoteExt.end() || !avatar->is_string() ||
        avatar->get_ref<const std::string&>().empty()) {
        loadedUrl_.reset();
        setImage(ui::Image::named(kPlaceholder));
        return;
    }
    load(avatar->get<std::string>() + kThumbnailSuffix);
}

void ZazAvatarImageView::setAvatarBySession(const svc::im::Session& session)
{
    const auto& kit = ZazKit::sharedKit();
    const auto info = session.sessionType == svc::im::SessionType::Team ? kit.infoByTeam(session.sessionId)
                                                                       : kit.infoByUser(session.sessionId, &session);
    // The address wins over a ready image, and it is loaded as it stands, without the thumbnail
    // suffix that message avatars get.
    if (info && !info->avatarUrlString.empty()) {
        load(info->avatarUrlString);
        return;
    }
    loadedUrl_.reset();
    setImage(info && info->avatarImage ? info->avatarImage : ui::Image::named(kPlaceholder));
}

} // namespace kvr
