// Every kind of document is saved and processed through the one door, so each kind meets the same
// guards with its own texts: processed by another copy meanwhile, no longer stored, changed by
// another copy since it was shown, dated in a closed year, a typed number already taken. Each is
// refused with its text before the document's own work runs, and nothing is stored. A save that
// stores a date in a closed year is refused too. A new kind
// gets all of this by joining the table.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Components/AMBAccountsExt/Payment.h"
#include "Components/AMBAccountsExt/Receipt.h"
#include "Components/AMBAccountsExt/Voucher.h"
#include "Components/AMBBank/BankOpening.h"
#include "Components/AMBBank/BankReconciliation.h"
#include "Components/AMBBank/BankTransaction.h"
#include "Components/AMBInventory/InventoryAdjustment.h"
#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSales/DirectDelivery.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSales/SalesOrder.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Components/AMBSystem/ShownRow.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Database/Testing/TableSnapshot.h"
#include "Database/Testing/TestDatabase.h"

namespace {

using AMBSystem::DocumentKind;
using AMBSystem::DocumentProcess;

const DocumentKind* const kKinds[] = {
    &AMBSales::SalesOrderKind,      &AMBSales::DeliveryKind,          &AMBSales::DirectDeliveryKind,
    &AMBSales::CashMemoKind,        &AMBSales::SalesInvoiceKind,      &AMBSales::SalesReturnKind,
    &AMBPurchase::LPOKind,          &AMBPurchase::GRNKind,            &AMBPurchase::PurchaseInvoiceKind,
    &AMBPurchase::CashPurchaseKind, &AMBPurchase::PurchaseReturnKind, &AMBInventory::AdjustmentKind,
    &AMBAccountsExt::VoucherKind,   &AMBBank::BankTransactionKind,    &AMBAccountsExt::ReceiptKind,
    &AMBAccountsExt::PaymentKind,   &AMBBank::BankReconciliationKind, &AMBBank::BankOpeningKind,
};

using AMBSystem::KindNumbering;

const Text::DateTime kOpenDay = Text::DateTime::fromDate(2025, 6, 2);
const Text::DateTime kClosedDay = Text::DateTime::fromDate(2025, 2, 27);
const Text::DateTime kStamp = Text::DateTime::fromDate(2025, 6, 2);

class DocumentDoorTest : public Testing::DatabaseTest {
protected:
    void SetUpCase() override {
        db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Next_No)"
                     " VALUES ('DC', 'HO', 'DDT', 20)");
        db().execute("INSERT INTO Document_Temp_Counter (Company_Prefix, Branch_Prefix, Document_Prefix, Temp_Next_No)"
                     " VALUES ('DC', 'HO', 'DDT', 5)");
        addYear(2024, true);
        addYear(2025, false);
    }

    void addYear(int startYear, bool closed) {
        db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Year, Fin_Yr_End_Year,"
                     " Fin_Yr_Start_Date, Fin_Yr_End_Date, Fin_Yr_End_Flag) VALUES ('DC', 'HO', ?, ?, ?, ?, ?)",
                     {startYear, startYear + 1, Text::DateTime::fromDate(startYear, 4, 1),
                      Text::DateTime::fromDate(startYear + 1, 3, 31), closed ? 1 : 0});
    }

    // A saved document of the kind, as its save stores it: the master row and one line.
    std::string store(const DocumentKind& kind, int identity, const Text::DateTime& date, bool processed = false) {
        return storeAs(kind, "DCHODDTTMP" + std::to_string(identity), identity, date, processed);
    }

    std::string storeAs(const DocumentKind& kind, const std::string& number, int identity, const Text::DateTime& date,
                        bool processed = false) {
        const AMBSystem::DocumentTables& t = kind.tables;
        AMBSystem::RowWriter row;
        row.set("Company_Prefix", "DC").set("Branch_Prefix", "HO");
        if (kind.dateColumn != nullptr) row.set(kind.dateColumn, date);
        row.set(t.processedColumn, processed).set("Last_Update", kStamp);
        AMBSystem::SaveDocumentMaster(db(), t, std::move(row), number, identity, AMBSystem::MasterSave::New);
        if (t.detail != nullptr) {
            AMBSystem::RowWriter line;
            line.set(t.lineNumberColumn(), number).set("Last_Update", kStamp);
            if (t.detailNumberColumn == nullptr) line.set("SL_No", int64_t{1});  // lines keyed by their own column have none
            line.insert(db(), t.detail);
        }
        return number;
    }

    std::string stored(const DocumentKind& kind) {
        return Testing::TableSnapshot(db(), {kind.tables.master, "Document_Prefix"}) +
               (kind.tables.detail ? Testing::TableSnapshot(db(), {kind.tables.detail}) : std::string());
    }

    // The document's own steps the door ran, in order: "figures <number>", then "rows" or "work".
    std::vector<std::string> ran_;
    bool withFigures_ = true;  // false: the kind's steps bring no figures step

    AMBSystem::FiguresStep figuresStep() {
        if (!withFigures_) return {};
        return [this](const std::string& number) {
            ran_.push_back("figures " + number);
            return true;
        };
    }

    // Processing as a form asks for it, in a transaction the refusal rolls back; the refusal's text,
    // or "" when it went through. `worked` tells whether any of the document's own steps ran.
    std::string process(const DocumentKind& kind, DocumentProcess& p, bool& worked) {
        Db::Transaction transaction(db());
        std::string refusal;
        ran_.clear();
        const bool done = AMBSystem::ProcessDocument(db(), kind, p, refusal,
                                                     {.figures = figuresStep(), .work = [&] {
                                                          ran_.push_back("work");
                                                          return true;
                                                      }});
        worked = !ran_.empty();
        if (done) transaction.commit();
        return done ? std::string() : refusal;
    }

    std::string update(const DocumentKind& kind, const std::string& number, const AMBSystem::ShownDocument* shown,
                       bool& rewritten, const std::function<void()>& rewrite = {}) {
        Db::Transaction transaction(db());
        std::string refusal;
        ran_.clear();
        const bool done = AMBSystem::SaveDocumentUpdate(db(), kind, number, shown, refusal, figuresStep(), [&] {
            if (rewrite) rewrite();
            ran_.push_back("rows");
            return true;
        });
        rewritten = !ran_.empty();
        if (done) transaction.commit();
        return done ? std::string() : refusal;
    }

    // A new document saved as a form saves it, dated `day`, under the number the door gives (a
    // kind numbered at its save: the one typed, when typed); the refusal's text, or "".
    std::string saveNew(const DocumentKind& kind, const Text::DateTime& day, AMBSystem::TypedIdentity typed = {},
                        const AMBSystem::ShownDocument* shown = nullptr) {
        Db::Transaction transaction(db());
        db().execute("UPDATE Document_Temp_Counter SET Temp_Next_No = 50 WHERE Document_Prefix = 'DDT'");
        std::string refusal;
        ran_.clear();
        const bool done = AMBSystem::SaveNewDocument(
            db(), kind, {"DC", "HO", "DDT"}, shown, refusal, figuresStep(),
            [&](const std::string& number, int32_t identity) {
                storeAs(kind, number, identity, day);
                ran_.push_back("rows");
                return true;
            },
            typed);
        if (done) transaction.commit();
        return done ? std::string() : refusal;
    }

    static DocumentProcess processOf(const std::string& number) {
        return {.number = number, .lastUpdate = kStamp, .documentDate = kOpenDay};
    }
};

