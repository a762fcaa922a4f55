#pragma once
// The controls of one page form (PageForm) as the web view draws them below the page's text: each
// choice's legend over its options, one button each (the chosen one selected, filled in blue),
// wrapped to the width, then the submit button across the width. A tap on an option chooses it;
// a tap on the submit button hands the form's submission address to `onSubmit`.
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/PageForm.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class PageFormView : public View {
public:
    /// The controls of `form`, each wired to the view by a weak reference.
    static std::shared_ptr<PageFormView> withForm(PageForm form);

    std::function<void(const std::string& submissionURL)> onSubmit;

    const PageForm& form() const { return form_; }
    /// The height the controls take at `width`.
    double heightForWidth(double width) const;

protected:
    void layoutSubviews() override;

private:
    struct Row {
        LabelPtr legend;
        std::vector<std::shared_ptr<Button>> options;
    };
    /// Places the controls at `width` (when `place`), answering the height they take.
    double arrange(double width, bool place) const;
    explicit PageFormView(PageForm form) : form_(std::move(form)) {}
    void build();
    void choose(std::size_t choice, std::size_t option);
    void showChoice(std::size_t choice);

    PageForm form_;
    std::vector<Row> rows_;
    std::shared_ptr<Button> submit_;
};

} // namespace ui
