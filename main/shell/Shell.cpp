/*
 * Carries out one line of text at a time against the running app. execute() checks the line,
 * splits off its first word and looks it up in a table whose entries lead to the Shell's own
 * methods, to its helper fingers_, or to OtherSide and PageScript. Methods that act on a view read
 * their arguments first, find the view through driver_, act on it and turn the result into an
 * Outcome. open and host both build something from a registry and a JSON fixture and then share
 * show(). The names in faintBarItems_ pile up as outline and snapshot run, until images prints
 * them.
 */
#include "shell/Shell.h"

#include "shell/HostViewController.h"
#include "shell/OtherSide.h"
#include "shell/PageScript.h"
#include "shell/Words.h"

#include "foundation/Files.h"
#include "foundation/JsonReader.h"
#include "foundation/PrintableText.h"
#include "foundation/UserDefaults.h"
#include "ui/Application.h"
#include "ui/BarContrast.h"
#include "ui/CollectionView.h"
#include "ui/ImageCatalog.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/WebImage.h"
#include "ui/TextInput.h"
#include "ui/TypeName.h"

#include <fmt/format.h>

#include <functional>
#include <map>

namespace kvr::shell {
namespace {

using Command = std::function<Outcome(Shell&, const std::string& arguments)>;

// Written by hand and printed as it stands, so a command added to the table in execute() needs its
// line here too. The names of screens and views are not in it; help() appends them from the
// registries.
constexpr std::string_view kHelp =
    "outline | tap <text or label> | type <text> | clear (the focused field) | return | select <row> or <section>.<row> | back\n"
    "tap [<picture>][#<n>] (the n-th view showing that picture, from 1: top to bottom, then left to right) | tap <x>,<y>\n"
    "scroll down|up|end|<dx>,<dy> (the front-most list that moves that way: a page, to its end and its load-more, by points)\n"
    "swipe <row> or <section>.<row> (shows the row's delete button: tap <its title>) | wheel [<wheel>] <text> (wheels counted over the pickers on screen)\n"
    "press <text or label> | drag out|in | release (a finger held on a control)\n"
    "hold <text or label> [<dx>,<dy> ...] [cancel] (a long press, then a drag by those steps)\n"
    "pull (the first list on screen: down from its top edge, as to refresh or load older rows)\n"
    "alert <index or title> | wait <seconds, at most 3600> [for <text> | for pictures] | snapshot <file.png>\n"
    "open <screen> [fixture.json] | host <view> [fixture.json] | default set <key> <value> | shake\n"
    "im text|custom <account> <content> | im ack|fail (the messages being sent) | im kick <reason>\n"
    "im conversations <fixture.json> | im refuse-login|fail-autologin <code> | net none|wifi|cellular [tech]\n"
    "im ring <account> voice|video | im answer|elsewhere accept|refuse | im control <code> | im connect|disconnect\n"
    "im hangup | im level <0-3> | im frame <width> <height> | im preview | im record-end [code]\n"
    "im script start|answer ok [delay] | im script start|answer fail <code> [delay] (the next call's completion)\n"
    "push [message|opened] <json> | pay wallet success|failure|cancel [callback|url|both]\n"
    "store opened <store id> <card number> (a store's machine: the member of that card opened it)\n"
    "pay messenger <errCode> | share messenger <errCode> | url <url> | locate <latitude> <longitude>|none | images\n"
    "page listen <handler> | page call <handler> <json> [frame <url>] | page heard (the script of the web page on screen)\n"
    "app messenger|qq installed|missing | auth messenger <errCode> [code] | auth qq <openid>|cancel\n"
    "mic allow|deny | mic level <decibels> | camera present|missing|allowed|denied|restricted|unasked | help | quit\n"
    "location|notifications|photos allow|deny (the person's answer, on the phone's question or ahead of it)\n"
    "pick <video file> (the system picker in front hands it over)\n";

/// "<dx>,<dy>": a finger's move in points, each at most a screen's length.
std::optional<ui::Point> dragStep(std::string_view text)
{
    constexpr double kLongestDragStep = 2000;
    const auto step = numberPair(text, kLongestDragStep);
    return step ? std::optional(ui::Point{step->first, step->second}) : std::nullopt;
}

/// The names, or " none".
std::string joinedNames(const std::set<std::string>& names)
{
    // Each name brings its own leading space, so the result can directly follow the colon of a
    // title.
    std::string text;
    for (const auto& name : names)
        text += " " + name;
    return names.empty() ? std::string(" none") : text;
}

/// The text typed into: the focused text input, or else the first one on screen.
std::shared_ptr<ui::View> textInput(const ui::Driver& driver)
{
    // The first responder may be a view that takes no text. The search through the visible views
    // then goes on as if nothing were focused.
    if (auto focused = ui::View::currentFirstResponder(); focused && dynamic_cast<ui::TextInput*>(focused.get()))
        return focused;
    for (const auto& view : driver.visibleViews()) {
        if (dynamic_cast<ui::TextInput*>(view.get()))
            return view;
    }
    return nullptr;
}

} // namespace

// Relative fixture names are looked up in the first folder, and snapshots are written below the
// second.
Shell::Shell(std::filesystem::path folder, std::filesystem::path outputs)
    : folder_(std::move(folder)), outputs_(std::move(outputs))
{
}

std::string_view Shell::commandsHelp() { return kHelp; }

// Searches the printed outline, so whatever the outline contains counts as shown. The match is by
// part and by case: "Log" is found in "Login", "log" is not. An empty text is found at once.
bool Shell::shows(const std::string& text) const { return driver_.outline().find(text) != std::string::npos; }

bool Shell::picturesOnTheirWay() const { return ui::WebImage::shared().isLoading(); }

Outcome Shell::execute(std::string_view line)
{
    // Built on the first call and shared from then on. The entries capture nothing and get the
    // Shell as an argument, which is also why a member such as &Shell::type fits beside the
    // lambdas. std::less<> lets find() accept other string types than the key's own.
    static const std::map<std::string, Command, std::less<>> commands{
        {"outline",
         [](Shell& shell, const std::string&) {
             // Looking at a screen also records its faint bar items, as snapshot does, so the list
             // that images prints covers the screens looked at either way.
             shell.noteFaintBarItems();
             return Outcome::done(shell.driver_.outline());
         }},
        {"tap", [](Shell& shell, const std::string& target) { return shell.fingers_.tap(target); }},
        {"scroll", [](Shell& shell, const std::string& arguments) { return shell.fingers_.scroll(arguments); }},
        {"swipe", [](Shell& shell, const std::string& position) { return shell.fingers_.swipe(position); }},
        {"wheel", [](Shell& shell, const std::string& arguments) { return shell.fingers_.wheel(arguments); }},
        {"type", &Shell::type},
        {"clear", [](Shell& shell, const std::string&) { return shell.clear(); }},
        {"return", [](Shell& shell, const std::string&) {
             const auto input = textInput(shell.driver_);
             if (!input)
                 return Outcome::failed("return: no text field on screen");
             // A field whose delegate acts on the key (a search) answers that it did not insert a line.
             shell.driver_.pressReturn(*input);
             return Outcome::done("");
         }},
        {"press", &Shell::press},
        {"drag", &Shell::drag},
        {"hold", &Shell::hold},
        {"release", [](Shell& shell, const std::string&) { return Outcome::of(shell.driver_.release(), "release: no finger is down"); }},
        {"pull", [](Shell& shell, const std::string&) { return shell.pull(); }},
        {"select", &Shell::select},
        {"back", [](Shell& shell, const std::string&) { return Outcome::of(shell.driver_.goBack(), "back", shell.driver_.refusal()); }},
        {"alert", &Shell::alert},
        {"wait", &Shell::wait},
        {"snapshot", &Shell::snapshot},
        {"open", &Shell::open},
        {"host", &Shell::host},
        {"default", &Shell::userDefault},
        {"shake", [](Shell& shell, const std::string&) { return Outcome::of(shell.driver_.shake(), "shake: no screen on top"); }},
        {"im", &Shell::im},
        {"net", [](Shell&, const std::string& arguments) { return OtherSide::net(arguments); }},
        {"push", [](Shell&, const std::string& arguments) { return OtherSide::push(arguments); }},
        {"pay", [](Shell&, const std::string& arguments) { return OtherSide::pay(arguments); }},
        {"store", [](Shell&, const std::string& arguments) { return OtherSide::store(arguments); }},
        {"share", [](Shell&, const std::string& arguments) { return OtherSide::share(arguments); }},
        {"page", [](Shell&, const std::string& arguments) { return PageScript::page(arguments); }},
        {"url", [](Shell&, const std::string& arguments) { return OtherSide::url(arguments); }},
        {"locate", [](Shell&, const std::string& arguments) { return OtherSide::locate(arguments); }},
        {"images", [](Shell& shell, const std::string&) { return shell.images(); }},
        {"app", [](Shell&, const std::string& arguments) { return OtherSide::app(arguments); }},
        {"auth", [](Shell&, const std::string& arguments) { return OtherSide::auth(arguments); }},
        {"mic", [](Shell&, const std::string& arguments) { return OtherSide::mic(arguments); }},
        {"camera", [](Shell&, const std::string& arguments) { return OtherSide::camera(arguments); }},
        {"location", [](Shell&, const std::string& arguments) { return OtherSide::location(arguments); }},
        {"notifications", [](Shell&, const std::string& arguments) { return OtherSide::notifications(arguments); }},
        {"photos", [](Shell&, const std::string& arguments) { return OtherSide::photos(arguments); }},
        {"pick", [](Shell&, const std::string& arguments) { return OtherSide::pick(arguments); }},
        {"help", [](Shell& shell, const std::string&) { return shell.help(); }},
        {"quit", [](Shell&, const std::string&) { return Outcome::quit(); }},
    };
    // The length is checked first, so that the UTF-8 test and the parsing work on a bounded line,
    // and the message gives only the limit and does not repeat the overlong text.
    if (line.size() > kMaxLineBytes)
        return Outcome::failed("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
    // The line goes into the message through printable(), since its bytes are not valid text as
    // they are.
    if (!ns::isUtf8(line))
        return Outcome::failed("the line is not UTF-8 text: " + ns::printable(line));
    const auto text = trimmed(line);
    // Blank lines and lines that start with # succeed without doing anything, so a script can hold
    // spacing and notes.
    if (text.empty() || text.front() == '#')
        return Outcome::done();
    // Only the command's name is split off, and the rest goes on in one piece: "type hello world"
    // calls type() with "hello world". Each command decides for itself how to read its arguments.
    const auto [name, arguments] = firstWord(text);
    const auto command = commands.find(name);
    if (command == commands.end())
        return Outcome::failed("unknown command " + shown(name) + " (help lists them)");
    return command->second(*this, arguments);
}

Outcome Shell::help() const
{
    std::string text(commandsHelp());
    // An empty registry prints nothing, not even its title. The names come out sorted, because the
    // registry keeps them in a std::map.
    const auto list = [&text](const std::string& title, const std::vector<std::string>& names) {
        if (names.empty())
            return;
        text += title + ":";
        for (const auto& name : names)
            text += " " + name;
        text += "\n";
    };
    list("screens to open", screens_.names());
    list("views to host", views_.names());
    return Outcome::done(std::move(text));
}

// Puts a finger down and leaves it there for later commands: drag moves it out of the control or
// back in, and release lifts it. Without a press before them those two fail.
Outcome Shell::press(const std::string& target)
{
    if (target.empty())
        return Outcome::failed("usage: press <text or label>");
    const auto view = driver_.findTextOrAccessibilityLabel(target);
    if (!view)
        return Outcome::failed("press: nothing on screen shows " + shown(target));
    return Outcome::of(driver_.pressDown(*view), "press: " + shown(target) + " takes no press", driver_.refusal());
}

// Pulls the first visible scroll view that qualifies. One with scrolling switched off is passed
// over and the search goes on, while one that takes no touches ends the search with a message of
// its own.
Outcome Shell::pull()
{
    for (const auto& view : driver_.visibleViews()) {
        auto* scroll = dynamic_cast<ui::ScrollView*>(view.get());
        // Text inputs are left out because one that scrolls its text is a scroll view too, and
        // would be pulled in place of the list.
        if (!scroll || !scroll->isScrollEnabled() || dynamic_cast<ui::TextInput*>(view.get()))
            continue;
        if (!scroll->isUserInteractionEnabled())
            return Outcome::failed("pull: the list takes no touches now (a keyboard or panel is open)");
        if (scroll->refreshHeader())
            return Outcome::of(driver_.pullToRefresh(*scroll), "pull: the list did not refresh");
        // A list that watches the pull itself: from its top edge, a finger's length down.
        scroll->setContentOffset(scroll->minimumContentOffset());
        // The offset was just put at its minimum, so these 60 points go past the top edge instead
        // of through rows already scrolled by. The negative y is the direction in which the offset
        // moves when a finger draws the content down.
        return Outcome::of(driver_.scroll(*scroll, {0, -60}), "pull: the list did not move");
    }
    return Outcome::failed("pull: no list on screen");
}

Outcome Shell::drag(const std::string& direction)
{
    if (direction == "out")
        return Outcome::of(driver_.dragOutside(), "drag: no finger is down");
    if (direction == "in")
        return Outcome::of(driver_.dragInside(), "drag: no finger is down");
    return Outcome::failed("usage: drag out|in");
}

// Reads the words after the target from left to right. Pairs become drag steps in the order given,
// and "cancel" changes how the gesture ends wherever it stands: "hold Photo 0,-40 10,0 cancel"
// gives two steps and a cancelled ending. Any other word fails with the usage.
Outcome Shell::hold(const std::string& arguments)
{
    constexpr const char* usage = "usage: hold <text or label> [<dx>,<dy> ...] [cancel]";
    auto [target, rest] = firstWord(arguments);
    if (target.empty())
        return Outcome::failed(usage);
    std::vector<ui::Point> steps;
    auto ending = ui::GestureRecognizer::State::Ended;
    while (!rest.empty()) {
        auto [word, more] = firstWord(rest);
        rest = more;
        const auto step = word == "cancel" ? std::nullopt : dragStep(word);
        if (word == "cancel")
            ending = ui::GestureRecognizer::State::Cancelled;
        else if (step)
            steps.push_back(*step);
        else
            return Outcome::failed(usage);
    }
    // Looked up only after the words have been read, so a mistyped step is reported before
    // anything on screen is touched.
    const auto view = driver_.findTextOrAccessibilityLabel(target);
    if (!view)
        return Outcome::failed("hold: nothing on screen shows " + shown(target));
    // Without steps and without "cancel" this is a plain long press. A lone "cancel" still goes
    // through pressAndDrag(), with an empty list of steps, because only that call takes an ending.
    if (steps.empty() && ending == ui::GestureRecognizer::State::Ended)
        return Outcome::of(driver_.longPress(*view), "hold: " + shown(target) + " takes no long press", driver_.refusal());
    return Outcome::of(driver_.pressAndDrag(*view, steps, ending), "hold: " + shown(target) + " cannot be dragged", driver_.refusal());
}

Outcome Shell::type(const std::string& text)
{
    if (text.empty())
        return Outcome::failed("usage: type <text>");
    const auto input = textInput(driver_);
    if (!input)
        return Outcome::failed("type: no text field on screen");
    // A field behind an alert is out of a person's reach, so typing into it is refused although
    // textInput() found it.
    if (ui::Driver::coveredByAlert(*input))
        return Outcome::failed("type: an alert is showing");
    return Outcome::of(driver_.type(*input, text), "type: the field refused some of the text", driver_.refusal());
}

Outcome Shell::clear()
{
    // Picks the field the same way as type(), so a clear followed by a type works on the same
    // field as long as the focus and the screen stay as they are.
    const auto input = textInput(driver_);
    if (!input)
        return Outcome::failed("clear: no text field on screen");
    if (ui::Driver::coveredByAlert(*input))
        return Outcome::failed("clear: an alert is showing");
    return Outcome::of(driver_.clearText(*input), "clear: the field kept some of its text");
}

Outcome Shell::select(const std::string& position)
{
    const auto path = indexPath(position);
    if (!path)
        return Outcome::failed("usage: select <row> or <section>.<row>");
    // A table goes before a collection: with both on screen the position is meant for the table,
    // and the collection is tried only when no table is found.
    if (auto table = driver_.findFirst<ui::TableView>())
        return Outcome::of(driver_.selectRow(*table, *path), "select", driver_.refusal());
    if (auto collection = driver_.findFirst<ui::CollectionView>())
        return Outcome::of(driver_.selectItem(*collection, *path), "select", driver_.refusal());
    return Outcome::failed("select: no table or collection on screen");
}

Outcome Shell::alert(const std::string& button)
{
    if (button.empty())
        return Outcome::failed("usage: alert <index or title>");
    // Text that reads as a whole number is an index, even where a button bears that number as its
    // title. Anything else is looked up as a title.
    const auto index = wholeNumber(button);
    const bool pressed = index ? driver_.pressAlertButton(*index) : driver_.pressAlertButton(button);
    return Outcome::of(pressed, "alert", driver_.refusal());
}

Outcome Shell::wait(const std::string& arguments)
{
    // Nothing is waited for here; the method only answers with an Outcome that holds the time and
    // what to look for. "wait 5 for Log in" splits into "5" and "for Log in", and the second part
    // into "for" and "Log in".
    const auto [amount, rest] = firstWord(arguments);
    const auto duration = seconds(amount);
    const auto [keyword, text] = firstWord(rest);
    // A bare "wait 5" leaves rest empty and passes with an empty text. "wait 5 for" is refused
    // because nothing follows the keyword, and so is any word other than "for".
    if (!duration || *duration > kMaxWaitSeconds || (!rest.empty() && (keyword != "for" || text.empty())))
        return Outcome::failed("usage: wait <seconds, at most 3600> [for <text> | for pictures]");
    // "pictures" is a keyword at this place, so a wait for that single word as a text on screen
    // cannot be asked for.
    return text == "pictures" ? Outcome::waitForPictures(*duration) : Outcome::wait(*duration, text);
}

Outcome Shell::snapshot(const std::string& file)
{
    if (file.empty())
        return Outcome::failed("usage: snapshot <file.png>");
    // Joining an absolute path with / drops the left side, so a file given with its full path does
    // not go below outputs_.
    const auto path = outputs_ / file;
    // With an error_code, is_directory() does not throw for a path it cannot examine but answers
    // false, and the command then reports a missing folder.
    std::error_code error;
    if (!std::filesystem::is_directory(path.parent_path(), error))
        return Outcome::failed("snapshot: there is no folder " + shown(path.parent_path().string()));
    // Settling comes before both steps, so that the noted bar items and the written picture belong
    // to the same state of the screen.
    driver_.settle();
    noteFaintBarItems();
    return Outcome::of(driver_.snapshot(path), "snapshot: could not write " + shown(path.string()));
}

// Records the bar items of the current screen that hardly stand out from their bar. It does
// nothing without a navigation controller or while its bar is hidden. The entries live in a set,
// so looking at an unchanged screen again adds nothing.
void Shell::noteFaintBarItems()
{
    // White on the theme's blue of a see-through bar, the bars' own look and their titles', stands
    // out by 1.5:1 to 1.8:1; an item drawn in its bar's colour by less than 1.1:1.
    constexpr double kLeastBarItemContrast = 1.5;
    const auto* screen = ui::currentViewController();
    auto* navigation = screen ? screen->navigationController() : nullptr;
    if (!navigation || navigation->isNavigationBarHidden())
        return;
    for (const auto& item : ui::barItemContrasts(navigation->navigationBar())) {
        // An item "done" with a ratio of 1.08 on a screen of type Foo is entered as
        // "Foo(done:1.1:1)". A ratio of exactly 1.5 is not entered.
        if (item.ratio < kLeastBarItemContrast)
            faintBarItems_.insert(fmt::format("{}({}:{:.1f}:1)", ui::shortTypeName(typeid(*screen)), item.name, item.ratio));
    }
}

Outcome Shell::images() const
{
    const auto& catalog = ui::ImageCatalog::shared();
    return Outcome::done("images:" + joinedNames(catalog.namesAsked()) + "\nwithout a picture:" + joinedNames(catalog.namesWithoutPicture()) +
                         "\nfaint bar items:" + joinedNames(faintBarItems_) + "\n");
}

Outcome Shell::open(const std::string& arguments)
{
    const auto [name, file] = firstWord(arguments);
    if (name.empty())
        return Outcome::failed("usage: open <screen> [fixture.json]");
    std::string reason;
    // fixture() sets reason only when it returns nothing. With no file given it returns an empty
    // object, so the factory falls back on its defaults where it has them.
    const auto data = fixture(file, reason);
    if (!data)
        return Outcome::failed("open: " + reason);
    // make() has already logged the cause, an unknown name or a fixture the factory refused, so
    // the outcome below names only the screen.
    auto screen = screens_.make(name, *data);
    if (!screen)
        return Outcome::failed("open: cannot open the screen " + shown(name));
    return show(screen);
}

Outcome Shell::host(const std::string& arguments)
{
    const auto [name, file] = firstWord(arguments);
    if (name.empty())
        return Outcome::failed("usage: host <view> [fixture.json]");
    std::string reason;
    const auto data = fixture(file, reason);
    if (!data)
        return Outcome::failed("host: " + reason);
    auto view = views_.make(name, *data);
    if (!view)
        return Outcome::failed("host: cannot make the view " + shown(name));
    // A bare view can be neither pushed nor presented, so it is wrapped in a controller and then
    // takes the same way as a screen from open().
    return show(std::make_shared<HostViewController>(name, view));
}

Outcome Shell::userDefault(const std::string& arguments)
{
    const auto [verb, rest] = firstWord(arguments);
    const auto [key, value] = firstWord(rest);
    if (verb != "set" || key.empty() || value.empty())
        return Outcome::failed("usage: default set <key> <value>");
    auto parsed = ns::JsonReader::read(value);
    // Malformed only means that the value is plain text, such as hello, which is stored as a
    // string below. A value that fails for another reason is refused and not quietly stored as
    // text.
    if (!parsed && parsed.fault != ns::JsonReader::Fault::Malformed)
        return Outcome::failed("default set: the value is " + parsed.reason());
    // A value that parsed keeps its JSON type, so 5 is stored as a number and true as a boolean.
    // The word null is stored as the string "null", like text that did not parse.
    if (!parsed || parsed.value.is_null())
        parsed.value = value;
    ns::UserDefaults::standardUserDefaults().setObject(std::move(parsed.value), key);
    return Outcome::done();
}

Outcome Shell::im(const std::string& arguments)
{
    const auto [kind, file] = firstWord(arguments);
    // Only "conversations" is handled here, because its fixture is found through the Shell's
    // folder. The other kinds go on with their arguments unsplit.
    if (kind != "conversations")
        return OtherSide::im(arguments);
    if (file.empty())
        return Outcome::failed("usage: im conversations <fixture.json>");
    std::string reason;
    const auto data = fixture(file, reason);
    if (!data)
        return Outcome::failed("im conversations: " + reason);
    // The outcome is held until the app has settled, so the next command meets the app after the
    // change.
    const auto outcome = OtherSide::imConversations(*data);
    driver_.settle();
    return outcome;
}

Outcome Shell::show(const std::shared_ptr<ui::ViewController>& screen)
{
    auto* top = ui::currentViewController();
    if (!top)
        return Outcome::failed("no screen to show it over");
    // A screen inside a navigation controller gets the new one pushed onto the same stack, so it
    // can be left by going back. Any other screen presents it over itself.
    if (auto* navigation = top->navigationController())
        navigation->pushViewController(screen, true);
    else
        top->presentViewController(screen, true);
    // Both ways are animated, so the app is settled here before the next command looks at the
    // screen.
    driver_.settle();
    return Outcome::done();
}

// Reads a fixture file in two steps that fail with messages of their own: the file cannot be read,
// or its text is not acceptable JSON. On success reason is left untouched, so callers may use it
// only when nothing came back.
std::optional<nlohmann::json> Shell::fixture(const std::string& file, std::string& reason) const
{
    if (file.empty())
        return nlohmann::json::object();
    const auto path = resolved(file);
    const auto text = ns::Files::read(path);
    if (!text) {
        reason = "cannot read the fixture " + shown(path.string());
        return std::nullopt;
    }
    auto data = ns::JsonReader::read(*text);
    if (!data) {
        reason = "the fixture " + shown(path.string()) + " is " + data.reason();
        return std::nullopt;
    }
    // The move is written out because a member of a local object would otherwise be copied into
    // the returned optional, and with it the whole JSON tree.
    return std::move(data.value);
}

std::filesystem::path Shell::resolved(const std::string& file) const
{
    const std::filesystem::path path(file);
    // "order.json" is looked for below folder_, while an absolute path is taken as it is.
    return path.is_absolute() ? path : folder_ / path;
}

} // namespace kvr::shell
