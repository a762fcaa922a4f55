#pragma once
// The interest editor: up to three tags marked in a grid (the server's cached tag list, else
// twelve built-in tags); the marked tags, each followed by one blank, show in a box above it and
// are saved as "hobbies". The box keeps the stored value until the first tap.
#include "ViewControllers/ProfileFieldEditor/ProfileFieldEditor.h"
#include "Views/SelectInterestView/SelectInterestView.h"

#include "ui/Label.h"
#include "ui/TextView.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

class InterestViewController : public ProfileFieldEditor {
public:
    InterestViewController();

    /// The twelve tags offered while the cached tag list is empty.
    static std::vector<std::string> builtInTags();
    /// The offered tags that `stored` names: whole tags, each followed by a blank or the end,
    /// the longest offered tag tried first, so that a tag holding a blank is found too.
    static std::vector<std::string> storedTags(const std::string& stored, const std::vector<std::string>& offered);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    /// The Save button.
    void saveButtonAction() { saveLoad(); }

    const std::string& userInterest() const { return userInterest_; }
    const std::vector<std::string>& interestArray() const { return interestArray_; }
    const std::shared_ptr<ui::TextView>& textView() const { return textView_; }
    const std::shared_ptr<ui::Label>& label() const { return label_; }
    const std::shared_ptr<SelectInterestView>& selectInterestView() const { return selectInterestView_; }

protected:
    std::optional<std::string> valueToSend() const override { return textView_->text(); }
    bool hasUnsavedChange() const override { return textView_->text() != userInterest_; }

private:
    void tagsChanged(const std::vector<std::string>& marked, bool refused);

    std::string userInterest_;
    std::vector<std::string> interestArray_;
    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::TextView> textView_;
    std::shared_ptr<ui::Label> label_;
    std::shared_ptr<SelectInterestView> selectInterestView_;
};

} // namespace kvr
