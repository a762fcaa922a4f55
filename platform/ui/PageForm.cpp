/*
 * Reads the forms out of a page's HTML by scanning its tags in order, without building a tree, and
 * turns the choices made into an address to load. formsIn finds the stretch of each form and
 * resolves its action, then read collects the controls inside. Fields keep the page's order, and a
 * group of radio buttons is a single field that refers to its entry in choices_ by index. choose
 * changes that entry, and submissionURL reads it when called.
 */
#include "ui/PageForm.h"

#include "ui/HtmlTag.h"
#include "ui/HtmlText.h"
#include "ui/URLRequest.h"

#include "foundation/Log.h"
#include "foundation/LoggableUrl.h"
#include "foundation/PercentEncoding.h"
#include "foundation/PrintableText.h"

#include <algorithm>

namespace ui {
namespace {

// The text of `html` from `at` to the next tag, references decoded, without surrounding blanks.
std::string textAt(std::string_view html, std::size_t at)
{
    // Without a further tag find returns npos, and the minimum makes the text run to the end of
    // the page.
    const auto end = std::min(html.find('<', at), html.size());
    const auto text = HtmlText::decodeReferences(html.substr(at, end - at));
    const auto first = text.find_first_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The scheme and host of `url` as written ("https://svc.example" of "https://svc.example/a?b").
std::string writtenOrigin(const std::string& url)
{
    const auto scheme = url.find("://");
    return scheme == std::string::npos ? std::string() : url.substr(0, url.find_first_of("/?#", scheme + 3));
}

// Where a form's `action` sends it from the page at `pageURL`: an http or https address as
// written, or one from the page's root; nothing for anything else.
std::optional<std::string> actionAddress(const std::string& action, const std::string& pageURL)
{
    // An empty action means the page itself. An action starting with "//" names a host, not a
    // path, so it is not joined to the page's origin.
    std::string address = action;
    if (action.empty())
        address = pageURL;
    else if (action.starts_with('/') && !action.starts_with("//"))
        address = URLRequest::originOf(pageURL).empty() ? std::string() : writtenOrigin(pageURL) + action;
    if (URLRequest::originOf(address).empty())
        return std::nullopt;
    return address.substr(0, address.find_first_of("?#"));
}

} // namespace

std::vector<PageForm> PageForm::formsIn(std::string_view html, const std::string& pageURL)
{
    std::vector<PageForm> forms;
    for (auto open = HtmlTag::find(html, 0, "form", false); open; open = HtmlTag::find(html, open->end, "form", false)) {
        const auto close = HtmlTag::find(html, open->end, "form", true);
        // A form that is never closed reaches to the end of the page, and the loop stops after it.
        const auto end = close ? close->begin : html.size();
        const auto method = HtmlTag::asciiLower(open->attribute("method"));
        const auto action = actionAddress(open->attribute("action"), pageURL);
        // A missing method counts as GET.
        if (!method.empty() && method != "get")
            KVR_LOGW("a form of {} sent with {} is not offered: pages are only read", ns::loggableUrl(pageURL), ns::printable(method));
        else if (!action)
            KVR_LOGW("a form of {} is not offered: its action {} is no web address", ns::loggableUrl(pageURL),
                     ns::printable(open->attribute("action")));
        else if (auto form = read(html, open->end, end, *action))
            forms.push_back(std::move(*form));
        if (!close)
            break;
        // The loop goes on from open->end, so moving it past the closing tag continues the search
        // behind this form.
        open->end = close->end;
    }
    return forms;
}

std::optional<PageForm> PageForm::read(std::string_view html, std::size_t begin, std::size_t end, const std::string& action)
{
    PageForm form;
    form.action_ = action;
    std::string legend;
    std::size_t leftOut = 0;
    // The scan runs over the whole page's text, so the comparison with end is what keeps out the
    // controls of later forms.
    for (auto tag = HtmlTag::next(html, begin); tag && tag->begin < end; tag = HtmlTag::next(html, tag->end)) {
        if (tag->closing)
            continue;
        const auto type = HtmlTag::asciiLower(tag->attribute("type"));
        if (tag->name == "legend") {
            // Stays in force until the next legend, and each radio group takes the one in force at
            // its first button.
            legend = textAt(html, tag->end);
        } else if (tag->name == "input" && type == "hidden") {
            form.fields_.push_back({tag->attribute("name"), tag->attribute("value"), std::nullopt});
        } else if (tag->name == "input" && type == "radio" && !tag->attribute("name").empty()) {
            const auto name = tag->attribute("name");
            auto found = std::find_if(form.choices_.begin(), form.choices_.end(), [&name](const Choice& choice) { return choice.name == name; });
            if (found == form.choices_.end()) {
                // The first button of a name places the group among the fields. The index is taken
                // before the insertion, when the size is the position the new choice will get.
                form.fields_.push_back({name, {}, form.choices_.size()});
                // Takes the iterator that insert returns, as growing the vector may invalidate the
                // old one.
                found = form.choices_.insert(form.choices_.end(), Choice{name, legend, {}, std::nullopt});
            }
            if (tag->has("checked"))
                found->chosen = found->options.size();
            found->options.push_back({tag->attribute("value"), textAt(html, tag->end)});
        } else if ((tag->name == "button" && (type.empty() || type == "submit")) || (tag->name == "input" && type == "submit")) {
            // A later submit button replaces the title of an earlier one.
            form.submitTitle_ = tag->name == "button" ? textAt(html, tag->end) : tag->attribute("value");
        } else if (tag->name == "input" || tag->name == "select" || tag->name == "textarea" || tag->name == "button") {
            ++leftOut;
        }
    }
    if (leftOut > 0)
        KVR_LOGW("{} control(s) of a form of {} are not offered: only hidden fields, radio buttons and a submit button are", leftOut,
                 ns::loggableUrl(action));
    if (form.submitTitle_.empty()) {
        KVR_LOGW("a form of {} is not offered: it has no submit button", ns::loggableUrl(action));
        return std::nullopt;
    }
    return form;
}

bool PageForm::choose(std::size_t choice, std::size_t option)
{
    // Both indices are checked before anything changes, so a refused call leaves the earlier
    // choice in place.
    if (choice >= choices_.size() || option >= choices_[choice].options.size())
        return false;
    choices_[choice].chosen = option;
    return true;
}

std::string PageForm::submissionURL() const
{
    std::string query;
    const auto add = [&query](const std::string& name, const std::string& value) {
        // The first pair starts the query with "?", later ones are joined by "&": a hidden id of
        // 12 and the chosen option M of size give "?id=12&size=M".
        query += (query.empty() ? "?" : "&") + ns::percentEncode(name) + "=" + ns::percentEncode(value);
    };
    for (const auto& field : fields_) {
        if (!field.choice) {
            add(field.name, field.value);
        } else if (const auto& choice = choices_[*field.choice]; choice.chosen) {
            add(field.name, choice.options[*choice.chosen].value);
        }
    }
    return action_ + query;
}

} // namespace ui
