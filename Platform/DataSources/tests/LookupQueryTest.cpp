/*
 * Checks the texts that the lookup functions produce, character for character and spaces included,
 * and then that a RowFilter can use a keyword filter. For the sales lookup the expectations
 * describe a split: conditions on prefix columns go into the WHERE of one shared base query, and
 * the flag conditions become a separate filter for each query, on columns added to the select. The
 * last test goes from a keyword through its filter to the rows it finds.
 */
#include "Platform/DataSources/LookupQuery.h"

#include <gtest/gtest.h>

#include "Platform/Text/Strings.h"

namespace DataSources {
namespace {

// The sales invoice number lookup of branch HO: four queries over one table.
const std::string kSelect =
    "Select SubString(Sales_Inv_No,8,20) as [Invoice No], Sales_Inv_No, Convert(Varchar(10),Sales_Inv_Date,103) "
    "as [Invoice Date], Customer_Name as [Customer Name] From Sales_Invoice_Master Where ";
const std::array<std::string, 5> kInvoiceQueries = {
    kSelect + "Processed_Flag=0 And Cancel_Flag=0 and Document_Prefix<>'COB' And Branch_Prefix = 'HO'",
    kSelect + "Processed_Flag=1 and Document_Prefix<>'COB' And Branch_Prefix = 'HO'",
    kSelect + "Cancel_Flag=1 and Document_Prefix<>'COB' And Branch_Prefix = 'HO'",
    kSelect + "Document_Prefix<>'COB' And Branch_Prefix = 'HO'",
    ""};

std::array<std::string, 5> upper(const std::array<std::string, 5>& queries) {
    std::array<std::string, 5> out;
    for (size_t i = 0; i < 5; ++i) out[i] = Text::UCase(queries[i]);
    return out;
}

TEST(LookupQuery, PreparesTheSalesInvoiceLookup) {
    const PreparedLookup p = PrepareLookupSql(upper(kInvoiceQueries));
    EXPECT_EQ(p.CommonConditions, "BRANCH_PREFIX= 'HO' AND DOCUMENT_PREFIX<>'COB'");
    // Each flag is added once although two of the queries test it. The filters run on the rows
    // already read, so a column they test has to be among those the base query returns.
    EXPECT_EQ(p.ExtraColumns, " , PROCESSED_FLAG AS LOOKUP_PROCESSED_FLAG , CANCEL_FLAG AS LOOKUP_CANCEL_FLAG");
    EXPECT_EQ(p.BaseQuery,
              "SELECT SUBSTRING(SALES_INV_NO,8,20) AS [INVOICE NO], SALES_INV_NO, CONVERT(VARCHAR(10),SALES_INV_DATE,103) "
              "AS [INVOICE DATE], CUSTOMER_NAME AS [CUSTOMER NAME]  , PROCESSED_FLAG AS LOOKUP_PROCESSED_FLAG , "
              "CANCEL_FLAG AS LOOKUP_CANCEL_FLAG FROM SALES_INVOICE_MASTER  WHERE BRANCH_PREFIX= 'HO' AND "
              "DOCUMENT_PREFIX<>'COB'");
    EXPECT_EQ(p.Filters[0], "LOOKUP_PROCESSED_FLAG =0 AND LOOKUP_CANCEL_FLAG =0");
    EXPECT_EQ(p.Filters[1], "LOOKUP_PROCESSED_FLAG =1");
    EXPECT_EQ(p.Filters[2], "LOOKUP_CANCEL_FLAG =1");
    // The fourth query has only prefix conditions, which moved into the base query, so nothing is
    // left for its filter and it lets every row through. The fifth query is empty to begin with.
    EXPECT_EQ(p.Filters[3], "");
    EXPECT_EQ(p.Filters[4], "");

    // Written in mixed case, the same lookup comes out the same but for the letter case of names.
    const PreparedLookup mixed = PrepareLookupSql(kInvoiceQueries);
    EXPECT_EQ(Text::UCase(mixed.BaseQuery), p.BaseQuery);
    EXPECT_EQ(mixed.CommonConditions, "Branch_Prefix= 'HO' AND Document_Prefix<>'COB'");
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Text::UCase(mixed.Filters[i]), p.Filters[i]);
}

TEST(LookupQuery, PreparesEveryFormOfQuery) {
    const struct {
        const char* what;
        std::array<std::string, 5> queries;
        // When the later queries have no conditions, query 1 keeps its own WHERE in the base query
        // and gets no filter. In the other cases only prefix conditions stay in the WHERE.
        const char* base;
        // An added column is named LOOKUP_ plus the field, without the dot of a qualifier:
        // I.INACTIVE_FLAG gives LOOKUP_IINACTIVE_FLAG. A column already selected is tested under
        // its alias and not added again, so I.ITEM_NAME='A' becomes [ITEM NAME]='A'.
        const char* filter1;
        // IS NULL turns into ='' and IS NOT NULL into <>''. The row filter has no IS operator, but
        // it reads a Null field as the empty text, so these forms find the Null rows.
        const char* filter2;
    } cases[] = {
        {"no conditions in queries 2 to 5",
         {"SELECT A FROM T WHERE X=1", "SELECT A FROM T", "", "", ""}, "SELECT A FROM T WHERE X=1", "", ""},
        {"query 1 without WHERE",
         {"SELECT A FROM T", "SELECT A FROM T WHERE B=1"}, "SELECT A  , B AS LOOKUP_B FROM T", "", "LOOKUP_B =1"},
        {"null tests",
         {"SELECT A FROM T WHERE X IS NULL", "SELECT A FROM T WHERE X is not null"},
         "SELECT A  , X AS LOOKUP_X FROM T ", "LOOKUP_X  =''", "LOOKUP_X  <>''"},
        {"prefix condition first",
         {"SELECT A FROM T WHERE COMPANY_PREFIX='DC' AND B=0", "SELECT A FROM T WHERE COMPANY_PREFIX='DC' AND B=1"},
         "SELECT A  , B AS LOOKUP_B FROM T  WHERE COMPANY_PREFIX='DC'", "LOOKUP_B =0", "LOOKUP_B =1"},
        {"qualified prefix first and last",
         {"SELECT I.ITEM_CODE FROM ITEM_MASTER I WHERE I.COMPANY_PREFIX='DC' AND I.INACTIVE_FLAG=0",
          "SELECT I.ITEM_CODE FROM ITEM_MASTER I WHERE I.INACTIVE_FLAG=1 AND I.BRANCH_PREFIX='HO'"},
         "SELECT I.ITEM_CODE  , I.INACTIVE_FLAG AS LOOKUP_IINACTIVE_FLAG FROM ITEM_MASTER I  WHERE "
         "I.COMPANY_PREFIX='DC' AND I.BRANCH_PREFIX='HO'",
         "LOOKUP_IINACTIVE_FLAG =0", "LOOKUP_IINACTIVE_FLAG =1"},
        {"selected columns under their field names",
         {"SELECT I.ITEM_CODE, I.ITEM_NAME AS [ITEM NAME], UNIT AS U FROM ITEM I WHERE I.ITEM_NAME='A' AND UNIT='KG'",
          "SELECT I.ITEM_CODE, I.ITEM_NAME AS [ITEM NAME], UNIT AS U FROM ITEM I WHERE I.ITEM_CODE='B'"},
         "SELECT I.ITEM_CODE, I.ITEM_NAME AS [ITEM NAME], UNIT AS U FROM ITEM I ", "[ITEM NAME]='A' AND U ='KG'",
         "ITEM_CODE='B'"},
        {"quoted alias",
         {"SELECT NAME AS \"Customer Name\" FROM C WHERE NAME='A'", "SELECT NAME AS \"Customer Name\" FROM C WHERE NAME='B'"},
         "SELECT NAME AS \"Customer Name\" FROM C ", "[Customer Name]='A'", "[Customer Name]='B'"},
        {"numbers, condition words and literals are no columns",
         {"SELECT A FROM T WHERE STATUS='OR AND X' OR X=10", "SELECT A FROM T WHERE X IS NOT NULL AND Y LIKE 'N%'"},
         "SELECT A  , STATUS AS LOOKUP_STATUS , X AS LOOKUP_X , Y AS LOOKUP_Y FROM T ",
         "LOOKUP_STATUS ='OR AND X' OR LOOKUP_X =10", "LOOKUP_X  <>'' AND LOOKUP_Y  LIKE 'N%'"},
        {"short column names",
         {"SELECT NAME FROM T WHERE NO=1 AND S='A' AND BRANCH_PREFIX='HO'", "SELECT NAME FROM T WHERE A=2 OR D=3"},
         "SELECT NAME  , NO AS LOOKUP_NO , S AS LOOKUP_S , A AS LOOKUP_A , D AS LOOKUP_D FROM T  WHERE BRANCH_PREFIX='HO'",
         "LOOKUP_NO =1 AND LOOKUP_S ='A'", "LOOKUP_A =2 OR LOOKUP_D =3"},
        {"one column twice",
         {"SELECT A FROM T WHERE X=1 OR X=2", "SELECT A FROM T WHERE X=3"},
         "SELECT A  , X AS LOOKUP_X FROM T ", "LOOKUP_X =1 OR LOOKUP_X =2", "LOOKUP_X =3"},
        {"literals kept as written",
         {"select a from t where Status='Open' and Branch_Prefix='H''O'",
          "select a from t where Status='where x' and Branch_Prefix='H''O'"},
         "select a  , Status AS LOOKUP_Status from t  WHERE Branch_Prefix='H''O'", "LOOKUP_Status ='Open'",
         "LOOKUP_Status ='where x'"},
    };
    for (const auto& c : cases) {
        const PreparedLookup p = PrepareLookupSql(c.queries);
        EXPECT_EQ(p.BaseQuery, c.base) << c.what;
        EXPECT_EQ(p.Filters[0], c.filter1) << c.what;
        EXPECT_EQ(p.Filters[1], c.filter2) << c.what;
    }
}

TEST(LookupQuery, ExtractsOneConditionWithItsConnector) {
    const struct {
        const char* filter;
        const char* key;
        const char* condition;
        // The connector after the condition goes with it, and a condition at the end takes the one
        // before it: X=1 AND BRANCH_PREFIX='HO' OR Y=2 leaves X=1 AND Y=2.
        const char* rest;
    } cases[] = {
        {"X=1 AND BRANCH_PREFIX = 'HO'", "BRANCH_PREFIX", "BRANCH_PREFIX= 'HO'", "X=1"},
        {"BRANCH_PREFIX='HO' AND X=1", "BRANCH_PREFIX", "BRANCH_PREFIX='HO'", "X=1"},
        {"X=1 AND BRANCH_PREFIX='HO' OR Y=2", "BRANCH_PREFIX", "BRANCH_PREFIX='HO'", "X=1 AND Y=2"},
        {"X=1 AND M.BRANCH_PREFIX='HO'", "BRANCH_PREFIX", "M.BRANCH_PREFIX='HO'", "X=1"},
        {"X=1", "BRANCH_PREFIX", "", "X=1"},
    };
    for (const auto& c : cases) {
        // ExtractCondition returns the condition and also cuts it out of the string it is given,
        // so each case works on its own copy and checks both results.
        std::string filter = c.filter;
        // This is the position of the key itself, yet a qualifier before it, as in
        // M.BRANCH_PREFIX, has to go along with the condition. For X=1 the key is not found, and
        // the filter must stay as it was.
        const size_t at = filter.find(c.key);
        EXPECT_EQ(ExtractCondition(filter, c.key, at), c.condition) << c.filter;
        EXPECT_EQ(filter, c.rest) << c.filter;
    }
    // Inside quotes IS NULL is a value and stays as written.
    EXPECT_EQ(GetWhereClause("SELECT A FROM T WHERE X IS NULL AND 'IS NULL'=Y"), "X ='' AND 'IS NULL'=Y");
    // WHERE counts only as a whole word, not as the end of a name.
    EXPECT_EQ(GetWhereClause("SELECT SOMEWHERE FROM T"), "");
}

TEST(LookupQuery, KeywordSearchesEachShownColumnByItsKind) {
    const std::vector<KeywordColumn> columns = {
        {"Invoice No", FieldType::Text}, {"Invoice Date", FieldType::Date}, {" Amount ", FieldType::Number}};
    EXPECT_EQ(KeywordFilter(columns, "O'Brien"), "[Invoice No] Like '%O''Brien%'");
    EXPECT_EQ(KeywordFilter(columns, " 05/04/2024 "),
              "[Invoice No] Like '%05/04/2024%' OR [Invoice Date] = #05/04/2024#");
    // The comma stays in the text search but not in the number, which is compared with >= and not
    // with =. The blanks around the column name Amount are trimmed.
    EXPECT_EQ(KeywordFilter(columns, "1,000"), "[Invoice No] Like '%1,000%' OR [Amount] >= 1000");

    // The filter it builds finds the text it was given, quotes and wildcard signs included.
    const Db::Recordset rows({"Invoice No", "Invoice Date", "Amount"},
                             {"O'Brien & Co", Db::Value(), 5.0, "OBrien", Db::Value(), 2000.0, "50% Off", Db::Value(), 1.0});
    auto found = [&](std::string_view keyword) {
        const RowFilter f = RowFilter::parse(KeywordFilter(columns, keyword), [&](auto n) { return rows.fieldIndex(n); });
        std::vector<size_t> out;
        for (size_t r = 0; r < rows.recordCount(); ++r)
            if (f.matches(rows, r)) out.push_back(r);
        return out;
    };
    EXPECT_EQ(found("o'brien"), std::vector<size_t>{0});
    // With the keyword between two % signs, the pattern loses one sign at each end and keeps the
    // core 0%, which only 50% Off contains.
    EXPECT_EQ(found("0%"), std::vector<size_t>{2});
    // None of the texts contains 1000; row 1 is found through its Amount, as 2000 >= 1000.
    EXPECT_EQ(found("1000"), std::vector<size_t>{1});
}

}  // namespace
}  // namespace DataSources