TEST_P(DocumentDoorTest, EveryKindRefusesWhatItMustNotStoreWithItsText) {
    for (const DocumentKind* kind : kKinds) {
        SCOPED_TRACE(kind->tables.master);
        const AMBSystem::DocumentTables& t = kind->tables;
        const std::string elsewhere = store(*kind, 1, kOpenDay);
        AMBSystem::RenumberDocument(db(), t, elsewhere, "DCHODDT9", 9, kStamp);  // another copy processed it
        const std::string processed = store(*kind, 2, kOpenDay, true);
        const std::string closed = store(*kind, 3, kClosedDay);
        const std::string changed = store(*kind, 4, kOpenDay);
        AMBSystem::ShownDocument shown(t);
        shown.remember(db(), changed);
        db().execute(std::string("UPDATE ") + t.master + " SET Last_Update = ? WHERE " + t.numberColumn + " = ?",
                     {Text::DateTime::fromDate(2025, 6, 3), changed});
        const std::string typed = store(*kind, 5, kOpenDay);
        store(*kind, 15, kOpenDay, true);
        AMBSystem::RenumberDocument(db(), t, "DCHODDTTMP15", "DCHODDT15", 15, kStamp);

        const std::string processedText = kind->processedRefusal(processed);
        struct Case {
            const char* what;
            std::string number;
            std::string refusal;
            const AMBSystem::ShownDocument* shown = nullptr;
            double typedIdentity = 0;
        };
        const Case cases[] = {
            {"processed by another copy", elsewhere, kind->missingText},
            {"no longer stored", "DCHODDTTMP77", kind->missingText},
            {"processed", processed, processedText},
            {"changed since shown", changed, AMBSystem::kRowChangedByAnotherUser, &shown},
            {"in a closed year", closed, "The financial year of 27/02/2025 is closed."},
            {"typed number taken", typed, kind->numberTexts.taken + " 15 already exists", nullptr, 15},
        };
        const std::string before = stored(*kind);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            if (c.typedIdentity != 0 && kind->numbering != KindNumbering::AtProcessing) continue;  // numbered otherwise
            DocumentProcess p = processOf(c.number);
            p.documentDate = c.number == closed ? kClosedDay : kOpenDay;  // a kind whose master keeps no date
            p.shown = c.shown;
            p.manual = c.typedIdentity != 0;
            p.manualIdentity = c.typedIdentity;
            bool worked = true;
            EXPECT_EQ(process(*kind, p, worked), c.refusal);
            EXPECT_FALSE(worked);
            EXPECT_EQ(stored(*kind), before);
        }
        // The window that saved it finds what became of the number.
        if (t.temporaryColumn != nullptr) {
            EXPECT_EQ(AMBSystem::ProcessedNumberOf(db(), t, elsewhere), "DCHODDT9");
        }

        struct UpdateCase {
            const char* what;
            std::string number;
            std::string refusal;
            const AMBSystem::ShownDocument* shown = nullptr;
        };
        const UpdateCase updates[] = {
            {"processed by another copy", elsewhere,
             kind->updateGoneText.empty() ? AMBSystem::DocumentGoneText(elsewhere) : kind->updateGoneText},
            {"processed", processed, kind->updateProcessedText.empty() ? processedText : kind->updateProcessedText},
            {"changed since shown", changed, AMBSystem::kRowChangedByAnotherUser, &shown},
        };
        for (const UpdateCase& c : updates) {
            SCOPED_TRACE(c.what);
            bool rewritten = true;
            EXPECT_EQ(update(*kind, c.number, c.shown, rewritten), c.refusal);
            EXPECT_FALSE(rewritten);
            EXPECT_EQ(stored(*kind), before);
        }

        // A kind numbered at its save refuses a typed number another user stored meanwhile.
        if (kind->numbering == KindNumbering::AtSave) {
            EXPECT_EQ(saveNew(*kind, kOpenDay, {.manual = true, .identity = 15}),
                      kind->numberTexts.taken + " 15 already exists");
            EXPECT_EQ(stored(*kind), before);
        }

        // A save is judged by the date it stores, new or rewritten.
        if (kind->dateColumn == nullptr) continue;
        const std::string closedYear = "The financial year of 27/02/2025 is closed.";
        EXPECT_EQ(saveNew(*kind, kClosedDay), closedYear);
        EXPECT_EQ(stored(*kind), before);
        bool rewritten = false;
        EXPECT_EQ(update(*kind, typed, nullptr, rewritten,
                         [&] {
                             db().execute(std::string("UPDATE ") + t.master + " SET " + kind->dateColumn +
                                              " = ? WHERE " + t.numberColumn + " = ?",
                                          {kClosedDay, typed});
                         }),
                  closedYear);
        EXPECT_EQ(stored(*kind), before);
    }
}

