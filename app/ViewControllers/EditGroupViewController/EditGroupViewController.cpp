/*
 * Runs the group editor's table, description editing, saving and leaving. Rows and their heights
 * both come from one view model, so a change is made in the model and then shown by reloading the
 * table. An edited description waits there until Save sends it, and a flag makes the back button
 * ask first. A second flag records that the server accepted a change; it is set before the page
 * closes, because the opener is told as the page disappears.
 */
#include "ViewControllers/EditGroupViewController/EditGroupViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/GroupRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/Upload/GroupPictureUpload.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"
#include "ViewControllers/EditGroupDescriptionViewController/EditGroupDescriptionViewController.h"

#include "foundation/Log.h"
#include "ui/BarButtonItem.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

namespace kvr {

// Parts, made on first use ----------------------------------------------------------------------

const std::shared_ptr<EditGroupViewModel>& EditGroupViewController::editGroupViewModel()
{
    // One instance serves the page's whole life. It carries the unsent description, so making a
    // new one from the group would lose the edit.
    if (!editGroupViewModel_)
        editGroupViewModel_ = std::make_shared<EditGroupViewModel>(groupDetail_);
    return editGroupViewModel_;
}

const std::shared_ptr<ui::TableView>& EditGroupViewController::tableView()
{
    if (!tableView_) {
        tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Plain);
        tableView_->separatorColor = ui::Color::white(0.898);
        tableView_->setTableFooterView(std::make_shared<ui::View>());
        // The table needs the page as two separate interfaces, hence the casts. shared_from_this
        // requires the page to be owned by a shared pointer already, so this getter must not be
        // called from the constructor.
        tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
        tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(shared_from_this()));
    }
    return tableView_;
}

const std::shared_ptr<EditGroupPhotosCell>& EditGroupViewController::editGroupPhotosCell()
{
    if (!photosCell_) {
        photosCell_ = std::make_shared<EditGroupPhotosCell>();
        // The page owns the cell, so the block refers to it weakly; a strong reference would keep
        // both alive.
        photosCell_->buttonActionBlock = ui::weakCall(this, &EditGroupViewController::photoTileTapped);
    }
    return photosCell_;
}

const std::shared_ptr<EditGroupNameCell>& EditGroupViewController::editGroupNameCell()
{
    if (!nameCell_)
        nameCell_ = std::make_shared<EditGroupNameCell>();
    return nameCell_;
}

const std::shared_ptr<EditGroupTagCell>& EditGroupViewController::editGroupTagCell()
{
    if (!tagCell_)
        tagCell_ = std::make_shared<EditGroupTagCell>();
    return tagCell_;
}

const std::shared_ptr<EditGroupPositionCell>& EditGroupViewController::editGroupPositionCell()
{
    if (!positionCell_)
        positionCell_ = std::make_shared<EditGroupPositionCell>();
    return positionCell_;
}

const std::shared_ptr<EditGroupDescriptionCell>& EditGroupViewController::editGroupDescriptionCell()
{
    if (!descriptionCell_) {
        descriptionCell_ = std::make_shared<EditGroupDescriptionCell>();
        descriptionCell_->setAccessoryView(std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow")));
    }
    return descriptionCell_;
}

const std::shared_ptr<EditGroupAvatarCell>& EditGroupViewController::editGroupAvatarCell()
{
    if (!avatarCell_) {
        avatarCell_ = std::make_shared<EditGroupAvatarCell>();
        // Weak for the same reason as the photo row's block. Once the page is gone the lock gives
        // null and the tap does nothing.
        avatarCell_->avatarImageViewTapActionBlock = [weak = weak_from_this()] {
            if (const auto self = std::static_pointer_cast<EditGroupViewController>(weak.lock()))
                self->showSourceSheet(PictureTarget::Avatar);
        };
    }
    return avatarCell_;
}

// Load ------------------------------------------------------------------------------------------

void EditGroupViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Edit Group Info"));
    edgesForExtendedLayout = ui::RectEdge::None;
    navigationItem().setRightBarButtonItem(
        ui::BarButtonItem::withTitle(localizedString("Save"), ui::weakAction(this, &EditGroupViewController::saveLoad)));
    navigationItem().setLeftBarButtonItem(
        KvrNestUtility::getNaviBackBarButtonItem(ui::weakAction(this, &EditGroupViewController::backBarButtonItemAction)));
    // First use of the table, which is created here without a size; viewWillLayoutSubviews gives
    // it the view's bounds.
    view()->addSubview(tableView());
    // The upload token is requested as the page loads, before any picture has been picked.
    grouppicture::fetchQiniuToken();
}

void EditGroupViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    tableView()->setFrame(view()->bounds());
}

void EditGroupViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    // Also runs when the description editor is pushed on top, so the opener may hear false first
    // and true later. The flag is not cleared after it is reported.
    if (groupDetailNeedRefreshBlock)
        groupDetailNeedRefreshBlock(groupDetailNeedFresh_);
}

// Rows ------------------------------------------------------------------------------------------

std::shared_ptr<ui::TableViewCell> EditGroupViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    // Each row has one cell that the page keeps, with no reuse queue. Configuring it on every
    // request is what lets reloadData show new values.
    const auto& model = *editGroupViewModel();
    if (path.section == PhotosSection) {
        editGroupPhotosCell()->configWithEditGroupViewModel(model);
        return editGroupPhotosCell();
    }
    switch (path.row) {
    case NameRow: editGroupNameCell()->configWithEditGroupViewModel(model); return editGroupNameCell();
    case TagRow: editGroupTagCell()->configWithEditGroupViewModel(model); return editGroupTagCell();
    case PositionRow: editGroupPositionCell()->configWithEditGroupViewModel(model); return editGroupPositionCell();
    default: editGroupDescriptionCell()->configWithEditGroupViewModel(model); return editGroupDescriptionCell();
    }
}

