/*
 * Looks for ledger documents whose two sides differ, corrects the differences that are mere
 * rounding and reports the rest. Run sorts the view's documents by the size of their difference
 * and passes the small ones to correct, which judges them again inside a transaction of their own.
 * Both fill one outcome, and it is logged and shown only after the run is over, when report turns
 * it into log lines and a single message.
 */
#include "Main/Shell/LedgerDifferenceRepair.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "Components/AMBAccounts/DocumentBalance.h"
#include "Main/Toolkit/ErrorLog.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"

using Toolkit::ErrorLog;
using Toolkit::FailureText;
using Toolkit::Program;
using Toolkit::ProgramState;
using Toolkit::ReportError;

namespace Shell {
namespace {

constexpr const char* ModuleName = "AMB.MDIAccounts";
constexpr const char* MethodName = "BalanceLedgerDifferences";

// Sums of doubles that should agree can differ in their last bits; that is no difference at all.
bool negligible(const LedgerDifference& document) {
    return AMBAccounts::DocumentSums{document.Debit, document.Credit}.balanced();
}

}  // namespace

// With two amount digits the unit is 0.01; with none, or a negative count, it is 1.
LedgerDifferenceRepair::LedgerDifferenceRepair(Db::Connection& db, int32_t amountDigits)
    : db_(db), unit_(std::pow(10.0, -std::max(0, amountDigits))) {}

// A whole unit may come out of binary sums as 0.00999...: that is still a whole unit.
bool LedgerDifferenceRepair::isRounding(const LedgerDifference& document) const {
    // With a unit of 0.01 the limit is 0.00999999: a difference of 0.004 is rounding, while a 0.01
    // that comes out as 0.009999999999 lies above the limit and is left for a person.
    return std::fabs(document.Difference()) < unit_ * (1 - 1e-6);
}

LedgerRepairOutcome LedgerDifferenceRepair::Run() {
    LedgerRepairOutcome outcome;
    Db::Recordset view = db_.query("SELECT Document_No, SumOfGL_Debit_Amount, SumOfGL_Credit_Amount FROM qryGLDifference");
    for (; !view.eof(); view.moveNext()) {
        // Correction works by document number, so a row without one is passed over.
        if (view["Document_No"].isNull()) continue;
        const LedgerDifference document{view["Document_No"].toString(), view["SumOfGL_Debit_Amount"].toDouble(),
                                        view["SumOfGL_Credit_Amount"].toDouble()};
        if (negligible(document)) continue;
        if (!isRounding(document)) {
            outcome.LeftUnchanged.push_back(document);
            continue;
        }
        // The handler sits inside the loop, so a document that fails is listed and the ones after
        // it are still tried.
        try {
            correct(document.DocumentNo, outcome);
        } catch (const std::exception& error) {
            outcome.Failed.emplace_back(document, FailureText(error));
        }
    }
    return outcome;
}

void LedgerDifferenceRepair::correct(const std::string& documentNo, LedgerRepairOutcome& outcome) {
    // The transaction is opened before the lines are read, so that the second judgement and the
    // correction rest on the same lines. A return before the commit leaves it to roll back.
    Db::Transaction transaction(db_);
    AMBAccounts::DocumentBalance lines(db_, documentNo);
    // Judged again on the locked lines: they may have changed since the view was read.
    const LedgerDifference document{documentNo, lines.sums().debit, lines.sums().credit};
    if (negligible(document)) return;
    if (!isRounding(document)) {
        outcome.LeftUnchanged.push_back(document);
        return;
    }
    std::string reason;
    if (!lines.correct(reason)) {
        outcome.Failed.emplace_back(document, reason);
        return;
    }
    transaction.commit();
    if (!lines.sums().balanced()) return;  // no line on the short side to take it
    outcome.Corrected.push_back(document);
}

namespace {

std::string describe(const LedgerDifference& document, int32_t digits) {
    return "Document " + document.DocumentNo + ": debits " + Text::FormatDecimal(document.Debit, digits) +
           ", credits " + Text::FormatDecimal(document.Credit, digits);
}

// Every correction goes to the error log; every document a person must look at goes there too,
// and to the administrator in one message.
void report(const LedgerRepairOutcome& outcome) {
    ProgramState& program = Program();
    const int32_t digits = program.Globals.AmountDigits;
    const ErrorLog log = ErrorLog::InFolder(program.DataFolder);
    const Text::DateTime now = Text::DateTime::now();
    auto logLine = [&](const std::string& text) {
        log.append({program.Globals.CompanyName, program.Globals.BranchName(), ModuleName, MethodName, text, {}}, now);
    };
    // The difference is written in full here, because 0.004 shown with two digits would look like
    // no difference at all.
    for (const LedgerDifference& document : outcome.Corrected)
        logLine("Document " + document.DocumentNo + ": the rounding difference of " + Text::CStr(document.Difference()) +
                " was corrected.");
    std::vector<std::string> listed;
    for (const LedgerDifference& document : outcome.LeftUnchanged)
        listed.push_back(describe(document, digits) + "; the difference is more than rounding and was left unchanged.");
    for (const auto& [document, reason] : outcome.Failed)
        listed.push_back(describe(document, digits) + "; the rounding difference could not be corrected: " + reason);
    if (listed.empty()) return;
    // The whole list goes to the log before the message is shown, since the message holds at most
    // 20 entries: of 23 documents it shows 20 and adds "... and 3 more."
    for (const std::string& text : listed) logLine(text);

    constexpr size_t shown = 20;
    std::ostringstream text;
    text << "The debits and credits of these ledger documents differ:\n";
    for (size_t i = 0; i < std::min(shown, listed.size()); ++i) text << "\n" << listed[i];
    if (listed.size() > shown) text << "\n... and " << listed.size() - shown << " more.";
    text << "\n\nThey are listed in " << log.file().string() << ".";
    Prompt::message(text.str(), program.ProductTitle, Prompt::Buttons::OK, Prompt::Icon::Warning);
}

}  // namespace

void BalanceLedgerDifferences() {
    LedgerRepairOutcome outcome;
    try {
        // The connection lives only in this block, so it is released before report waits for the
        // user to answer the message.
        auto connection = Db::Connection::open(Program().Globals.ConnectionString);
        outcome = LedgerDifferenceRepair(*connection, Program().Globals.AmountDigits).Run();
    } catch (const std::exception& error) {
        ReportError(ModuleName, MethodName, FailureText(error));
        return;
    }
    report(outcome);
}

}  // namespace Shell
