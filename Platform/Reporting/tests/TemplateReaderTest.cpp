/*
 * Covers the reading of report templates from both sides. One test reads the example ledger
 * template and checks the parts it yields; the other feeds in small broken templates, one fault
 * each, and expects a ReportError. Its message has to start with the template's name and contain
 * the reason listed beside the XML.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/Reporting/ReportError.h"
#include "Platform/Reporting/TemplateReader.h"
#include "Platform/Reporting/tests/LedgerFixture.h"

namespace Reporting {
namespace {

TEST(TemplateReader, ReadsTheExample) {
    const Template t = readTemplate(ReportingTests::exampleTemplate("ledgerlisting.rpt"));
    EXPECT_EQ(t.name, "ledgerlisting.rpt");
    ASSERT_EQ(t.groups.size(), 2u);
    EXPECT_EQ(t.groups[0].name, "Branch");
    EXPECT_EQ(t.groups[1].name, "Account");
    EXPECT_EQ(t.queries.size(), 2u);
    // A summary refers to its group by position, counted from zero, so 1 is Account. The value -1
    // below stands for a sum over the whole report.
    EXPECT_EQ(t.summaries[0].group, 1);
    EXPECT_EQ(t.findSummary("totaldebit")->group, -1);
    EXPECT_EQ(t.findFormula("currencydigits")->defaultValue, Value::number(2));
    EXPECT_DOUBLE_EQ(t.page.top, 12);
    EXPECT_TRUE(t.details.present);
    EXPECT_EQ(t.details.objects.size(), 6u);
    EXPECT_EQ(t.details.objects[3].align, Align::Right);
}

// The reason is a part of the message, not all of it, so the wording around it may change.
struct BadTemplate {
    const char* xml;
    const char* reason;
};

class BadTemplates : public ::testing::TestWithParam<BadTemplate> {};

TEST_P(BadTemplates, AreRefusedWithAReason) {
    try {
        parseTemplate(GetParam().xml, "bad.rpt");
        // Reached only when parsing did not throw. Without it a template accepted by mistake would
        // pass the test.
        ADD_FAILURE() << "read without error: " << GetParam().xml;
    } catch (const ReportError& error) {
        EXPECT_THAT(error.what(), ::testing::StartsWith("bad.rpt"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr(GetParam().reason));
    }
}

// A sound query that the compiler joins to the strings around it, so the fault under test is the
// only one. Cases about the query itself write out their own.
#define Q "<query name='q'><sql>SELECT 1 AS One</sql></query>"
// Some faults are easy to miss: "q.One" fails although q exists, because q is the main query and
// not a lookup; "A" and "a" are the same formula; and 2023 is no leap year, so 29 February is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadTemplates,
    ::testing::Values(
        BadTemplate{"<report", "line 1"},
        BadTemplate{"<layout/>", "not a report template"},
        BadTemplate{"<report/>", "the template has no query"},
        BadTemplate{"<report>" Q "<details><field value='@Missing'/></details></report>", "the formula Missing is not declared"},
        BadTemplate{"<report>" Q "<details><field value='#Missing'/></details></report>", "the summary Missing is not declared"},
        BadTemplate{"<report>" Q "<details><field value='q.One'/></details></report>", "there is no lookup query q"},
        BadTemplate{"<report>" Q "<details><field value='1 +'/></details></report>", "expression \"1 +\""},
        BadTemplate{"<report>" Q "<details><chart/></details></report>", "unexpected element <chart>"},
        BadTemplate{"<report>" Q "<details colour='red'/></report>", "<details> has no attribute \"colour\""},
        BadTemplate{"<report>" Q "<details/><details/></report>", "<details> appears twice"},
        BadTemplate{"<report>" Q "<summary name='s' kind='sum' value='One' group='Branch'/></report>", "names the group Branch"},
        BadTemplate{"<report>" Q "<summary name='s' kind='average' value='One'/></report>", "sum, count or running"},
        BadTemplate{"<report><query name='q'><sql>SELECT :Code</sql></query></report>", "uses :Code, which is neither a bind nor a formula"},
        BadTemplate{"<report><query name='q'><sql dialect='sqlite'>SELECT 1</sql></query></report>", "no SQL for every database"},
        BadTemplate{"<report>" Q "<formula name='A'/><formula name='a'/></report>", "the formula a is declared twice"},
        BadTemplate{"<report>" Q "<formula name='A' default='Date(2023,2,29)'/></report>", "is no date"},
        BadTemplate{"<report>" Q "<page size='B5'/></report>", "unknown page size"},
        BadTemplate{"<report>" Q "<page left='150' right='100'/></report>", "the margins leave no room"},
        BadTemplate{"<report>" Q "<details><text bold='yes'/></details></report>", "bold must be true or false"}));
#undef Q

}  // namespace
}  // namespace Reporting
