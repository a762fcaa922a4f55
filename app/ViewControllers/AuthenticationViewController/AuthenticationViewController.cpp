/*
 * Collects a real name, an ID number and two photos, and sends them for verification. The four
 * results live in realName_, realIdCard_, idCardImageRemoteURLString_ and
 * profileImageRemoteURLString_, which start empty and are filled by callbacks from the editor
 * screen and the picture upload. After each change updateSubmitButton() decides whether the button
 * may be tapped. Photos are uploaded as soon as they are picked, so submitting sends their keys
 * and not the pictures. Callbacks that may outlive the screen hold it weakly.
 */
#include "ViewControllers/AuthenticationViewController/AuthenticationViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/Upload/PictureCommit.h"
#include "Models/Upload/UploadTokenStore.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/AuthenticationViewController/EditRealNameViewController.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"

#include "ui/GestureRecognizer.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

// Height of one information row; the panel holds three, so it is 150 high.
constexpr double kRowHeight = 50;
constexpr double kPhotoSide = 68;
constexpr double kSubmitHeight = 44;

std::shared_ptr<ui::Label> label(const std::string& text, const ui::Font& font, const ui::Color& color)
{
    auto made = ui::Label::make(font, color);
    made->setText(text);
    return made;
}

} // namespace

AuthenticationViewController::AuthenticationViewController() { setTitle(localizedString("Auth")); }

// ---- Loading ----

void AuthenticationViewController::viewDidLoad()
{
    // The panels and the button have to exist before viewWillLayoutSubviews places them.
    // updateSubmitButton() comes after the button is made because it changes that button; with the
    // four values still empty it starts dimmed and untappable.
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(settingslook::backgroundColor());
    buildInformationPanel();
    buildPhotoPanel();
    submitButton_ = settingslook::themeButton(localizedString("Submit"));
    submitButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &AuthenticationViewController::submitButtonAction));
    view()->addSubview(submitButton_);
    getQiNiuToken();
    updateSubmitButton();
}

// Builds one line of the information panel, which must already exist because the views are added
// to it here. A null tapped gives a read-only row: no arrow and no gesture, and the layout then
// gives the value more width.
AuthenticationViewController::InfoRow AuthenticationViewController::makeInfoRow(const std::string& titleKey, const std::string& valueText,
                                                                                 void (AuthenticationViewController::*tapped)())
{
    InfoRow row{label(localizedString(titleKey), KvrNestUtility::getFontForDeviceSize(), ui::Color::white(0.29)),
                label(valueText, KvrNestUtility::getFontForDeviceSize(), settingslook::lightGrayColor()), nullptr};
    row.value->setTextAlignment(ui::TextAlignment::Right);
    informationPanel_->addSubview(row.title);
    informationPanel_->addSubview(row.value);
    if (tapped) {
        row.arrow = settingslook::arrowView();
        informationPanel_->addSubview(row.arrow);
        // The value and the arrow each get a recogniser of their own calling the same method; the
        // title on the left does not react.
        for (const auto& target : std::initializer_list<std::shared_ptr<ui::View>>{row.value, row.arrow}) {
            target->setUserInteractionEnabled(true);
            target->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(ui::weakAction(this, tapped)));
        }
    }
    return row;
}