std::optional<double> EditGroupViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    // Heights come from the model, not from the cells, so a change to a cell's margins, font or
    // wrapping width has to be matched in the model's measurement or text will no longer fit its
    // row.
    const auto& model = *editGroupViewModel();
    if (path.section == PhotosSection)
        return model.photosCellHeight();
    switch (path.row) {
    case NameRow: return model.groupNameCellHeight();
    case TagRow: return model.groupTagCellHeight();
    case PositionRow: return model.groupPositionCellHeight();
    default: return model.groupDescriptionCellHeight();
    }
}

std::optional<double> EditGroupViewController::heightForHeader(ui::TableView&, long section)
{
    // Zero height goes with the null view that viewForHeader returns for the photo section; the
    // two must agree on which section has a header.
    return section == InfoSection ? kInfoHeaderHeight : 0;
}

std::shared_ptr<ui::View> EditGroupViewController::viewForHeader(ui::TableView&, long section)
{
    if (section != InfoSection)
        return nullptr;
    const double width = ui::Screen::main().bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, kInfoHeaderHeight});
    header->setBackgroundColor(ui::Color::white(0.973));
    // Starts at 15, in line with the captions of the rows below.
    auto title = std::make_shared<ui::Label>(ui::Rect{15, 0, width, kInfoHeaderHeight});
    title->setFont(ui::Font::systemFont(14));
    title->setTextColor(ui::Color::white(0.29));
    title->setText("基本资料");
    header->addSubview(title);
    return header;
}

void EditGroupViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    // Done before the row is checked, so no tapped row stays highlighted.
    table.deselectRow(path, true);
    // Only the description is edited here; the name, tag and place stay as they are.
    if (path.section != InfoSection || path.row != DescriptionRow)
        return;
    // Starts from the model's text, so reopening the editor continues from an edit that has not
    // been sent.
    auto editor = std::make_shared<EditGroupDescriptionViewController>(editGroupViewModel()->groupDescriptionText());
    editor->done = ui::weakCall(this, &EditGroupViewController::descriptionEdited);
    if (auto* navigation = navigationController())
        navigation->pushViewController(editor, true);
}

void EditGroupViewController::descriptionEdited(const std::string& text)
{
    // Kept for Save: nothing goes to the server yet.
    editGroupViewModel()->setNewGroupDescriptionText(text);
    // Asks for the heights as well as the cells, which a longer or shorter description needs.
    tableView()->reloadData();
    // Set even if the text came back unchanged, as nothing is compared; the back button will then
    // ask.
    isUpload_ = true;
}

// Save and back ---------------------------------------------------------------------------------

void EditGroupViewController::saveLoad()
{
    const auto& model = *editGroupViewModel();
    auto request = std::make_shared<UpdateGroupInfoRequest>(MySelfSingleton::sharedInstance().token(), groupDetail_->id,
                                                            model.groupNameText(), model.groupDescriptionText());
    // The save holds the page until it is answered.
    auto self = std::static_pointer_cast<EditGroupViewController>(shared_from_this());
    // Both callbacks matter here: a request that fails is only logged, and the page stays open
    // with the edited text, so Save can be tapped again. An answered request may still be a
    // refusal, which saveAnswered sorts out.
    request->start([self](const std::shared_ptr<net::Request>& done) { self->saveAnswered(done); },
                   [self](const std::shared_ptr<net::Request>& done) {
                       KVR_LOGW("the group's information was not saved: HTTP {}", done->responseStatusCode());
                   });
}

void EditGroupViewController::saveAnswered(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    // The server can answer and still refuse. Its message is shown and the page stays open, with
    // the edit kept and the refresh flag untouched.
    if (!reply.succeeded())
        return showRefusal(reply.msg);
    // Must come before the pop, which leads to viewWillDisappear, where the opener is given this
    // flag. Set afterwards, the opener could be told that nothing changed.
    groupDetailNeedFresh_ = true;
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void EditGroupViewController::backBarButtonItemAction()
{
    // With no edited description there is nothing to ask about. Pictures do not count here, as
    // they are not part of what Save sends.
    if (!isUpload_) {
        if (auto* navigation = navigationController())
            navigation->popViewController(true);
        return;
    }
    auto alert = std::make_shared<ui::AlertView>("提示", "是否保存设置", std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                                 std::vector<std::string>{"保存"});
    // The alert may outlast the page, so its block holds the page weakly and ends if it is gone.
    blockalert::showAlertViewWithBlock(*alert, [weak = weak_from_this()](long buttonIndex) {
        const auto self = std::static_pointer_cast<EditGroupViewController>(weak.lock());
        if (!self)
            return;
        // Index 1 is the save button, after the cancel button at 0. Saving does not close the page
        // at once: saveAnswered does so when the server accepts. Any other index leaves and drops
        // the edit.
        if (buttonIndex == 1)
            self->saveLoad();
        else if (auto* navigation = self->navigationController())
            navigation->popViewController(true);
    });
}

// Shared ----------------------------------------------------------------------------------------

void EditGroupViewController::changeAccepted()
{
    // Unlike an accepted save, this leaves the page open. The flag waits until the page next
    // disappears, while the reload shows the new state now.
    groupDetailNeedFresh_ = true;
    tableView()->reloadData();
}

void EditGroupViewController::showRefusal(const std::string& msg)
{
    // Needs only the message, so any refused request can use it; the text stays for half a second
    // and the page's state is left alone.
    KvrNestUtility::showTextHudInView(view().get(), true, msg, kRefusalSeconds);
}

} // namespace kvr
