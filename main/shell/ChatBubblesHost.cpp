/*
 * Turns fixture entries into chat messages and stacks their bubbles in a scroll view. Each entry
 * goes through hostedMessage, which fills a message and the object of its kind; hostedBubbleList
 * then wraps it in a model, measures it, makes the content view its layout names and places it
 * below the previous one. The small fixture readers fall back to defaults on missing or mistyped
 * values, so a sparse entry still gives a message. One events object, kept by the list, serves the
 * bubbles and logs what they report.
 */
#include "shell/ChatBubblesHost.h"

#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachmentDecoder.h"
#include "Vender/CloudMessage/KvrMessage/ZIZESessionConfig.h"
#include "Vender/CloudMessage/ZazKit/Classes/Models/ZazMessageModel.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionContentView/ZazSessionAudioContentView.h"
#include "Vender/CloudMessage/ZazKit/ZazKit.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/Log.h"
#include "ui/Painter.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"

namespace kvr::shell {
namespace {

// The navigation bar above the hosted list and the tab bar below it.
constexpr double kHostedBubbleBarsHeight = 64 + 49;

/// What the cell would hand the chat screen: here a log line.
class HostedBubbleEvents final : public ZazMessageContentViewDelegate, public ZazPlayAudioUIDelegate {
public:
    void onCatchEvent(const ZazKitEvent& event) override { KVR_LOGI("hosted bubble event {}", event.eventName); }
    void startPlayingAudioUI() override { KVR_LOGI("hosted bubble voice plays"); }
};

nlohmann::json hostedSampleMessages()
{
    // No entry sets its own "outgoing", so the fixture's flag decides the side of them all. The
    // kind 100 entry without "custom" carries no content to decode.
    return nlohmann::json::array({
        {{"kind", 0}, {"text", "今晚一起开黑吗[微笑] 战绩看这里 https://kestrova.example/match/42"}},
        {{"kind", 1}, {"object", {{"width", 300}, {"height", 200}}}, {"thumbnail", true}},
        {{"kind", 2}, {"object", {{"durationMs", 7000}}}},
        {{"kind", 100}, {"custom", {{"type", 2}, {"data", {{"md5", ""}, {"fired", false}}}}}},
        {{"kind", 6}, {"object", {{"displayName", "本周上分攻略.pdf"}, {"fileLength", 248832}}}},
        {{"kind", 4}, {"object", {{"title", "上海市徐汇区漕溪北路88号"}, {"latitude", 31.19}, {"longitude", 121.43}}}},
        {{"kind", 10}, {"text", "对方已领取了你的红包"}},
        {{"kind", 100}, {"text", ""}},
        {{"kind", 100}, {"custom", {{"type", 5}, {"data", {{"share_nickname", "小雨"}, {"share_age", "22"}, {"share_gender", "0"},
                                                          {"share_categoryicons", nlohmann::json::array({"", ""})}}}}}},
        {{"kind", 100}, {"custom", {{"type", 6}, {"data", {{"money", "6.66"}, {"memo", "大吉大利"}}}}}},
        {{"kind", 100}, {"custom", {{"type", 1}, {"data", {{"value", 2}}}}}},
        {{"kind", 100}, {"custom", {{"type", 4}, {"data", {{"flag", 0}}}}}},
    });
}

bool hostedFlag(const nlohmann::json& object, const char* key, bool fallback)
{
    // A value of another type counts as missing: 1 or "true" gives the fallback.
    const auto found = object.is_object() ? object.find(key) : object.end();
    return found != object.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

int hostedNumber(const nlohmann::json& object, const char* key, int fallback)
{
    // Whole numbers only: 2.0 is held as a float and gives the fallback.
    const auto found = object.is_object() ? object.find(key) : object.end();
    return found != object.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

// A picture to stand for a photo a peer sent: a sunset over the sea.
std::string hostedSampleThumbnail()
{
    // The name is fixed, so each message that asks for a thumbnail writes the same drawing over
    // the same file.
    const auto path = ns::DataRoot::temporary() / "hosted-bubble-thumbnail.png";
    // The sea is painted last, from y 130 down, so it hides the lower 26 points of the sun, whose
    // disc spans y 84 to 156.
    const auto picture = ui::Image::draw({300, 200}, 2, [](cairo_t* cairo) {
        ui::paint::linearGradient(cairo, {0, 0}, {0, 130}, ui::Color::rgb(255, 183, 77), ui::Color::rgb(255, 112, 67));
        ui::paint::setColor(cairo, ui::Color::rgb(255, 241, 118));
        cairo_arc(cairo, 150, 120, 36, 0, 6.2832);
        cairo_fill(cairo);
        ui::paint::setColor(cairo, ui::Color::rgb(30, 136, 229));
        cairo_rectangle(cairo, 0, 130, 300, 70);
        cairo_fill(cairo);
    });
    if (!picture || !ns::Files::writeAtomically(path, picture->pngData()))
        return {};
    return path.string();
}

/// A custom message's content ({"type", "data"}) as the client decodes it when it arrives.
std::shared_ptr<svc::im::CustomObject> hostedCustomObject(const nlohmann::json& content)
{
    auto object = std::make_shared<svc::im::CustomObject>();
    // The attachment is decoded from the very text stored as the content, so the two stay in step.
    object->content = content.dump();
    object->attachment = ZIZECustomAttachmentDecoder().decodeAttachment(object->content);
    return object;
}

svc::im::MessagePtr hostedMessage(const nlohmann::json& entry, bool outgoingByDefault, size_t index)
{
    auto message = std::make_shared<svc::im::Message>();
    message->messageId = "hosted-" + std::to_string(index);
    message->messageType = static_cast<svc::im::MessageType>(hostedNumber(entry, "kind", 0));
    message->isOutgoingMsg = hostedFlag(entry, "outgoing", outgoingByDefault);
    const auto text = entry.is_object() ? entry.find("text") : entry.end();
    message->text = text != entry.end() && text->is_string() ? text->get<std::string>() : std::string();
    // A missing state counts as 3, and numbers outside the range are pulled in before the cast: 7
    // becomes 3, -1 becomes 0.
    message->attachmentDownloadState =
        static_cast<svc::im::AttachmentDownloadState>(std::clamp(hostedNumber(entry, "downloadState", 3), 0, 3));
    nlohmann::json stored = entry.is_object() && entry.contains("object") ? entry["object"] : nlohmann::json::object();
    // Fields are added by key below, which throws on a JSON array or text, so anything but an
    // object is replaced first.
    if (!stored.is_object())
        stored = nlohmann::json::object();
    if (message->messageType == svc::im::MessageType::Image && hostedFlag(entry, "thumbnail", false))
        stored["thumbPath"] = hostedSampleThumbnail();
    if (message->messageType == svc::im::MessageType::Audio && !stored.contains("path"))
        stored["path"] = (ZazKit::mainBundlePath() / "messageTip.wav").string();
    // Tips are settled first, so a tip's "custom" and "object" are ignored and its words stay in
    // the message's text. For other kinds "custom" wins over "object".
    if (message->messageType == svc::im::MessageType::Tip)
        message->messageObject = std::make_shared<svc::im::TipObject>();
    else if (const auto custom = entry.is_object() ? entry.find("custom") : entry.end(); custom != entry.end())
        message->messageObject = hostedCustomObject(*custom);
    else
        message->messageObject = svc::im::objects::fromJson(message->messageType, stored, nullptr);
    return message;
}

/// The bubbles, one row each, as the chat table places them.
std::shared_ptr<ui::View> hostedBubbleList(const nlohmann::json& fixture)
{
    const double width = ui::Screen::main().bounds().width();
    auto list = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, width, 0});
    list->setBackgroundColor(ui::Color::white(0.922));
    auto events = std::make_shared<HostedBubbleEvents>();
    auto config = std::make_shared<ZIZESessionConfig>();
    list->setAssociatedObject("bubbleEvents", events);
    const bool outgoing = hostedFlag(fixture, "outgoing", false);
    const auto given = fixture.is_object() ? fixture.find("messages") : fixture.end();
    // An empty array is taken as given and shows no bubbles; only a missing or mistyped "messages"
    // brings the sample.
    const nlohmann::json messages = given != fixture.end() && given->is_array() ? *given : hostedSampleMessages();
    double y = 10;
    for (size_t index = 0; index < messages.size(); ++index) {
        auto model = ZazMessageModel::initWithMessage(hostedMessage(messages[index], outgoing, index));
        const auto layout = sessionconfig::layoutConfigWithMessage(config.get(), *model->message());
        model->setLayoutConfig(layout);
        model->calculateContent(width, false);
        auto bubble = ZazSessionMessageContentView::makeContentView(layout->cellContent(*model).value_or(""));
        bubble->delegate = events;
        // The cast gives null for every bubble but a voice, which alone reports playing through a
        // second delegate.
        if (auto voice = std::dynamic_pointer_cast<ZazSessionAudioContentView>(bubble))
            voice->audioUIDelegate = events;
        bubble->refresh(model);
        const ui::EdgeInsets insets = model->bubbleViewInsets();
        const ui::Size size = bubble->bounds().size;
        // Rows without an avatar start at the left edge. An outgoing bubble mirrors the left inset
        // on the right: at width 320, with an inset of 5 and a bubble 200 wide, x is 115.
        const double x = !model->shouldShowAvatar() ? 0 : model->shouldShowLeft() ? insets.left : width - insets.left - size.width;
        bubble->setFrame({x, y + insets.top, size.width, size.height});
        bubble->setAccessibilityLabel("bubble " + std::to_string(index));
        list->addSubview(bubble);
        y += insets.top + size.height + insets.bottom;
    }
    list->setContentSize({width, y});
    // The list is as tall as its rows until it would reach under the bars. On a screen 568 high
    // the limit is 455, so rows adding up to 900 scroll.
    list->setFrame({0, 0, width, std::min(y, ui::Screen::main().bounds().height() - kHostedBubbleBarsHeight)});
    return list;
}

} // namespace

void registerChatBubblesHost(ViewRegistry& views)
{
    views.add("ZazMessageBubbles", [](const nlohmann::json& fixture) { return hostedBubbleList(fixture); });
}

} // namespace kvr::shell
