// The toolbar's items from rights tables of our own: which modules get a button, their style,
// entries and pictures, and the fixed items that are always there.

#include "Main/Shell/MenuRights.h"
#include "Main/Shell/RightsToolbar.h"
#include "Main/Testing/ProgramFixture.h"

namespace {

using Shell::ToolbarItem;
using Shell::ToolbarStyle;

// The items as text: "|" separator, "_" placeholder, "=" a plain button, "v" a drop-down one,
// with caption, picture and entries.
std::string describe(const std::vector<ToolbarItem>& items) {
    // Items are joined by one blank, so a whole toolbar compares as one line: a plain button with
    // caption Exit and picture 17 reads "=Exit#17".
    std::string text;
    for (const ToolbarItem& item : items) {
        if (!text.empty()) text += ' ';
        switch (item.style) {
            // The continue goes on to the next item, past the caption, picture and entries below,
            // so a separator or placeholder shows as its mark alone.
            case ToolbarStyle::Separator: text += '|'; continue;
            case ToolbarStyle::Placeholder: text += '_'; continue;
            case ToolbarStyle::Dropdown: text += 'v'; break;
            case ToolbarStyle::Plain: text += '='; break;
        }
        text += item.caption;
        // Picture 0 is still written; a negative index means no picture, as on the second Exit of
        // fixedItems.
        if (item.image >= 0) text += "#" + std::to_string(item.image);
        if (!item.entries.empty()) {
            text += "[";
            for (const auto& entry : item.entries) text += (text.back() == '[' ? "" : ",") + entry.key;
            text += "]";
        }
    }
    return text;
}

const std::string fixedItems = "| =Exit#17 | _ =Exit";

// Each test fills Rights_Master itself and compares the items read from it as text.
class RightsToolbar : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        // Emptied first, so the expected texts depend on the test's own rows alone.
        db().execute("DELETE FROM Rights_Master");
    }
    // A parent of "0" makes the row a module, another number puts it under that module. The icon
    // is a Db::Value so that a test can store a null one.
    void right(const char* no, const char* name, const char* parent, int order, int display, const char* style,
               Db::Value icon = 1, int menuType = 2) {
        db().execute(
            "INSERT INTO Rights_Master (Rights_No, Rights_Name, Rights_Parent_No, Menu_Type, Menu_Order, Display_Flag, "
            "Menu_Style, IconIndex) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {no, name, parent, menuType, order, display, style, icon});
    }
    // Clears the failures first, so their count belongs to this read alone. The user number is
    // taken at each call, so a test can change it between two builds.
    std::vector<ToolbarItem> build() {
        failures.clear();
        return Shell::ReadToolbarItems(connectionString(), Toolkit::Program().Globals.UserNo,
                                       [this](const std::string& f) { failures.push_back(f); });
    }
    std::vector<std::string> failures;
};

TEST_P(RightsToolbar, WithoutModulesOnlyTheFixedItems) {
    EXPECT_EQ(describe(build()), "| =Exit#17 | _ =Exit");
    EXPECT_TRUE(failures.empty());
}

// Postings (order 1) comes before Accounts Card (order 2) although its number is higher. Display
// flag 0 or menu order 0 keeps a right out, and a module left with none gets no button. Personnel
// is expected to be absent too, although its Payroll has order 1 and flag 1. The caption "Accounts
// " keeps its trailing blank, the entry's key loses it.
TEST_P(RightsToolbar, ModulesShowThroughTheirVisibleRightsOnly) {
    right("500", "Accounts ", "0", 1, 1, "tbrDropdown", 1);
    right("101", "Accounts Card ", "500", 2, 1, "");
    right("506", "Postings", "500", 1, 1, "");
    right("507", "Hidden", "500", 3, 0, "");
    right("508", "Unlisted", "500", 0, 1, "");
    right("200", "Inventory", "0", 2, 1, "tbrDropdown", 2);  // only hidden or unlisted rights
    right("201", "Item Card", "200", 0, 1, "");
    right("210", "Adjustment", "200", 1, 0, "");
    right("800", "Reports", "0", 3, 1, "tbrDefault", 6);  // no rights: hidden for every user
    right("700", "Personnel", "0", 4, 1, "tbrDropdown", 7);
    right("701", "Payroll", "700", 1, 1, "");

    EXPECT_EQ(describe(build()), "| vAccounts #1[506Postings,101Accounts Card] " + fixedItems);
    Toolkit::Program().Globals.UserNo = "vostk";  // the old built-in name holds nothing by itself
    EXPECT_EQ(describe(build()), fixedItems);
}

