#pragma once
// What the tests of both aptitude forms (applying, changing an approved aptitude) do on a form: take
// the proof photo with the camera, choose a level from the sheet, write the description.
#include "app/ViewControllers/Settings/AccountScreenTest.h"

#include "ViewControllers/MyselfGodCategoryDetailDescriptionInputViewController/MyselfGodCategoryDetailDescriptionInputViewController.h"
#include "ViewControllers/UploadAptitudesViewController/AptitudeForm.h"

#include <string>

namespace kvr::test {

class AptitudeFormTest : public AccountScreenTest {
protected:
    /// A white camera shot of `width` points handed over through the form's one-photo picker.
    void takePhoto(aptitudeform::ProofPhotoForm& form, double width = 100)
    {
        form.uploadPhotoButtonsAction();
        driver.settle();
        auto* picker = dynamic_cast<SLAssetPickerController*>(form.presentedViewController());
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->maximumNumberOfSelection, 1);
        EXPECT_EQ(picker->assertPickerType, 1u);
        EXPECT_FALSE(picker->isFinishDismissViewController);
        EXPECT_TRUE(picker->isUploadAptitudeImage);
        form.assetPickerControllerTakePhoto(*picker, ui::Image::filled(ui::Color::whiteColor(), {width, 60}));
        runUntilIdle();
        advance(1);
    }

    template <typename Form>
    void chooseLevel(Form& form, const std::string& level)
    {
        driver.selectRow(*form.tableView(), {0, 0});
        driver.settle();
        driver.pressAlertButton(level);
        driver.settle();
    }

    template <typename Form>
    void writeDescription(Form& form, const std::string& text)
    {
        driver.selectRow(*form.tableView(), {1, 0});
        driver.settle();
        auto input = std::dynamic_pointer_cast<MyselfGodCategoryDetailDescriptionInputViewController>(topScreen());
        ASSERT_TRUE(input);
        input->textView()->setText(text);
        input->submitBarButtonItemAction();
        driver.settle();
    }
};

} // namespace kvr::test
