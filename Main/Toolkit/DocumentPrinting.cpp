#include "Main/Toolkit/DocumentPrinting.h"

#include <filesystem>
#include <stdexcept>

#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/ReportHost.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Reporting/ReportFiles.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {

namespace {

void setHeader(Reporting::ReportJob& job, bool trimmedPhone) {
    const auto& g = Program().Globals;
    job.setText(0, "CompanyName", g.CompanyName);
    job.setText(1, "BranchName", g.BranchName());
    job.setText(2, "Address", g.CompanyAddressLine());
    job.setText(3, "CompanyPhone", trimmedPhone ? Text::Trim(g.CompanyPhone()) + Text::Trim(g.CompanyFax())
                                                : g.CompanyPhone() + g.CompanyFax());
}

void setFormulas(Reporting::ReportJob& job, FormulaSet set, const std::string& number) {
    const auto& g = Program().Globals;
    job.setText(4, "No", number);
    if (set == FormulaSet::PAY) {
        job.setBoolean(5, "NoFlag", true);
        job.setText(15, "company", g.CompanyName);
        return;
    }
    if (set == FormulaSet::VOU7) {
        job.setBoolean(5, "NoFlag", true);
        job.setNumber(6, "CurrencyDigits", g.PricingDigits);
        return;
    }
    job.setNumber(5, "qtydigits", g.QtyDigits);
    job.setBoolean(6, "NoFlag", true);
    if (set == FormulaSet::DOC7) return;
    job.setNumber(7, "PriceDig", g.PricingDigits);
    job.setNumber(8, "AmtDig", g.AmountDigits);
}

// The address on the card of the document's customer or vendor: address, city, postal code and
// country, blank parts left out.
std::string PartyAddress(const DocumentPrint& print, const std::string& number) {
    const std::string side = print.party == Party::Customer ? "Customer" : "Vendor";
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    const Db::Recordset card = db->query("SELECT p." + side + "_Address, p." + side + "_City, p." + side + "_Postal, p." +
                                             side + "_Country FROM " + print.masterTable + " m JOIN " + side +
                                             "_Master p ON p." + side + "_Code = m." + side + "_Code WHERE m." +
                                             print.numberColumn + " = ?",
                                         {number});
    if (card.empty()) return {};
    return Text::JoinNonBlank({card.at(0, 0).toString(), card.at(0, 1).toString(), card.at(0, 2).toString(),
                               card.at(0, 3).toString()},
                              ", ");
}

// "Sales Order 1001": the number as the document shows it, after its company, branch and type.
std::string PdfName(const std::string& title, const std::string& number) {
    constexpr std::size_t identityStart = 7;
    const std::string identity = number.size() > identityStart ? number.substr(identityStart) : number;
    return Text::Trim(title) + " " + Text::Trim(identity);
}

}  // namespace

void PrintDocument(const DocumentPrint& print, const std::string& number, const std::string& templateName,
                   const std::string& mode, const std::function<bool(Reporting::ReportJob)>& run) {
    if (number.empty()) {
        ShowInformation(print.noNumberText);
        return;
    }
    if (!ExistDocument(print.masterTable, print.numberColumn, number)) {
        ShowInformation(print.notFoundText);
        return;
    }
    try {
        const auto& g = Program().Globals;
        AMBDocument::DocumentPrintSetup setup;
        setup.ConnectionString = g.ConnectionString;
        setup.DocumentName = print.printKey;
        setup.UserID = g.UserID;
        const bool setupRead = setup.DisplayPrinterSetup();
        if (!setupRead && !print.printsWithoutSetup) {
            ShowInformation(setup.ErrDesc());
            return;
        }
        Reporting::ReportJob job;
        job.connectionString = g.ReportConnectionString;
        // A document that reports through the error collection records a missing template there.
        job.reportFile = print.errorModule.empty()
                             ? GetReportFile(templateName)
                             : Reporting::GetReportFile(templateName, {g.CustomReportPath, g.ReportPath});
        if (!print.errorModule.empty() && !std::filesystem::is_regular_file(job.reportFile))
            throw std::runtime_error("The report template \"" + job.reportFile + "\" was not found.");
        if (DocumentPrintsHeader(setup)) setHeader(job, print.trimmedPhone);
        setFormulas(job, print.formulas, number);
        if (print.party != Party::None) job.setText(16, "PartyAddress", PartyAddress(print, number));
        if (mode != "Print") {
            job.windowTitle = print.windowTitle;
            job.pdfName = PdfName(print.windowTitle, number);
            job.destination = Reporting::Destination::Preview;
            job.maximised = print.maximisedPreview;
        } else {
            job.destination = Reporting::Destination::Printer;
            if (setupRead) job.printerName = setup.PrinterName;
            job.copies = setupRead && setup.NoOfCopies > 0 ? setup.NoOfCopies : 1;
        }
        run(std::move(job));
    } catch (const std::exception& error) {
        if (print.errorModule.empty())
            ShowInformation(FailureText(error));
        else
            ReportError(print.errorModule, "Printing", FailureText(error));
    }
}

}  // namespace Toolkit
