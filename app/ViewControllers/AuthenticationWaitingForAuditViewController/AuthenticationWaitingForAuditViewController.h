#pragma once
// Where an application stands: the application to become a god, an application for one aptitude,
// or, without a type, one of the god's categories (category mode, `godCategory`). The screen sends
// nothing; it shows what its opener passes and the session's refusal reason, and offers the one
// next step of the state:
//
//   type (its leading number)  shows                       extras (by the exact type text)
//   0, 2                       in review                   "2": the gods' help page
//   3, 6                       not passed, with the reason re-apply line and item
//   4                          approved                    red headline, questionnaire
//   5                          questionnaire not passed    questionnaire
//   7                          frozen, with the reason     phone and customer-service chat
//   1, above 7, negative       only the picture
//
// Category mode reads the category's "status": "0" as type 7, "3" as 2, "4" as 3, anything else
// (or no category) only the picture. A frozen state removes the god-order notice count each time
// the view loads.
#include "Models/AccountModels.h"
#include "Models/AptitudeContainer.h"
#include "Models/GodModels.h"

#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

class AuthenticationWaitingForAuditViewController : public ui::ViewController, public ui::AlertViewDelegate {
public:
    /// initWithType:
    explicit AuthenticationWaitingForAuditViewController(std::string type) : type_(std::move(type)) {}
    /// initWithType:aptitude:myselfAptitude:
    AuthenticationWaitingForAuditViewController(std::string type, std::shared_ptr<Aptitude> aptitude,
                                                std::shared_ptr<MyselfAptitude> myselfAptitude)
        : type_(std::move(type)), aptitude_(std::move(aptitude)), myselfAptitude_(std::move(myselfAptitude))
    {
    }
    /// initWithAptitude:myselfAptitude: in category mode; the opener sets `godCategory`.
    AuthenticationWaitingForAuditViewController(std::shared_ptr<Aptitude> aptitude, std::shared_ptr<MyselfAptitude> myselfAptitude)
        : aptitude_(std::move(aptitude)), myselfAptitude_(std::move(myselfAptitude))
    {
    }

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    /// Pops to the first aptitude application list on the stack, else to the first own aptitude
    /// list, else pops this screen.
    void backBarButtonItemAction();
    /// Applies again: the modify screen for an approved own application, else the apply screen;
    /// nothing without an aptitude.
    void rightBarButtonItemClick();
    void godHelpButtonClick();
    void bottomBntClick();
    void serviceTelButtonAction();
    /// A chat with the gods' customer service, opened on the Message tab.
    void contactCustomerServices();
    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;

    const std::optional<std::string>& type() const { return type_; }
    std::shared_ptr<GodCategory> godCategory;
    const std::shared_ptr<Aptitude>& aptitude() const { return aptitude_; }
    const std::shared_ptr<MyselfAptitude>& myselfAptitude() const { return myselfAptitude_; }

    const ui::ImageViewPtr& sImg() const { return sImg_; }
    const ui::LabelPtr& checkLabel() const { return checkLabel_; }
    const ui::LabelPtr& waitingLabel() const { return waitingLabel_; }
    const ui::LabelPtr& bottomLabel() const { return bottomLabel_; }
    const std::shared_ptr<ui::Button>& godHelpButton() const { return godHelpButton_; }
    const ui::LabelPtr& applyLabel() const { return applyLabel_; }
    const std::shared_ptr<ui::Button>& bottomBnt() const { return bottomBnt_; }

private:
    /// The type text the screen shows: the given one, else the one the category's status stands for.
    std::optional<std::string> shownType() const;
    std::string reason() const;
    void buildViews();
    void showTexts(int state, const std::string& reasonText);
    void showExtras(const std::string& type);
    void showReapplyLine();
    void showHelpLink();
    void showPhoneButton();
    void showQuestionnaireButton();
    void pushScreen(const std::shared_ptr<ui::ViewController>& screen);

    std::optional<std::string> type_;
    std::shared_ptr<Aptitude> aptitude_;
    std::shared_ptr<MyselfAptitude> myselfAptitude_;
    bool reapplyLine_ = false;
    bool phoneButton_ = false;
    ui::ImageViewPtr sImg_;
    ui::LabelPtr checkLabel_;
    ui::LabelPtr waitingLabel_;
    ui::LabelPtr bottomLabel_;
    std::shared_ptr<ui::Button> godHelpButton_;
    ui::LabelPtr applyLabel_;
    std::shared_ptr<ui::Button> bottomBnt_;
};

} // namespace kvr
