#pragma once
// One picture of the emoticon keyboard: an emoticon or sticker of a catalog, or the delete key
// (no emoticon, no catalog). A tap reports both to the delegate.
#include "ZazInputEmoticonManager.h"

#include "ui/Button.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

class ZazInputEmoticonButton;

class ZazEmoticonButtonTouchDelegate {
public:
    virtual ~ZazEmoticonButtonTouchDelegate() = default;
    virtual void selectedEmoticon(const ZazInputEmoticonPtr& /*emoticon*/, const std::optional<std::string>& /*catalogID*/) {}
};

class ZazInputEmoticonButton : public ui::Button {
public:
    /// A button showing the emoticon's picture, scaled to fill it.
    static std::shared_ptr<ZazInputEmoticonButton> iconButtonWithData(ZazInputEmoticonPtr data, std::string catalogID,
                                                                      std::weak_ptr<ZazEmoticonButtonTouchDelegate> delegate);
    /// The delete key: its pictures centred, no emoticon or catalog.
    static std::shared_ptr<ZazInputEmoticonButton> deleteButton(std::weak_ptr<ZazEmoticonButtonTouchDelegate> delegate);

    const ZazInputEmoticonPtr& emoticonData() const { return emoticonData_; }
    const std::optional<std::string>& catalogID() const { return catalogID_; }
    void onIconSelected();

private:
    void wireTouches(std::weak_ptr<ZazEmoticonButtonTouchDelegate> delegate);

    ZazInputEmoticonPtr emoticonData_;
    std::optional<std::string> catalogID_;
    std::weak_ptr<ZazEmoticonButtonTouchDelegate> delegate_;
};

} // namespace kvr