// Another machine moved the home currency after this copy read the set-up: no kind stores or
// processes anything under the old one until the copy reads it again.
TEST_P(DocumentDoorTest, EveryKindStoresNothingUnderASetUpChangedSinceTheCopyReadIt) {
    const auto changeCurrency = [this](const char* code) {
        auto otherMachine = Db::Connection::open(connectionString());
        otherMachine->execute("UPDATE Branch_Master SET default_Currency_Code = ? WHERE Company_Prefix = 'DC' AND "
                              "Branch_Prefix = 'HO'",
                              {std::string(code)});
    };
    for (const DocumentKind* kind : kKinds) {
        SCOPED_TRACE(kind->tables.master);
        changeCurrency("USD");
        const std::string saved = store(*kind, 1, kOpenDay);
        AMBSystem::ShownDocument shown(kind->tables);
        shown.remember(db(), saved);
        shown.workUnder(AMBSystem::BooksSetup::Read(db(), "DC", "HO"));
        changeCurrency("GBP");

        const std::string before = stored(*kind);
        bool worked = true;
        EXPECT_EQ(update(*kind, saved, &shown, worked), AMBSystem::kSetupChanged);
        EXPECT_FALSE(worked);
        DocumentProcess p = processOf(saved);
        p.shown = &shown;
        EXPECT_EQ(process(*kind, p, worked), AMBSystem::kSetupChanged);
        EXPECT_FALSE(worked);
        EXPECT_EQ(saveNew(*kind, kOpenDay, {}, &shown), AMBSystem::kSetupChanged);
        {
            // A caller without a window (a walk, an import) is held to the set-up it works under alike.
            const AMBSystem::WorkingUnder under(*shown.setupShownUnder());
            EXPECT_EQ(update(*kind, saved, nullptr, worked), AMBSystem::kSetupChanged);
            p = processOf(saved);
            EXPECT_EQ(process(*kind, p, worked), AMBSystem::kSetupChanged);
            EXPECT_EQ(saveNew(*kind, kOpenDay, {}, nullptr), AMBSystem::kSetupChanged);
            EXPECT_FALSE(worked);
        }
        EXPECT_EQ(stored(*kind), before);

        shown.workUnder(AMBSystem::BooksSetup::Read(db(), "DC", "HO"));
        EXPECT_EQ(update(*kind, saved, &shown, worked), "");
        p = processOf(saved);
        p.shown = &shown;
        EXPECT_EQ(process(*kind, p, worked), "");
        EXPECT_TRUE(worked);
        db().execute(std::string("DELETE FROM ") + kind->tables.master);
        if (kind->tables.detail != nullptr) db().execute(std::string("DELETE FROM ") + kind->tables.detail);
        db().execute("UPDATE Document_Prefix SET Document_Next_No = 20 WHERE Document_Prefix = 'DDT'");
        db().execute("UPDATE Document_Temp_Counter SET Temp_Next_No = 5 WHERE Document_Prefix = 'DDT'");
    }
}

