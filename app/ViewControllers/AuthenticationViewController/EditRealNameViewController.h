#pragma once
// One field of the verification form edited on a screen of its own: the real name (mode "name") or
// the ID-card number (mode "id"). "Save" on an empty field does nothing; any other text goes to the
// form's block exactly as typed and the screen closes.
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class EditRealNameViewController : public ui::ViewController {
public:
    static constexpr char kNameMode[] = "name";
    static constexpr char kIdMode[] = "id";

    /// `setValue` is "name" or "id".
    explicit EditRealNameViewController(std::string setValue) : setValue_(std::move(setValue)) {}

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void submitBarButtonItemAction();

    /// The value shown on the form, handed in before the screen loads (mode "name" / "id").
    std::string nameString;
    std::string idString;
    /// Hear the saved text (mode "name" / "id").
    std::function<void(const std::string&)> done;
    std::function<void(const std::string&)> doneIDCard;

    const std::string& setValue() const { return setValue_; }
    const std::shared_ptr<ui::TextField>& textField() const { return textField_; }

private:
    bool editsName() const { return setValue_ == kNameMode; }

    std::string setValue_;
    std::shared_ptr<ui::View> bar_;
    std::shared_ptr<ui::TextField> textField_;
};

} // namespace kvr