void AuthenticationViewController::buildInformationPanel()
{
    // Comes before the rows, since makeInfoRow adds its views to this panel.
    informationPanel_ = settingslook::panel();
    view()->addSubview(informationPanel_);
    nameRow_ = makeInfoRow("Name", localizedString("Real Name"), &AuthenticationViewController::nameLabelTapAction);
    // Anything but "1", an empty value included, is shown as female. The null handler makes the
    // gender read-only on this screen.
    genderRow_ = makeInfoRow("Gender", localizedString(MySelfSingleton::sharedInstance().gender() == "1" ? "Male" : "Female"), nullptr);
    genderRow_.value->setFont(ui::Font::systemFont(14));
    // Black marks a real value. The name and ID number stay grey while they show a placeholder and
    // turn black once the editor delivers a text.
    genderRow_.value->setTextColor(ui::Color::blackColor());
    idCardRow_ = makeInfoRow("Id Card", localizedString("Id Card"), &AuthenticationViewController::idCardLabelTapAction);
    // These point to the same labels as the rows, so a text set through them appears in the row
    // without a new layout.
    nameValue_ = nameRow_.value;
    genderValue_ = genderRow_.value;
    idCardValue_ = idCardRow_.value;
    nameValue_->setAccessibilityLabel("name value");
    idCardValue_->setAccessibilityLabel("id card value");
    for (auto& line : rowLines_) {
        line = settingslook::hairline();
        informationPanel_->addSubview(line);
    }
}

// Builds one photo column inside photoPanel_, which has to be set beforehand. Positions are left
// to layoutPhotoColumn, because the texts may wrap and their heights depend on the column width.
AuthenticationViewController::PhotoColumn AuthenticationViewController::makePhotoColumn(const std::string& titleKey,
                                                                                        const std::string& hintKey,
                                                                                        const std::string& descriptionKey,
                                                                                        void (AuthenticationViewController::*tapped)())
{
    const auto grey = ui::Color::white(0.608);
    PhotoColumn column{label(localizedString(titleKey), ui::Font::systemFont(14), ui::Color::blackColor()),
                       label(localizedString(hintKey), ui::Font::systemFont(10), grey), std::make_shared<ui::Button>(),
                       label(localizedString(descriptionKey), ui::Font::systemFont(9), grey)};
    for (const auto& text : {column.title, column.hint, column.description}) {
        text->setTextAlignment(ui::TextAlignment::Center);
        // Zero lifts the line limit, so long translations wrap and sizeThatFits reports the height
        // they need.
        text->setNumberOfLines(0);
    }
    column.button->setCornerRadius(5);
    // Clipping makes the rounded corners apply to the background picture too, including the photo
    // that photoStored puts there later.
    column.button->setClipsToBounds(true);
    column.button->setBackgroundImage(ui::Image::named("UploadImageButton"));
    column.button->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, tapped));
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{column.title, column.hint, column.button, column.description})
        photoPanel_->addSubview(part);
    return column;
}

void AuthenticationViewController::buildPhotoPanel()
{
    photoPanel_ = settingslook::panel();
    view()->addSubview(photoPanel_);
    idCardColumn_ = makePhotoColumn("Id card phone", "(Information clearly)", "Auth description 2 left",
                                    &AuthenticationViewController::idCardButtonAction);
    profileColumn_ = makePhotoColumn("My portraits", "(Face Without Makeup)", "Auth description 2 right",
                                     &AuthenticationViewController::profileButtonAction);
    // Shared with the columns: photoStored reaches the buttons through these members to swap in
    // the uploaded photo.
    idCardButton_ = idCardColumn_.button;
    profileButton_ = profileColumn_.button;
    idCardButton_->setAccessibilityLabel("id card photo");
    profileButton_->setAccessibilityLabel("face photo");
    columnLine_ = settingslook::hairline();
    photoPanel_->addSubview(columnLine_);
}

