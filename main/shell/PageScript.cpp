/*
 * Finds the web page on screen through its script bridge and plays that page's script for one
 * command. Each command looks the page up afresh, then splits off its first word to choose between
 * registering a handler, calling the app and listing what was heard. The scripted page outlasts a
 * single command, so a handler registered by one can show its calls in a later one.
 */
#include "shell/PageScript.h"

#include "shell/Words.h"

#include "foundation/JsonReader.h"
#include "ui/Application.h"
#include "ui/Driver.h"
#include "ui/ScriptedPage.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"

#include <memory>

namespace kvr::shell {
namespace {

/// The bridge of the first web view with one in `view`'s tree.
std::shared_ptr<ui::ScriptBridge> bridgeIn(ui::View& view)
{
    if (auto* web = dynamic_cast<ui::WebView*>(&view)) {
        if (auto bridge = web->scriptBridge())
            return bridge;
    }
    // Depth first: a subview's whole tree is searched before its next sibling, and a web view
    // without a bridge still has its own subviews searched.
    for (const auto& subview : view.subviews()) {
        if (auto bridge = bridgeIn(*subview))
            return bridge;
    }
    return nullptr;
}

/// The script of the page on screen, kept while the page's bridge lives.
std::shared_ptr<ui::ScriptedPage> pageOnScreen()
{
    // Static, so registered handlers, answers and heard calls survive between commands; a
    // different bridge on screen replaces it and starts with none of them.
    static std::shared_ptr<ui::ScriptedPage> page;
    auto* screen = ui::currentViewController();
    const auto bridge = screen && screen->isViewLoaded() ? bridgeIn(*screen->view()) : nullptr;
    if (!bridge)
        return nullptr;
    if (!page || page->bridge() != bridge)
        page = std::make_shared<ui::ScriptedPage>(bridge);
    return page;
}

Outcome call(ui::ScriptedPage& page, const std::string& arguments)
{
    const auto [handler, rest] = firstWord(arguments);
    auto data = trimmed(rest);
    ui::PageFrame frame;
    if (const auto marker = data.rfind(" frame "); marker != std::string::npos) {
        frame = ui::PageFrame::sub(trimmed(std::string_view(data).substr(marker + 7)));
        data = trimmed(std::string_view(data).substr(0, marker));
    }
    if (handler.empty() || data.empty())
        return Outcome::failed("usage: page call <handler> <json> [frame <url>]");
    const auto payload = ns::JsonReader::read(data);
    if (!payload)
        return Outcome::failed("page: the data is " + payload.reason());
    // Counted before the call, since earlier commands' answers stay in the list; only growth after
    // settling means this call was answered.
    const auto answered = page.answers().size();
    if (!page.call(handler, payload.value, frame))
        return Outcome::failed("page: the app has no handler " + shown(handler));
    ui::Driver().settle();
    if (page.answers().size() == answered)
        return Outcome::done("no answer");
    return Outcome::done("answer: " + page.answers().back().data.dump());
}

std::string heard(const ui::ScriptedPage& page)
{
    std::string lines;
    for (const auto& received : page.heard())
        lines += received.handler + " " + received.data.dump() + "\n";
    return lines.empty() ? "nothing" : lines;
}

} // namespace

Outcome PageScript::page(const std::string& arguments)
{
    const auto page = pageOnScreen();
    if (!page)
        return Outcome::failed("page: no web page with a script bridge is on screen");
    const auto [command, rest] = firstWord(arguments);
    if (command == "listen") {
        const auto handler = trimmed(rest);
        if (handler.empty())
            return Outcome::failed("usage: page listen <handler>");
        page->listen(handler);
        return Outcome::done();
    }
    if (command == "call")
        return call(*page, rest);
    if (command == "heard")
        return Outcome::done(heard(*page));
    return Outcome::failed("usage: page listen <handler> | page call <handler> <json> [frame <url>] | page heard");
}

} // namespace kvr::shell
