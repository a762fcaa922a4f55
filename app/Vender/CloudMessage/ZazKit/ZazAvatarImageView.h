#pragma once
// A sender's avatar in a message cell: the 160 x 160 thumbnail of the address the message's remote
// extension carries under "avatar", with "touxiang_moren.png" while it loads or when there is
// none. The picture shows as a square (the rounded path is offered but not used).
#include "services/im/Message.h"
#include "ui/Geometry.h"
#include "ui/ImageView.h"

#include <optional>
#include <string>

namespace kvr {

class ZazAvatarImageView : public ui::ImageView {
public:
    static constexpr const char* kPlaceholder = "touxiang_moren.png";
    static constexpr const char* kThumbnailSuffix = "?imageView2/0/w/160/h/160";

    ZazAvatarImageView();

    void setAvatarByMessage(const svc::im::Message& message);
    /// A team's or the peer's avatar from the kit's display information; the placeholder without.
    void setAvatarBySession(const svc::im::Session& session);

    /// The address loaded last; nothing when nothing was loaded.
    const std::optional<std::string>& loadedUrl() const { return loadedUrl_; }
    /// A rounded rectangle over the bounds with a corner radius of 5.
    ui::Rect path() const { return bounds(); }
    static constexpr double kPathRadius = 5;

    bool clipPath = true;
    const ui::ImagePtr& defaultImage() const { return defaultImage_; }
    void setDefaultImage(ui::ImagePtr image);

private:
    void load(const std::string& url);

    ui::ImagePtr defaultImage_;
    std::optional<std::string> loadedUrl_;
};

} // namespace kvr