// Places everything from top to bottom, apart from the submit button, which is fixed to the lower
// edge. The photo panel hangs below the information panel, so the latter's frame has to be set
// first.
void AuthenticationViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const double width = view()->bounds().width();
    informationPanel_->setFrame({0, topLayoutGuideLength() + 10, width, 3 * kRowHeight});
    double top = 0;
    for (const auto* row : {&nameRow_, &genderRow_, &idCardRow_}) {
        row->title->setFrame({15, top, 100, kRowHeight});
        // Room kept free at the right of the value. At a width of 320 a row with an arrow gets 320
        // - 115 - 30 = 175 for its value, one without gets 190 and ends 15 from the edge.
        const double arrowSpace = row->arrow ? 30 : 15;
        if (row->arrow) {
            const auto arrow = row->arrow->frame().size;
            // The arrow keeps its own size and is centred in the row: one 14 high sits (50 - 14) /
            // 2 = 18 below the row's top.
            row->arrow->setFrame({width - 15 - arrow.width, top + (kRowHeight - arrow.height) / 2, arrow.width, arrow.height});
        }
        row->value->setFrame({115, top, width - 115 - arrowSpace, kRowHeight});
        top += kRowHeight;
    }
    rowLines_[0]->setFrame({0, kRowHeight, width, 0.5});
    rowLines_[1]->setFrame({0, 2 * kRowHeight, width, 0.5});

    const double half = width / 2;
    layoutPhotoColumn(idCardColumn_, 0, half);
    layoutPhotoColumn(profileColumn_, half, half);
    // The columns are laid out before their panel because its height follows from the longer
    // description, plus a margin of 10. Their frames are relative to the panel, so setting the
    // panel's frame afterwards does not disturb them.
    const double photoHeight = std::max(idCardColumn_.description->frame().maxY(), profileColumn_.description->frame().maxY()) + 10;
    photoPanel_->setFrame({0, informationPanel_->frame().maxY() + 10, width, photoHeight});
    columnLine_->setFrame({half, 0, 0.5, photoHeight});
    const double height = view()->bounds().height();
    // On a view 568 high the top is 568 - 10 - 44 = 514. The position does not depend on the
    // panels, so they do not push the button down.
    submitButton_->setFrame({10, height - 10 - kSubmitHeight, width - 20, kSubmitHeight});
}

// Stacks title, hint, button and description, starting 10 below the panel's top. Texts are inset
// by 5 on both sides: a column 160 wide measures them at 150 and puts the 68-wide button (160 -
// 68) / 2 = 46 from its left edge.
void AuthenticationViewController::layoutPhotoColumn(const PhotoColumn& column, double left, double width)
{
    double top = 10;
    for (const auto& text : {column.title, column.hint}) {
        const double textHeight = text->sizeThatFits({width - 10, 200}).height;
        text->setFrame({left + 5, top, width - 10, textHeight});
        // Moves on by the measured height plus a gap of 5, so a title that wraps pushes down
        // whatever follows in its column.
        top += textHeight + 5;
    }
    column.button->setFrame({left + (width - kPhotoSide) / 2, top, kPhotoSide, kPhotoSide});
    const double descriptionHeight = column.description->sizeThatFits({width - 10, 200}).height;
    column.description->setFrame({left + 5, column.button->frame().maxY() + 8, width - 10, descriptionHeight});
}

void AuthenticationViewController::getQiNiuToken()
{
    // The answer may arrive after the screen has gone, hence the weak pointer. Without a token the
    // member keeps its earlier value.
    UploadTokenStore::picture().fetchToken(MySelfSingleton::sharedInstance().token(), [weakSelf = weak_from_this()](const auto& token) {
        if (auto self = std::static_pointer_cast<AuthenticationViewController>(weakSelf.lock()); self && token)
            self->qiniuUploadToken_ = *token;
    });
}

// ---- Name and ID number ----

void AuthenticationViewController::nameLabelTapAction() { openEditor(EditRealNameViewController::kNameMode); }

void AuthenticationViewController::idCardLabelTapAction() { openEditor(EditRealNameViewController::kIdMode); }

