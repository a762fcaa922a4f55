/*
 * Sorts a page's script elements into bridge calls to make, handlers that reload the page, and
 * refusals. One pass walks the markup from each opening tag to its closing tag, and the opening
 * tag's attributes decide the kind. A script carrying both the call and the handler attribute
 * matches neither form, so it is counted as refused.
 */
#include "ui/PageScripts.h"

#include "ui/HtmlTag.h"

#include "foundation/JsonReader.h"
#include "foundation/Log.h"
#include "foundation/LoggableUrl.h"

namespace ui {
namespace {

constexpr const char* kDeclaredType = "application/json";
constexpr const char* kReload = "reload";
// A declared call carries a small object, never a page's worth.
constexpr std::size_t kMaxLiteralBytes = 16 * 1024;
constexpr int kMaxLiteralDepth = 16;

bool holdsNothing(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

} // namespace

PageScripts PageScripts::of(std::string_view html, const std::string& pageURL)
{
    PageScripts scripts;
    for (auto open = HtmlTag::find(html, 0, "script", false); open; open = HtmlTag::find(html, open->end, "script", false)) {
        // A script with no closing tag takes the rest of the page as its body; it is still sorted,
        // then the loop stops.
        const auto close = HtmlTag::find(html, open->end, "script", true);
        const auto body = html.substr(open->end, (close ? close->begin : html.size()) - open->end);
        const bool declared = open->attribute("type") == kDeclaredType && !open->has("src");
        const auto call = open->attribute("data-bridge-call");
        const auto handler = open->attribute("data-bridge-handler");
        if (declared && !call.empty() && handler.empty()) {
            auto data = ns::JsonReader::read(body, {kMaxLiteralBytes, kMaxLiteralDepth});
            if (data)
                scripts.calls.push_back({call, std::move(data.value)});
            else
                ++scripts.refused;
        } else if (declared && !handler.empty() && call.empty() && open->attribute("data-then") == kReload && holdsNothing(body)) {
            scripts.reloadingHandlers.push_back(handler);
        } else {
            ++scripts.refused;
        }
        if (!close)
            break;
        // Resuming after the closing tag keeps a "<script" inside this body from being taken for
        // another element.
        open->end = close->end;
    }
    if (scripts.refused > 0)
        KVR_LOGW("{} script(s) of {} were not run: the web view runs only declared bridge calls", scripts.refused,
                 pageURL.empty() ? std::string("a page given as text") : ns::loggableUrl(pageURL));
    return scripts;
}

} // namespace ui