TEST_P(DocumentDoorTest, EveryKindProcessesUnderItsFinalNumberKeepingTheSavedOne) {
    for (const DocumentKind* kind : kKinds) {
        SCOPED_TRACE(kind->tables.master);
        const AMBSystem::DocumentTables& t = kind->tables;
        const std::string saved = store(*kind, 1, kOpenDay);
        AMBSystem::ShownDocument shown(t);
        shown.remember(db(), saved);
        DocumentProcess p = processOf(saved);
        p.shown = &shown;
        bool worked = false;
        ASSERT_EQ(process(*kind, p, worked), "");
        EXPECT_TRUE(worked);
        // A kind numbered at its save keeps that number and draws none; one numbering its postings
        // keeps its key and gives them the drawn number.
        const bool renumbered = kind->numbering == KindNumbering::AtProcessing;
        const bool draws = kind->numbering != KindNumbering::AtSave;
        const std::string processed = renumbered ? "DCHODDT20" : saved;
        EXPECT_EQ(p.number, processed);
        EXPECT_EQ(p.identity, draws ? 20 : 1);
        EXPECT_EQ(p.postingNumber, kind->numbering == KindNumbering::Postings ? "DCHODDT20" : "");
        EXPECT_TRUE(AMBSystem::DocumentProcessed(db(), t, processed));
        if (t.temporaryColumn != nullptr) {
            EXPECT_EQ(AMBSystem::ProcessedNumberOf(db(), t, saved), "DCHODDT20");
        }
        EXPECT_EQ(db().scalar("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'DDT'").toInt(),
                  draws ? 21 : 20);
        db().execute("UPDATE Document_Prefix SET Document_Next_No = 20 WHERE Document_Prefix = 'DDT'");

        // The sync path posts a document numbered off line under its stored number, once.
        if (kind->posted == nullptr) continue;
        DocumentProcess sync = processOf("DCHODDT20");
        sync.steps = AMBSystem::ProcessingSteps::For(false, true);
        EXPECT_EQ(process(*kind, sync, worked), "");
        EXPECT_EQ(sync.identity, 20);
    }
}

// A kind whose master keeps money worked out from its lines is stored only through its figures step:
// the door runs it once, under the number it stores, after every guard and before the rows or the
// work; a save or processing that brings none is refused and stores nothing. So no caller's totals
// reach such a master without the kind's own working.
TEST_P(DocumentDoorTest, EveryFiguredKindIsStoredAndProcessedThroughItsFiguresStep) {
    for (const DocumentKind* kind : kKinds) {
        if (!kind->figured) continue;
        SCOPED_TRACE(kind->tables.master);
        const std::string saved = store(*kind, 1, kOpenDay);
        const std::string before = stored(*kind);
        const std::string refusal =
            std::string(kind->tables.master) + " keeps worked-out figures: it is stored through its figures step";
        withFigures_ = false;
        bool worked = true;
        EXPECT_EQ(saveNew(*kind, kOpenDay), refusal);
        EXPECT_EQ(update(*kind, saved, nullptr, worked), refusal);
        EXPECT_FALSE(worked);
        DocumentProcess p = processOf(saved);
        EXPECT_EQ(process(*kind, p, worked), refusal);
        EXPECT_FALSE(worked);
        EXPECT_EQ(stored(*kind), before);

        withFigures_ = true;
        EXPECT_EQ(update(*kind, saved, nullptr, worked), "");
        EXPECT_EQ(ran_, (std::vector<std::string>{"figures " + saved, "rows"}));
        EXPECT_EQ(saveNew(*kind, kOpenDay), "");
        EXPECT_EQ(ran_, (std::vector<std::string>{"figures DCHODDTTMP50", "rows"}));
        p = processOf(saved);
        EXPECT_EQ(process(*kind, p, worked), "");
        EXPECT_EQ(ran_, (std::vector<std::string>{"figures DCHODDT20", "work"}));
        db().execute("UPDATE Document_Prefix SET Document_Next_No = 20 WHERE Document_Prefix = 'DDT'");
    }
}