// Opens one editor screen for either field; the mode decides which text goes in and which callback
// brings the result back. shared_from_this() requires that this screen is already owned by a
// shared_ptr.
void AuthenticationViewController::openEditor(const std::string& mode)
{
    auto editor = std::make_shared<EditRealNameViewController>(mode);
    const std::weak_ptr<AuthenticationViewController> weakSelf = std::static_pointer_cast<AuthenticationViewController>(shared_from_this());
    if (mode == EditRealNameViewController::kNameMode) {
        editor->nameString = nameValue_->text();
        editor->done = [weakSelf](const std::string& text) {
            if (auto self = weakSelf.lock()) {
                // The entry is kept apart from the label because the label starts with a
                // placeholder. The completeness checks therefore look at realName_ and not at the
                // visible text.
                self->realName_ = text;
                self->nameValue_->setText(text);
                self->nameValue_->setTextColor(ui::Color::blackColor());
                self->updateSubmitButton();
            }
        };
    } else {
        editor->idString = idCardValue_->text();
        editor->doneIDCard = [weakSelf](const std::string& text) {
            if (auto self = weakSelf.lock()) {
                // Same split as for the name: the member counts for submitting, the label is for
                // display.
                self->realIdCard_ = text;
                self->idCardValue_->setText(text);
                self->idCardValue_->setTextColor(ui::Color::blackColor());
                self->updateSubmitButton();
            }
        };
    }
    if (auto* navigation = navigationController())
        navigation->pushViewController(editor, true);
}

// ---- Photos ----

void AuthenticationViewController::idCardButtonAction() { offerPhotoSources(kIdCardPhotoTag, "shenfenzheng"); }

void AuthenticationViewController::profileButtonAction() { offerPhotoSources(kProfilePhotoTag, "zhengmianzhao"); }

// Lets the user choose between album and camera. The tag says which of the two photos is meant and
// travels with the request through the picker's view to photoStored, so both buttons share this
// whole path.
void AuthenticationViewController::offerPhotoSources(long tag, const std::string& sampleImageName)
{
    auto sheet = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"),
                                                           {localizedString("Photo Album"), localizedString("Take Photo")},
                                                           ui::Image::named(sampleImageName));
    sheet->setSelectedButtonIndex([weakSelf = weak_from_this(), tag](long index) {
        auto self = std::static_pointer_cast<AuthenticationViewController>(weakSelf.lock());
        if (!self)
            return;
        using Source = ui::ImagePickerController::SourceType;
        // Index 1 is the album and 2 the camera, in the order of the titles above. The camera
        // opens just when it reports at least one media type; on a device without one the choice
        // has no effect. Other indexes do nothing.
        if (index == 1)
            self->presentPicker(Source::PhotoLibrary, tag);
        else if (index == 2 && !ui::ImagePickerController::availableMediaTypesForSourceType(Source::Camera).empty())
            self->presentPicker(Source::Camera, tag);
    });
    KvrNestUtility::showKvrActionSheet(sheet);
}

void AuthenticationViewController::presentPicker(ui::ImagePickerController::SourceType source, long tag)
{
    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->sourceType = source;
    picker->allowsEditing = true;
    picker->delegate = std::static_pointer_cast<AuthenticationViewController>(shared_from_this());
    // The tag on the picker's view is what imagePickerDidFinishPickingMedia later reads to tell
    // the two photos apart.
    picker->view()->setTag(tag);
    presentViewController(picker, true);
}

void AuthenticationViewController::imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info)
{
    // Tag and picture are taken out before the picker is dismissed, so nothing after that relies
    // on the picker still being there.
    const long tag = picker.view()->tag();
    const auto picture = info.originalImage;
    picker.dismissViewController(true);
    // Without a picture there is nothing to upload, and the earlier photo and key stay as they
    // were.
    if (!picture)
        return;
    // The picture is captured along with the tag so that the button can show it once the upload
    // has delivered a key.
    commitPicture(*view(), *picture, [weakSelf = weak_from_this(), tag, picture](const std::optional<std::string>& key) {
        if (auto self = std::static_pointer_cast<AuthenticationViewController>(weakSelf.lock()))
            self->photoStored(tag, picture, key);
    });
}

