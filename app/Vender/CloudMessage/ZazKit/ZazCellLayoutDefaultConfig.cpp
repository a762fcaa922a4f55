/*
 * Answers the layout questions a model's own configuration leaves open. Size, content view and
 * inner insets come from the content configuration that the shared factory picks for the message.
 * Avatar, outer insets and nick margin all hang on one test, whether the content is the
 * notification view, so they change together.
 */
#include "ZazCellLayoutDefaultConfig.h"

#include "Classes/Models/ZazMessageModel.h"
#include "Classes/Sections/Session/Config/ZazSessionContentConfigFactory.h"
#include "ZazKitUtil.h"

#include "Vender/CloudMessage/KvrMessage/Util/ChatNickNameManager.h"

namespace kvr {
namespace {

constexpr const char* kZazNotificationViewName = "ZazSessionNotificationContentView";
constexpr const char* kZazUnknownViewName = "ZazSessionUnknowContentView";

// Callers use the result without a null check, so the factory has to supply a configuration for
// whatever message the model holds.
std::shared_ptr<ZazBaseSessionContentConfig> zazContentConfigOf(const ZazMessageModel& model)
{
    return ZazSessionContentConfigFactory::sharedFacotry().configBy(model.message());
}

} // namespace

std::optional<ui::Size> ZazCellLayoutDefaultConfig::contentSize(const ZazMessageModel& model, double cellWidth)
{
    return zazContentConfigOf(model)->contentSize(cellWidth);
}

std::optional<std::string> ZazCellLayoutDefaultConfig::cellContent(const ZazMessageModel& model)
{
    return zazContentConfigOf(model)->cellContent().value_or(kZazUnknownViewName);
}

std::optional<ui::EdgeInsets> ZazCellLayoutDefaultConfig::contentViewInsets(const ZazMessageModel& model)
{
    return zazContentConfigOf(model)->contentViewInsets();
}

// The model's own layout is asked first, and this class only when that gives no name. Comparing
// with this avoids asking the same object twice.
bool ZazCellLayoutDefaultConfig::showsNotificationView(const ZazMessageModel& model)
{
    std::optional<std::string> name;
    if (const auto& own = model.layoutConfig(); own && own.get() != this)
        name = own->cellContent(model);
    if (!name)
        name = cellContent(model);
    return name == kZazNotificationViewName;
}

std::optional<ui::EdgeInsets> ZazCellLayoutDefaultConfig::cellInsets(const ZazMessageModel& model)
{
    if (showsNotificationView(model))
        return ui::EdgeInsets{};
    // Both answers can be dereferenced because the overrides here always return a value. An
    // incoming team message with its nick shown gets {20, 55, 13, 0}, an outgoing one {0, 55, 13,
    // 0}.
    return ui::EdgeInsets{*shouldShowNickName(model) ? 20.0 : 0.0, *shouldShowAvatar(model) ? 55.0 : 0.0, 13, 0};
}

std::optional<bool> ZazCellLayoutDefaultConfig::shouldShowAvatar(const ZazMessageModel& model)
{
    return !showsNotificationView(model);
}

// Each test rules out one case, and the user's setting is asked last, once a string group token is
// at hand. A message without that token shows no nick.
std::optional<bool> ZazCellLayoutDefaultConfig::shouldShowNickName(const ZazMessageModel& model)
{
    const auto& message = model.message();
    if (!message || message->isOutgoingMsg || message->messageType == svc::im::MessageType::Tip)
        return false;
    if (message->messageType == svc::im::MessageType::Notification && ZazKitUtil::notificationType(*message) == 1)
        return false;
    if (message->session.sessionType != svc::im::SessionType::Team)
        return false;
    const auto group = message->remoteExt.is_object() ? message->remoteExt.find("grouptoken") : message->remoteExt.end();
    if (!message->remoteExt.is_object() || group == message->remoteExt.end() || !group->is_string())
        return false;
    return ChatNickNameManager::getIsShowNickName(group->get<std::string>());
}

std::optional<bool> ZazCellLayoutDefaultConfig::shouldShowLeft(const ZazMessageModel& model)
{
    // A model without a message counts as incoming and stands on the left.
    return !(model.message() && model.message()->isOutgoingMsg);
}

std::optional<double> ZazCellLayoutDefaultConfig::nickNameMargin(const ZazMessageModel& model)
{
    // Follows the avatar test, so a notification view gets 10 and other content 62.
    return *shouldShowAvatar(model) ? 62.0 : 10.0;
}

} // namespace kvr
