/*
 * Rolls currency rates forward over a range of days and compares the whole rate table with the
 * expected text. Each test seeds rows through the fixture's connection, lets GlobalVariables fill
 * the range through the connection string, and reads the table back as one sorted string. That
 * string also serves as a snapshot for the cases in which nothing may change.
 */
#include <gtest/gtest.h>

#include <string>

#include "Components/AMBSystem/GlobalVariables.h"
#include "Database/Testing/TestDatabase.h"

namespace {

using AMBSystem::GlobalVariables;
using Text::DateTime;

class CurrencyRatesTest : public Testing::DatabaseTest {
protected:
    const DateTime day0 = DateTime::fromDate(2026, 1, 31);
    const DateTime day1 = day0.addDays(1);
    const DateTime day3 = day0.addDays(3);

    // Last_Update gets the same day as the rate, which is what rates() expects of every row,
    // seeded or rolled.
    void rate(const char* currency, DateTime day, double exchangeRate) {
        db().execute("INSERT INTO Currency_Detail (Currency_Code, Rate_Date, Exchange_Rate, Last_Update) VALUES (?, ?, ?, ?)",
                     {currency, day, exchangeRate, day});
    }

    // A new object for each call, so nothing remembered from an earlier roll can affect the next
    // one.
    void roll(DateTime first, DateTime last, const std::string& keptCurrency = "AED") {
        GlobalVariables g;
        g.ConnectionString = connectionString();
        g.Create_Currency_Details(first, last, keptCurrency);
    }

    // Every row as "code yyyy-mm-dd rate", by code and day.
    std::string rates() {
        std::string all;
        Db::Recordset r = db().query("SELECT * FROM Currency_Detail ORDER BY Currency_Code, Rate_Date");
        for (; !r.eof(); r.moveNext()) {
            // Checked on every read of the table, so a rolled row has to be stamped with its own
            // day and not with the time of the run.
            EXPECT_EQ(r["Last_Update"].toDateTime(), r["Rate_Date"].toDateTime());
            all += r["Currency_Code"].toString() + " " + r["Rate_Date"].toDateTime().toIsoDate() + " " +
                   r["Exchange_Rate"].toString() + "\n";
        }
        return all;
    }

    // Older history, the day before the range, and a rate already set inside it.
    void seedHistory() {
        rate("USD", day0.addDays(-30), 3.60);
        rate("USD", day0, 3.67);
        rate("EUR", day0, 4.01);
        rate("EUR", day0.addDays(2), 4.05);
        rate("AED", day0.addDays(-1), 1);
    }
};

TEST_P(CurrencyRatesTest, RatesRollOverTheDaysThatLackThemAndTheHistoryStays) {
    seedHistory();
    roll(day1.addSeconds(9 * 3600), day3);  // the time of day does not make other days
    // EUR carries 4.01 from 31 January to 1 February, keeps the 4.05 already set for the 2nd and
    // carries that to the 3rd. USD carries 3.67 over all three days, and AED, passed as the kept
    // currency, gets no new row.
    const std::string expected =
        "AED 2026-01-30 1\n"
        "EUR 2026-01-31 4.01\nEUR 2026-02-01 4.01\nEUR 2026-02-02 4.05\nEUR 2026-02-03 4.05\n"
        "USD 2026-01-01 3.6\nUSD 2026-01-31 3.67\nUSD 2026-02-01 3.67\nUSD 2026-02-02 3.67\nUSD 2026-02-03 3.67\n";
    EXPECT_EQ(rates(), expected);

    roll(day1, day3);  // again: every day has its rates, nothing is added
    EXPECT_EQ(rates(), expected);
}

TEST_P(CurrencyRatesTest, AnEndBeforeTheStartWritesNothing) {
    seedHistory();
    const std::string before = rates();
    roll(day3, day1);
    EXPECT_EQ(rates(), before);
}

// One transaction: a failure on the last day takes back the days before it.
TEST_P(CurrencyRatesTest, AFailureHalfWayLeavesNoNewRate) {
    seedHistory();
    const std::string before = rates();
    // The trigger refuses 3 February, the last day of the range, so the two days before it have
    // been accepted when the failure comes. Each dialect needs its own form of trigger.
    if (dialect() == Db::Dialect::SQLite) {
        db().execute(
            "CREATE TRIGGER NoThirdDay BEFORE INSERT ON Currency_Detail WHEN NEW.Rate_Date = '2026-02-03 00:00:00' "
            "BEGIN SELECT RAISE(ABORT, 'no rates on the third day'); END");
    } else {
        db().execute(
            "CREATE FUNCTION no_third_day() RETURNS trigger AS $$ BEGIN "
            "IF NEW.Rate_Date = '2026-02-03' THEN RAISE EXCEPTION 'no rates on the third day'; END IF; "
            "RETURN NEW; END $$ LANGUAGE plpgsql");
        db().execute("CREATE TRIGGER NoThirdDay BEFORE INSERT ON Currency_Detail FOR EACH ROW EXECUTE FUNCTION no_third_day()");
    }
    // The failure reaches the caller as an exception; there is no return value to check.
    EXPECT_THROW(roll(day1, day3), Db::DatabaseError);
    EXPECT_EQ(rates(), before);
}

AMB_DATABASE_TEST_SUITE(CurrencyRatesTest);

}  // namespace
