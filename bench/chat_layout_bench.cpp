// Laying out a chat of 1,000 messages (texts with emoticons and links, pictures, notices, the time
// rows between them) as the chat screen does, against pango laying out the same texts on its own.
// Prints the ratio of the two.
#include "Vender/CloudMessage/KvrMessage/ZIZESessionConfig.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/ZazSessionMsgDatasource.h"
#include "Vender/CloudMessage/ZazKit/ZazSessionConfig.h"

#include "services/im/Message.h"
#include "ui/Font.h"
#include "ui/ImageCatalog.h"

#include "PangoBaseline.h"
#include "RatioMain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kChatMessages = 1000;
constexpr double kChatWidth = 375;
// What the text bubble and the notice leave of the row's width for their text.
constexpr double kChatTextWidth = kChatWidth - 158;
constexpr double kChatTipWidth = kChatWidth - 40;
constexpr double kChatStart = 1500000000;

const svc::im::Session& chatSession()
{
    static const svc::im::Session session{"b6d767d2f8ed5d21a44b0e5886680cb9", svc::im::SessionType::P2P};
    return session;
}

svc::im::MessagePtr chatMessage(int index)
{
    svc::im::MessagePtr message;
    switch (index % 10) {
    case 3: {
        auto picture = std::make_shared<svc::im::ImageObject>();
        picture->url = "https://im-files.kestrova.invalid/p/" + std::to_string(index) + ".jpg";
        picture->size = {640.0 + index % 7 * 40, 480.0 + index % 5 * 60};
        message = svc::im::Message::makeWithObject(picture);
        break;
    }
    case 7:
        message = svc::im::Message::makeWithObject(std::make_shared<svc::im::TipObject>());
        message->text = "对方已接单,订单 " + std::to_string(100000 + index) + " 开始计时,请按约定时间上线组队";
        break;
    case 5:
        message = svc::im::Message::makeText("战绩截图发你了[微笑] 看这里 https://kestrova.invalid/match/" +
                                             std::to_string(index) + " 今晚八点继续[大笑][调皮]");
        break;
    default:
        message = svc::im::Message::makeText("第 " + std::to_string(index) + " 局打得不错[害羞],下一把我来打野,你补位辅助" +
                                             std::string(index % 4 == 0 ? ",记得带惩戒和闪现,别再送塔了[汗]" : ""));
    }
    message->messageId = "m" + std::to_string(index);
    message->session = chatSession();
    message->from = index % 2 ? chatSession().sessionId : "9f86d081884c7d659a2feaa0c55ad015";
    message->isOutgoingMsg = index % 2 == 0;
    // Bursts of messages a minute apart, every sixth message after a pause that shows a time row.
    message->timestamp = kChatStart + index * 60 + index / 6 * 600;
    return message;
}

const std::vector<svc::im::MessagePtr>& chatMessages()
{
    static const std::vector<svc::im::MessagePtr> all = [] {
        ui::ImageCatalog::shared().load(KVR_ASSETS_FILE); // the emoticons' pictures
        std::vector<svc::im::MessagePtr> made;
        for (int index = 0; index < kChatMessages; ++index)
            made.push_back(chatMessage(index));
        return made;
    }();
    return all;
}

/// The models of every message, laid out for the row width and added to the chat's rows, and the
/// rows' heights summed as the chat's table asks them.
void chatLayout(benchmark::State& state)
{
    const auto& messages = chatMessages();
    auto config = std::make_shared<kvr::ZIZESessionConfig>();
    config->setSession(chatSession());
    for (auto _ : state) {
        kvr::ZazSessionMsgDatasource rows(chatSession(), nullptr, 300, kChatMessages);
        std::vector<std::shared_ptr<kvr::ZazMessageModel>> models;
        models.reserve(messages.size());
        for (const auto& message : messages) {
            auto model = kvr::ZazMessageModel::initWithMessage(message);
            model->setSessionConfig(config);
            model->setLayoutConfig(kvr::sessionconfig::layoutConfigWithMessage(config.get(), *message));
            model->calculateContent(kChatWidth, false);
            models.push_back(std::move(model));
        }
        rows.addMessageModels(models);
        double height = 0;
        for (const auto& row : rows.modelArray()) {
            const auto model = kvr::zazMessageModelOf(row);
            if (!model) {
                height += std::get<std::shared_ptr<kvr::ZazTimestampModel>>(row)->height();
                continue;
            }
            const auto content = model->contentViewInsets();
            const auto bubble = model->bubbleViewInsets();
            height += model->contentSize().height + content.top + content.bottom + bubble.top + bubble.bottom;
        }
        benchmark::DoNotOptimize(height);
    }
}

/// Pango alone on the texts the chat lays out: the message texts and the notices, at their fonts
/// and widths.
void pangoChatTexts(benchmark::State& state)
{
    const auto& messages = chatMessages();
    const kvr::bench::PangoBaseline pango;
    PangoFontDescription* text = kvr::bench::PangoBaseline::description(ui::Font::systemFont(16));
    PangoFontDescription* tip = kvr::bench::PangoBaseline::description(ui::Font::boldSystemFont(10));
    for (auto _ : state) {
        double height = 0;
        for (const auto& message : messages) {
            if (message->messageType == svc::im::MessageType::Tip)
                height += pango.height(message->text, tip, kChatTipWidth);
            else if (message->messageType == svc::im::MessageType::Text)
                height += pango.height(message->text, text, kChatTextWidth);
        }
        benchmark::DoNotOptimize(height);
    }
    pango_font_description_free(text);
    pango_font_description_free(tip);
}

BENCHMARK(chatLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(pangoChatTexts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return kvr::bench::runAndPrintRatio(argc, argv, "chatLayout", "pangoChatTexts", "chat layout / pango layouts");
}