TEST_P(DocumentDoorTest, ANewDocumentTakesTheNextTemporaryNumberAndARefusalLeavesTheCounter) {
    const AMBSystem::DocumentSeries series{"DC", "HO", "DDT"};
    std::string refusal;
    std::string number;
    const DocumentKind& kind = AMBInventory::AdjustmentKind;
    const auto drawn = [&](const std::string& temporary, int32_t identity) {
        number = temporary + "/" + std::to_string(identity);
        return true;
    };
    ASSERT_TRUE(AMBSystem::SaveNewDocument(db(), kind, series, nullptr, refusal, drawn)) << refusal;
    EXPECT_EQ(number, "DCHODDTTMP5/5");
    EXPECT_FALSE(AMBSystem::SaveNewDocument(db(), kind, series, nullptr, refusal, [&](const std::string&, int32_t) {
        refusal = "Invalid Item Details";
        return false;
    }));
    EXPECT_EQ(refusal, "Invalid Item Details");
    EXPECT_EQ(db().scalar("SELECT Temp_Next_No FROM Document_Temp_Counter WHERE Document_Prefix = 'DDT'").toInt(), 6);
}

TEST_P(DocumentDoorTest, AKindNumberedAtItsSaveTakesTheFinalNumberOrTheTypedOne) {
    const DocumentKind& kind = AMBBank::BankReconciliationKind;
    const AMBSystem::DocumentSeries series{"DC", "HO", "DDT"};
    struct Case {
        AMBSystem::TypedIdentity typed;
        const char* number;
        int counterAfter;
    };
    for (const Case& c : {Case{{}, "DCHODDT20", 21}, Case{{.manual = true, .identity = 30}, "DCHODDT30", 31},
                          Case{{.manual = true, .identity = 7}, "DCHODDT7", 31}}) {
        std::string refusal;
        std::string number;
        ASSERT_TRUE(AMBSystem::SaveNewDocument(db(), kind, series, nullptr, refusal,
                                               [&](const std::string& given, int32_t identity) {
                                                   number = storeAs(kind, given, identity, kOpenDay);
                                                   return true;
                                               },
                                               c.typed))
            << refusal;
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(db().scalar("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'DDT'").toInt(),
                  c.counterAfter);
        EXPECT_EQ(db().scalar("SELECT Temp_Next_No FROM Document_Temp_Counter WHERE Document_Prefix = 'DDT'").toInt(), 5);
    }
}

AMB_DATABASE_TEST_SUITE(DocumentDoorTest);

// Whatever must know every kind (the year end's check of documents saved and not processed) reads
// the one list of kinds: it holds each kind the door stores, where the door stores it.
TEST(DocumentKindsTest, TheListOfKindsHoldsEveryKindTheDoorStores) {
    EXPECT_EQ(std::size(AMBSystem::SavedKinds), std::size(kKinds));
    const auto text = [](const char* column) { return std::string(column ? column : ""); };
    for (const DocumentKind* kind : kKinds) {
        SCOPED_TRACE(kind->tables.master);
        const auto* const* listed =
            std::find_if(std::begin(AMBSystem::SavedKinds), std::end(AMBSystem::SavedKinds),
                         [&](const AMBSystem::SavedKind* saved) { return text(saved->tables.master) == kind->tables.master; });
        ASSERT_NE(listed, std::end(AMBSystem::SavedKinds));
        EXPECT_EQ(text((*listed)->dateColumn), text(kind->dateColumn));
        EXPECT_EQ(text((*listed)->tables.processedColumn), kind->tables.processedColumn);
        EXPECT_EQ(text((*listed)->tables.numberColumn), kind->tables.numberColumn);
    }
}

}  // namespace
