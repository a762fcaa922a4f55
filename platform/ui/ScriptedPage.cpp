/*
 * Plays the page's half of a bridge by turning the app's calls and answers into named list
 * entries.
 */
#include "ui/ScriptedPage.h"

namespace ui {

void ScriptedPage::listen(const std::string& name)
{
    bridge_->registerPageHandler(name, [heard = heard_, name](const nlohmann::json& data, const ScriptBridge::Respond&) {
        heard->push_back({name, data});
    });
}

bool ScriptedPage::call(const std::string& name, const nlohmann::json& data, const PageFrame& frame)
{
    // An answer is appended when it is given, so late answers follow their own order, not that of
    // the calls.
    return bridge_->callFromPage(
        name, data, [answers = answers_, name](const nlohmann::json& answer) { answers->push_back({name, answer}); }, frame);
}

} // namespace ui
