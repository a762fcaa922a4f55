/*
 * Feeds word lists to markAskedAhead and checks both the unknown word it returns, empty when there
 * is none, and the marks that ui::askedAhead then reports for each service.
 */
#include "shell/AskedAhead.h"

#include "ui/SystemQuestion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ui::PrivacyService;

TEST(AskedAheadTest, TheSettingMarksTheServicesItNamesOrNoneAtAnUnknownWord)
{
    struct Case {
        const char* words;
        const char* unknown;
        bool location;
        bool camera;
    };
    // Spaces and commas both separate words, and stray ones at either end are ignored.
    const Case cases[] = {
        {"location notifications camera photos", "", true, true},
        {" camera,location ", "", true, true},
        {"", "", false, false},
        {"camera gps", "gps", false, false},        // nothing marked for a wrong word
        {"location microphone", "microphone", false, false}, // the microphone's question always shows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        // The marks outlive a call, so one case's marks would leak into the next without this.
        for (const auto service : {PrivacyService::Location, PrivacyService::Camera, PrivacyService::Microphone})
            ui::setAskedAhead(service, false);
        EXPECT_EQ(kvr::shell::markAskedAhead(c.words), c.unknown);
        EXPECT_EQ(ui::askedAhead(PrivacyService::Location), c.location);
        EXPECT_EQ(ui::askedAhead(PrivacyService::Camera), c.camera);
        EXPECT_FALSE(ui::askedAhead(PrivacyService::Microphone));
    }
    // Notifications and Photos are cleared here too: the first case names them, and the loop above
    // does not reset them.
    for (const auto service : {PrivacyService::Location, PrivacyService::Notifications, PrivacyService::Camera, PrivacyService::Photos})
        ui::setAskedAhead(service, false);
}

} // namespace
