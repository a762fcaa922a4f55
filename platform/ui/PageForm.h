#pragma once
// A form of a web page as the web view offers it to a finger (see PageFormView): its hidden fields,
// its choices (the radio buttons of one name, headed by the legend of the fieldset they stand in,
// each option labelled by the text that follows it) and its submit button. Submitting loads the
// form's action with its fields as the query, as a browser sends a form with GET: the hidden
// fields and the chosen option of each choice, in the page's order (a choice without a chosen
// option sends nothing).
//
// Only what the web view can send is offered: a form sent with GET (the page loader only reads
// pages) to an http or https address, written whole or from the page's root ("/event/12/signup").
// Any other form, and any control of another kind inside an offered one (text fields, lists, ...),
// is left out with one log line.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class PageForm {
public:
    struct Option {
        std::string value;
        std::string label;
    };
    struct Choice {
        std::string name;
        std::string legend;
        std::vector<Option> options;
        std::optional<std::size_t> chosen;
    };

    /// The forms of `html` the view offers, in the page's order; `pageURL` resolves their actions.
    static std::vector<PageForm> formsIn(std::string_view html, const std::string& pageURL);

    const std::vector<Choice>& choices() const { return choices_; }
    const std::string& submitTitle() const { return submitTitle_; }
    /// Chooses option `option` of choice `choice`; false when there is no such option.
    bool choose(std::size_t choice, std::size_t option);
    /// The address the form's submission loads.
    std::string submissionURL() const;

private:
    struct Field {
        std::string name;
        std::string value;
        /// The choice this field stands for, when it is one.
        std::optional<std::size_t> choice;
    };
    static std::optional<PageForm> read(std::string_view html, std::size_t begin, std::size_t end, const std::string& action);

    std::string action_;
    std::vector<Field> fields_;
    std::vector<Choice> choices_;
    std::string submitTitle_;
};

} // namespace ui
