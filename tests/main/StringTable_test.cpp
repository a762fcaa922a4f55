// Every screen the shell opens shows the string table's texts: no text on it is an English key that
// has no entry (and so shows itself). Keys written in Chinese show as they are.
#include "app/AppTest.h"

#include "shell/Shell.h"
#include "shell/UnreachedScreens.h"

#include "Resources/LocalizedString.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"

#include "support/FakeTransport.h"

#include <algorithm>
#include <set>
#include <string>

namespace kvr::test {
namespace {

class StringTableTest : public AppTest {};

bool hasLatinLetter(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

/// Every text the screen on top shows, the bar's title and items included.
std::set<std::string> shownTexts(const ui::Driver& driver)
{
    std::set<std::string> texts;
    for (const auto& view : driver.visibleViews()) {
        texts.insert(view->visibleText());
        texts.insert(view->accessibilityLabel());
    }
    if (const auto* top = ui::currentViewController())
        texts.insert(top->title());
    return texts;
}

TEST_F(StringTableTest, NoScreenTheShellOpensShowsAnEnglishKeyWithoutAnEntry)
{
    // The screens ask the service and hear nothing: they show what they show before their replies.
    const auto transport = FakeTransport::install();
    transport->replyToUnscripted(FakeTransport::failure());
    MySelfSingleton::sharedInstance().setToken(kSignedInUserToken);
    shell::Shell shell(dataRoot(), dataRoot());
    shell::registerUnreachedScreens(shell.screens(), shell.views());
    ui::Driver driver;
    std::set<std::string> untranslated;
    long opened = 0;
    for (const auto& name : shell.screens().names()) {
        const auto window = show(std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>()));
        if (shell.execute("open " + name).kind != shell::Outcome::Kind::Done)
            continue;
        ++opened;
        advance(1);
        const auto missing = keysWithoutEntry();
        for (const auto& text : shownTexts(driver)) {
            if (missing.count(text) && hasLatinLetter(text))
                untranslated.insert(name + ": " + text);
        }
        window->setHidden(true);
    }
    EXPECT_GT(opened, 20) << "the registry's screens open without a fixture";
    EXPECT_EQ(untranslated, std::set<std::string>{});
}

} // namespace
} // namespace kvr::test
