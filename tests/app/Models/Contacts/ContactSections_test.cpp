// What the contact lists share: the letter sections of display names, the two name searches and
// the texts of a user row with each list's age rule.
#include "app/AppTest.h"

#include "AliasManagerMethod.h"
#include "Models/Contacts/ContactNameFilters.h"
#include "Models/Contacts/ContactSections.h"
#include "Models/UserRowModel.h"
#include "ViewControllers/ContactNewViewController/ContactViewModel.h"

namespace kvr::test {
namespace {

constexpr const char* kSectionsViewer = "viewer";

class ContactSectionsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The alias files below are written under this same name, so the signed-in viewer must
        // match it for the remarks to show up in the rows.
        MySelfSingleton::sharedInstance().setToken(kSectionsViewer);
        MySelfSingleton::sharedInstance().setUser_token(kSectionsViewer);
    }

    // Going through ContactViewModel means the sections see the shown name, with any remark
    // applied, and not the raw nickname.
    static ContactRow row(const std::string& token, const std::optional<std::string>& nickname)
    {
        auto user = std::make_shared<User>();
        user->user_token = token;
        user->nickname = nickname;
        return std::make_shared<ContactViewModel>(user);
    }

    // Reduces sections to titles and names so that one comparison covers grouping and order. An
    // absent name becomes "(none)", which keeps it distinct from an empty one.
    static std::vector<std::pair<std::string, std::vector<std::string>>> shape(const std::vector<ContactSection>& sections)
    {
        std::vector<std::pair<std::string, std::vector<std::string>>> found;
        for (const auto& section : sections) {
            found.emplace_back(section.title, std::vector<std::string>{});
            for (const auto& member : section.data)
                found.back().second.push_back(member->nickNameText.value_or("(none)"));
        }
        return found;
    }
};

TEST_F(ContactSectionsTest, RowsGoUnderThePinyinInitialOfTheirShownNameInPinyinOrder)
{
    // The remark moves Zed from Z to A, while the blank remark is ignored and leaves Amy under her
    // nickname.
    AliasManagerMethod::addAliasToAliasPlistFile(kSectionsViewer, {{"u-zed", "阿泽哥"}, {"u-blank", ""}});
    const std::vector<ContactRow> rows = {row("u-1", "小雨"), row("u-zed", "Zed"), row("u-2", "阿布"), row("u-3", "Bob"),
                                          row("u-4", "7号玩家"), row("u-5", ""),    row("u-6", std::nullopt), row("u-blank", "Amy"),
                                          row("u-7", "安安"), row("u-8", "xavier"), row("u-9", "Éva")};
    // Under A the names compare as "a bu", "a ze ge", "amy" and "an an", which puts a Latin name
    // between Chinese ones. É counts as E, and xavier comes before "xiao yu". Names without a
    // letter initial go under "#", which is placed last, with the empty and absent names ahead of
    // the digit.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"A", {"阿布", "阿泽哥", "Amy", "安安"}},
        {"B", {"Bob"}},
        {"E", {"Éva"}},
        {"X", {"xavier", "小雨"}},
        {"#", {"", "(none)", "7号玩家"}},
    };
    EXPECT_EQ(shape(contactsections::sectionsByInitial(rows)), expected);
    EXPECT_EQ(contactsections::titlesOf(contactsections::sectionsByInitial(rows)), (std::vector<std::string>{"A", "B", "E", "X", "#"}));
    EXPECT_TRUE(contactsections::sectionsByInitial(std::vector<ContactRow>{}).empty());
}

TEST_F(ContactSectionsTest, TheNameFilterTakesTheTextAsTypedAgainstTheUpperOrLowerCasedName)
{
    // The typed text is searched in ABC and in abc, and is itself left unchanged, so "Ab" is found
    // in neither. An empty text matches nothing, and the dot is an ordinary character: "a.c" does
    // not match "abc".
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"Abc", "AB", true}, {"Abc", "ab", true}, {"Abc", "Ab", false}, {"Abc", "", false},
        {"阿May", "阿", true}, {"阿May", "may", true}, {"小雨", "雨", true}, {"a.c", ".", true}, {"abc", "a.c", false},
    };
    for (const auto& [name, text, matches] : cases)
        EXPECT_EQ(contactfilter::matchesUpperOrLowerCasedName(name, text), matches) << name << " / " << text;
}

TEST_F(ContactSectionsTest, TheCaseFoldFilterIgnoresCaseAndDiacritics)
{
    // Folding applies to both sides: "elo" finds Éloïse, and "é" finds Chloe. Pattern characters
    // are literal, so "(" can be searched for and "k.k" does not match Kiki.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"MOMO", "mo", true}, {"Éloïse", "elo", true}, {"Chloe", "é", true}, {"Momo", "", false},
        {"阿May", "阿m", true}, {"Kiki", "k.k", false}, {"a(b", "(", true}, {"Tom", "tommy", false},
    };
    for (const auto& [name, text, matches] : cases)
        EXPECT_EQ(contactfilter::containsIgnoringCaseAndDiacritics(name, text), matches) << name << " / " << text;
}

TEST_F(ContactSectionsTest, UserRowsTakeTheRemarkAndEachListItsAgeRule)
{
    AliasManagerMethod::addAliasToAliasPlistFile(kSectionsViewer, {{"u-1", "老同学"}});
    auto user = std::make_shared<User>();
    user->user_token = "u-1";
    user->nickname = "小雨";
    user->gender = "0";
    user->age = "104";
    user->birthday = "1990-01-10";
    user->avatar = "http://host/a.jpg";
    // ContactViewModel shows the age as given, 104, whereas the row built with CappedAt99 stops at
    // 99. The star sign comes from the birthday, January 10, but the number comes from the age
    // field and is not computed from that date.
    const ContactViewModel followed(user);
    EXPECT_EQ(followed.nickNameText, "老同学");
    EXPECT_EQ(followed.avatarImageUrl, "http://host/a.jpg?imageView2/0/w/160/h/160");
    EXPECT_EQ(followed.gender, 0u);
    EXPECT_EQ(followed.extraInfoText, "隐身");
    EXPECT_EQ(followed.ageText, "摩羯座 104");
    EXPECT_EQ(UserRowModel(user, UserRowAge::CappedAt99).ageText, "摩羯座 99");
    // Without a user the row still gets usable values: gender falls back to 1, and the age text
    // keeps the space that separates the star sign from the now missing age.
    const UserRowModel unknown(nullptr, UserRowAge::CappedAt99);
    EXPECT_EQ(unknown.nickNameText, std::nullopt);
    EXPECT_EQ(unknown.gender, 1u);
    EXPECT_EQ(unknown.ageText, "未知 ");
}

} // namespace
} // namespace kvr::test