// Runs when an upload has ended. With no key it returns before changing anything, so an earlier
// photo stays valid; with one, key and button picture change together and the button shows a photo
// that has really been stored.
void AuthenticationViewController::photoStored(long tag, const ui::ImagePtr& picture, const std::optional<std::string>& key)
{
    if (!key)
        return;
    // Any tag other than kIdCardPhotoTag is treated as the face photo.
    const bool idCard = tag == kIdCardPhotoTag;
    (idCard ? idCardImageRemoteURLString_ : profileImageRemoteURLString_) = *key;
    (idCard ? idCardButton_ : profileButton_)->setBackgroundImage(picture);
    updateSubmitButton();
}

// ---- Submitting ----

void AuthenticationViewController::updateSubmitButton()
{
    // Needs the same four values as entryProblem(), so a new required field belongs in both. With
    // three of the four present the result is false and the button stays at half opacity without
    // reacting to touches.
    const bool complete = !realName_.empty() && !realIdCard_.empty() && !idCardImageRemoteURLString_.empty() &&
                          !profileImageRemoteURLString_.empty();
    submitButton_->setUserInteractionEnabled(complete);
    submitButton_->setAlpha(complete ? 1 : 0.5);
}

// Returns the message for the first missing entry, in the order name, ID number, ID card photo,
// face photo, or nullopt when nothing is missing. With name and number given but no photos, it
// reports the ID card photo.
std::optional<std::string> AuthenticationViewController::entryProblem() const
{
    if (realName_.empty())
        return localizedString("Please enter your real name");
    if (realIdCard_.empty())
        return localizedString("Please enter your id card");
    if (idCardImageRemoteURLString_.empty())
        return localizedString("idCard not upload");
    if (profileImageRemoteURLString_.empty())
        return localizedString("profile not upload");
    return std::nullopt;
}

void AuthenticationViewController::submitButtonAction()
{
    // Checks the entries again here, so the method does not depend on the button's state being up
    // to date.
    if (const auto problem = entryProblem()) {
        KvrNestUtility::showTextHudInView(view().get(), true, *problem, 0.5);
        return;
    }
    auto sheet = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"), {"确定"}, std::optional<std::string>("是否确定提交认证"));
    sheet->setSelectedButtonIndex([weakSelf = weak_from_this()](long index) {
        // Index 1 is the confirming button. Cancelling sends nothing and leaves the entries in
        // place.
        if (auto self = std::static_pointer_cast<AuthenticationViewController>(weakSelf.lock()); self && index == 1)
            self->sendAuthentication();
    });
    KvrNestUtility::showKvrActionSheet(sheet);
}

void AuthenticationViewController::sendAuthentication()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    // The arguments are plain strings, so the compiler will not notice a swap: the ID number comes
    // last, after the two photo keys, and not next to the name.
    std::make_shared<AuthenticationRequest>(MySelfSingleton::sharedInstance().token(), realName_, idCardImageRemoteURLString_,
                                            profileImageRemoteURLString_, realIdCard_)
        ->start(ui::weakCall(this, &AuthenticationViewController::authenticationAnswered), [weakSelf = weak_from_this()](const auto&) {
            // If the request itself fails, just the waiting indicator is removed; the entries stay
            // and can be sent again.
            if (auto self = weakSelf.lock())
                ui::ProgressHUD::hideAllForView(*self->view(), true);
        });
}

void AuthenticationViewController::authenticationAnswered(const std::shared_ptr<net::Request>& request)
{
    // Has to come before the message below, because hiding every indicator on the view afterwards
    // would take that message away too.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    // A refusal shows the server's message and keeps the user on this screen with the entries
    // intact.
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Submit Succeed"), 0.5, [weakSelf = weak_from_this()] {
        // The shared account state is updated before the screen is looked up, so it changes even
        // if the screen has gone by then. Going back to the root needs both the screen and its
        // navigation controller.
        MySelfSingleton::sharedInstance().setIs_auth("2");
        auto self = weakSelf.lock();
        if (auto* navigation = self ? self->navigationController() : nullptr)
            navigation->popToRootViewController(true);
    });
}

} // namespace kvr
