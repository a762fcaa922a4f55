// The asset catalogue the client ships: every entry draws, and the file keeps the one-entry-a-line,
// sorted form that lets parallel additions merge.
#include "foundation/Files.h"
#include "ui/Image.h"
#include "ui/ImageCatalog.h"

#include "support/UiTest.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kvr::test {
namespace {

// Checks the shipped picture catalogue from two sides. The first test loads it and looks up each
// name found in the JSON, and the second reads the file as plain text lines. The text pass is
// needed because parsing the whole object would hide line layout, order and repeated names.
class AssetsTest : public UiTest {};

TEST_F(AssetsTest, EveryEntryOfTheCatalogueDrawsAPicture)
{
    ASSERT_TRUE(ui::ImageCatalog::shared().load(KVR_ASSETS_FILE));
    // Exceptions are off, so a missing or broken file gives a discarded value and fails the next
    // check instead of throwing.
    const auto catalogue = nlohmann::json::parse(ns::Files::read(KVR_ASSETS_FILE).value_or(""), nullptr, false);
    ASSERT_TRUE(catalogue.is_object());
    for (const auto& [name, entry] : catalogue.items()) {
        const auto image = ui::Image::named(name);
        ASSERT_TRUE(image) << name;
        EXPECT_FALSE(image->isPlaceholder()) << name << ": " << entry;
    }
    EXPECT_TRUE(ui::ImageCatalog::shared().namesWithoutPicture().empty());
}

TEST_F(AssetsTest, TheCatalogueFileHasOneEntryALineSortedByName)
{
    std::istringstream lines(ns::Files::read(KVR_ASSETS_FILE).value_or(""));
    std::string line;
    std::vector<std::string> names;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "{");
    while (std::getline(lines, line) && line != "}") {
        // A line such as "a": 1, loses its comma and gains braces, so it parses alone as {"a": 1}.
        const auto entry = nlohmann::json::parse("{" + (line.ends_with(",") ? line.substr(0, line.size() - 1) : line) + "}",
                                                 nullptr, false);
        ASSERT_TRUE(entry.is_object() && entry.size() == 1) << line;
        names.push_back(entry.begin().key());
        EXPECT_EQ(names.back(), ui::Image::canonicalName(names.back())) << "file names without extension or scale: " << line;
    }
    // Tells a closing brace from running out of lines, since either ends the loop.
    EXPECT_EQ(line, "}");
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Comparing neighbours finds repeats only because the names are sorted.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a name listed twice";
}

} // namespace
} // namespace kvr::test
