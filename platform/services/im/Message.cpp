/*
 * Builds messages and gives typed access to a custom attachment, with messageType taken from the
 * content object when the message is made.
 */
#include "services/im/Message.h"

namespace svc::im {

std::shared_ptr<Message> Message::makeText(std::string text)
{
    auto message = std::make_shared<Message>();
    message->text = std::move(text);
    return message;
}

std::shared_ptr<Message> Message::makeWithObject(std::shared_ptr<MessageObject> object)
{
    auto message = std::make_shared<Message>();
    // The type is read before the object is moved away; a null object gives a Text message without
    // content.
    message->messageType = object ? object->type() : MessageType::Text;
    message->messageObject = std::move(object);
    return message;
}

std::shared_ptr<Message> Message::makeCustom(std::shared_ptr<CustomAttachment> attachment)
{
    auto object = std::make_shared<CustomObject>();
    object->attachment = std::move(attachment);
    return makeWithObject(std::move(object));
}

std::shared_ptr<CustomAttachment> Message::attachment() const
{
    // Type and object are public and can be changed separately, so the object's own type is
    // checked too: the static_cast below verifies nothing.
    if (messageType != MessageType::Custom || !messageObject || messageObject->type() != MessageType::Custom)
        return nullptr;
    return static_cast<const CustomObject&>(*messageObject).attachment;
}

} // namespace svc::im