// Bank's unknown style and null picture both fall back on Sales before it, giving "vBank#4", but
// without entries. Reports has its own style and picture, and as a plain button lists no entries.
TEST_P(RightsToolbar, StylesAndPicturesFollowTheModuleBefore) {
    right("300", "Sales", "0", 1, 1, "tbrDropdown", 4);
    right("302", "Sales Order", "300", 1, 1, "");
    right("600", "Bank", "0", 2, 1, "tbrFancy", Db::Value());
    right("602", "Bank Transaction", "600", 1, 1, "");
    right("800", "Reports", "0", 3, 1, "tbrDefault", 6);
    right("801", "Reporting", "800", 1, 1, "");

    EXPECT_EQ(describe(build()), "| vSales#4[302Sales Order] | vBank#4 | =Reports#6 " + fixedItems);
    ASSERT_EQ(failures.size(), 1u);  // the missing picture
}

// A failed read is reported through the callback and the fixed items are still returned.
TEST_P(RightsToolbar, AnUnreadableTableStillGivesTheFixedItems) {
    db().execute("DROP TABLE Rights_Master");
    EXPECT_EQ(describe(build()), fixedItems);
    EXPECT_EQ(failures.size(), 1u);
}

TEST_P(RightsToolbar, MenuRightsComeFromTheUsersRowsAndGroups) {
    right("1200", "General", "0", 1, 1, "", 0, 1);
    // Run while 1200 is the only row, so the rights inserted below don't get this menu name.
    db().execute("UPDATE Rights_Master SET Menu_Name = 'General'");
    right("1201", "Tax &Authorities", "1200", 1, 1, "", 0, 1);
    right("1202", "Tax &Codes", "1200", 2, 1, "", 0, 1);
    right("1203", "C&redit Card", "1200", 3, 1, "", 0, 1);
    right("1204", "C&ountry", "1200", 4, 0, "", 0, 1);
    for (const char* granted : {"1203", "1204"})
        db().execute("INSERT INTO Access_control_rights (User_No, Rights_No) VALUES ('U1', ?)", {granted});
    for (const char* granted : {"1201", "1203"})
        db().execute("INSERT INTO Group_Detail (User_Group_No, Rights_No) VALUES ('G1', ?)", {granted});
    db().execute("INSERT INTO Group_Detail (User_Group_No, Rights_No) VALUES ('G2', '1202')");
    db().execute("INSERT INTO Access_Control_Groups (User_No, User_Group_No) VALUES ('U1', 'G1')");

    // 1201 comes through group G1; 1203 is granted directly and through G1 but listed once. 1204
    // is granted but has display flag 0, and 1202 belongs to G2, which U1 is not in.
    EXPECT_EQ(Shell::GrantedMenuItems(connectionString(), "General", "U1"),
              (std::vector<std::string>{"Tax Authorities", "Credit Card"}));
    EXPECT_TRUE(Shell::GrantedMenuItems(connectionString(), "General", "VOSTK").empty());
    EXPECT_TRUE(Shell::GrantedMenuItems(connectionString(), "Accounts", "U1").empty());
}

AMB_DATABASE_TEST_SUITE(RightsToolbar);

// The text is taken off the key's end before the number is read: "305305 Invoices" without "305
// Invoices" leaves 305, where reading the leading digits would give 305305.
TEST(ToolbarEntries, RightNumberIsTheKeyWithoutTheText) {
    EXPECT_EQ(Shell::RightOfEntry("305Sales Invoice", "Sales Invoice"), 305);
    EXPECT_EQ(Shell::RightOfEntry("305305 Invoices", "305 Invoices"), 305);
    EXPECT_EQ(Shell::RightOfEntry("602", ""), 602);
}

// A single "&" goes, a doubled one stands for a literal "&" and leaves one.
TEST(MenuCaptions, AccessKeysAreDropped) {
    EXPECT_EQ(Shell::WithoutAccessKeys("&General"), "General");
    EXPECT_EQ(Shell::WithoutAccessKeys("&Serial &Number"), "Serial Number");
    EXPECT_EQ(Shell::WithoutAccessKeys("Tax && Duty"), "Tax & Duty");
}

}  // namespace
