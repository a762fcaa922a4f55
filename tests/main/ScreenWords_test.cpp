// Every screen the shell's registry makes speaks Chinese: opened signed in as the seed account and
// answered with the stand-in world's recorded replies, no text it shows holds a word of Latin
// letters, but for the few the app's own texts use (VIP, TOP100, Kestrova, 约TA, GPS定位, the
// units of sizes and distances) and those in the names the world's people, places and categories
// have (Luna, K歌, a store's B1). A web page's contents are the page's, not the app's.
#include "app/AppTest.h"

#include "shell/Shell.h"
#include "shell/UnreachedScreens.h"

#include "support/FakeTransport.h"

#include "Models/AccountModels.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"

#include "foundation/Files.h"
#include "foundation/JsonReader.h"
#include "services/SharedServices.h"
#include "services/common/OpenUrlPath.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/MessageView.h"
#include "ui/NavigationController.h"
#include "ui/PickerView.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/WebView.h"

#include <gtest/gtest.h>

#include <set>

namespace kvr::test {
namespace {

/// Words of Latin letters the app's own texts use.
const std::set<std::string> kOwnWords = {"VIP", "TOP", "Kestrova", "QQ", "TA", "GPS", "km", "B", "KB", "MB"};

/// The words of Latin letters in `text`.
std::vector<std::string> latinWords(const std::string& text)
{
    std::vector<std::string> words;
    for (size_t at = 0; at < text.size();) {
        const auto isLetter = [&text](size_t i) { return (text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z'); };
        if (!isLetter(at)) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && isLetter(end))
            ++end;
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

/// The Latin words of every text under a key of a reply that names something ("nickname",
/// "cat_name", "store_address"): the world's own names.
void collectNamedWords(const nlohmann::json& value, std::set<std::string>& words)
{
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            if (member.is_string() && (key.find("name") != std::string::npos || key.find("address") != std::string::npos))
                for (auto& word : latinWords(member.get<std::string>()))
                    words.insert(std::move(word));
            collectNamedWords(member, words);
        }
    } else if (value.is_array()) {
        for (const auto& member : value)
            collectNamedWords(member, words);
    }
}

/// What a person reads on `view` and the views in it that show.
void collectShownTexts(const ui::View& view, std::vector<std::string>& texts)
{
    if (view.isHidden() || view.alpha() <= 0.01 || dynamic_cast<const ui::WebView*>(&view))
        return;
    if (dynamic_cast<const ui::Label*>(&view) || dynamic_cast<const ui::Button*>(&view) || dynamic_cast<const ui::TextField*>(&view) ||
        dynamic_cast<const ui::TextView*>(&view) || dynamic_cast<const ui::PickerView*>(&view))
        texts.push_back(view.visibleText());
    for (const auto& subview : view.subviews())
        collectShownTexts(*subview, texts);
}

std::vector<std::string> shownTexts()
{
    std::vector<std::string> texts;
    for (const auto& window : ui::Application::shared().windows())
        if (!window->isHidden())
            collectShownTexts(*window, texts);
    for (const auto& message : ui::visibleMessages()) {
        if (const auto alert = std::dynamic_pointer_cast<ui::AlertView>(message)) {
            texts.push_back(alert->title());
            texts.push_back(alert->message());
        }
        for (long index = 0; index < message->numberOfButtons(); ++index)
            texts.push_back(message->buttonTitle(index).value_or(""));
    }
    return texts;
}

class ScreenWordsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(KVR_SCREEN_REPLIES_FOLDER, error)) {
            const auto reply = ns::JsonReader::parse(ns::Files::read(entry.path()).value_or(""));
            transport->reply(entry.path().stem().string(), FakeTransport::json(reply));
            collectNamedWords(reply, worldWords);
            if (entry.path().stem() == "SignIn")
                MySelfSingleton::sharedInstance().updateWithMyself(*KvrModelMapper::modelFromJson<Myself>(reply.at("result")));
        }
        ASSERT_FALSE(error) << error.message();
        transport->replyToUnscripted(FakeTransport::envelope(nlohmann::json::object()));
        shell.emplace(dataRoot(), dataRoot());
        shell::registerUnreachedScreens(shell->screens(), shell->views());
    }

    void TearDown() override
    {
        shell.reset();
        svc::OpenUrlPath::uninstall();
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    std::shared_ptr<FakeTransport> transport;
    std::set<std::string> worldWords;
    std::optional<shell::Shell> shell;
};

TEST_F(ScreenWordsTest, NoScreenOfTheRegistryShowsLatinWordsButTheAppsOwnAndTheWorldsNames)
{
    const auto names = shell->screens().names();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        const auto screen = shell->screens().make(name, nlohmann::json::object());
        if (!screen)
            continue; // needs a fixture of its own
        auto window = show(std::make_shared<ui::NavigationController>(screen));
        advance(3);
        runUntilIdle();
        for (const auto& text : shownTexts())
            for (const auto& word : latinWords(text))
                EXPECT_TRUE(kOwnWords.count(word) || worldWords.count(word)) << name << " shows \"" << text << "\"";
        for (const auto& message : ui::visibleMessages())
            message->dismissWithClickedButtonIndex(message->cancelButtonIndex(), false);
        window->setHidden(true);
        window.reset();
        runUntilIdle();
    }
}

} // namespace
} // namespace kvr::test
