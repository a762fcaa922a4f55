#pragma once
// What a message content view reports to its cell and, through it, to the chat screen: the event's
// name, the cell's message, the tapped picture's view and any data the sender attaches.
#include "services/im/Message.h"
#include "ui/ImageView.h"

#include <any>
#include <memory>
#include <string>

namespace kvr {

inline constexpr const char* kZazKitEventNameTapContent = "ZazKitEventNameTapContent";
inline constexpr const char* kZazKitEventNameTapLabelLink = "ZazKitEventNameTapLabelLink";
inline constexpr const char* kZazDemoEventNameOpenSnapPicture = "ZazDemoEventNameOpenSnapPicture";
inline constexpr const char* kZazDemoEventNameCloseSnapPicture = "ZazDemoEventNameCloseSnapPicture";
inline constexpr const char* kKvrRedEnvelopeTap = "KvrRedEnvelopeTap";
inline constexpr const char* kKvrUserCardTap = "KvrUserCardTap";

class ZazMessageModel;

struct ZazKitEvent {
    std::string eventName;
    std::shared_ptr<ui::ImageView> imageView;
    std::shared_ptr<ZazMessageModel> messageModel;
    std::any data;
};

} // namespace kvr
