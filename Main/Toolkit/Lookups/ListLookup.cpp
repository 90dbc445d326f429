#include "Main/Toolkit/Lookups/ListLookup.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <map>

#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/DataSources/LookupQuery.h"

namespace Toolkit {

const ListLookupVariant BankLookup = {
    {"frmBankLookup", "Bank Lookup", "fraHeader2", "Flex", "cmdOK", "Record Count :"},
    {{"opnSaved", "Saved", 1, false, true}, {"opnProcessed", "Processed", 2, true, true}},
    5,
    "No. of ",
    "",
    {1, 0, 2, 3, 4},
    {1, 0, 2, 3, 4},
    false,
    false,
    true,
    true,
};

const ListLookupVariant AccountLookup = {
    {"frmAccountLookup", "Account Lookup", "fraHeader2", "Flex", "cmdOk", "RecordCount :"},
    {{"opnSaved", "Saved", 1, false, true},
     {"opnProcessed", "Processed", 2, true, true},
     {"opnCanceled", "Canceled", 3, true, false},
     {"opnAll", "All", 4, true, true}},
    4,
    "No of ",
    " :",
    {1, 2, 3, 4, 0},
    {1, 0, 2, 3, 4},
    true,
    true,
    false,
    false,
};

namespace {

const std::string& lookupColumn(const AMBSystem::GlobalVariables& g, int number) {
    static const std::string none;
    const std::string* columns[] = {&g.LookupColumn1, &g.LookupColumn2, &g.LookupColumn3, &g.LookupColumn4};
    return number >= 1 && number <= 4 ? *columns[number - 1] : none;
}

}  // namespace

ListLookupDialog::ListLookupDialog(const ListLookupVariant& variant, QWidget* parent)
    : LookupDialog(variant.controls, parent), variant_(variant) {
    resultCount_ = variant.results;
    statusFrame_ = AddStatusFrame("fraHeader1", "");
    statusFrame_->hide();
    for (size_t i = 0; i < variant.options.size(); ++i) {
        const ListStatusOption& o = variant.options[i];
        auto* button = new QRadioButton(QString::fromUtf8(o.caption), statusFrame_);
        button->setObjectName(QString::fromUtf8(o.name));
        button->setVisible(o.shown);
        statusFrame_->layout()->addWidget(button);
        options_.push_back(button);
        connect(button, &QRadioButton::clicked, this, [this, i] { StatusClicked(i); });
    }
    options_.front()->setChecked(true);
    // Enter anywhere but in the keyword box and the grid chooses.
    if (auto* ok = findChild<QPushButton*>(QString::fromUtf8(variant.controls.okButton))) ok->setDefault(true);
}

const std::string& ListLookupDialog::query() const {
    const auto& g = Globals();
    const std::string* queries[] = {&g.LookupSql1, &g.LookupSql2, &g.LookupSql3, &g.LookupSql4};
    return *queries[variant_.options[selected_].query - 1];
}

std::string ListLookupDialog::ordered(const std::string& sql, const std::string& order, bool descending) const {
    if (order.empty()) return sql;
    return sql + " Order By " + order + (descending ? " DESC" : "");
}

bool ListLookupDialog::LoadList(const std::string& sql, Db::Params params, Rows rows) {
    auto source = std::make_unique<FlexADO>();
    source->ADOConnectionString(Globals().ConnectionString);
    source->LookupSql(sql);
    source->LookupParams(std::move(params));
    if (!source->LoadRecords()) {
        failure_ = source->ErrDesc();
        return false;
    }
    if (rows == Rows::OnlyWhenAny && source->GetRecordCount() == 0) return false;
    grid()->setDataSource(source.get());
    source_ = std::move(source);
    grid()->grid().setFixedRows(1);
    return true;
}

void ListLookupDialog::ShowCount() {
    recordCount()->setText(QString::fromStdString(variant_.countPrefix + displayName() + variant_.countSeparator +
                                                  std::to_string(dataRows())));
}

void ListLookupDialog::SelectFirstRow() {
    if (dataRows() == 0) return;
    chosenRow_ = 1;
    grid()->grid().setCurrentCell(1, 0);
}

void ListLookupDialog::Load() {
    auto& g = Globals();
    std::string* results[] = {&g.Result1, &g.Result2, &g.Result3, &g.Result4, &g.Result5};
    for (int r = 0; r < variant_.results; ++r) results[r]->clear();
    g.LookupSelected(false);

    if (LoadList(ordered(query(), g.LookupOrder))) ShowCount();
    chosenRow_ = 1;
    grid()->setExtendLastCol(true);

    layout_ = g.LookupCriteria;
    const bool knownLayout = layout_ >= 0 && layout_ <= 2;
    statusFrame_->setVisible(!knownLayout && variant_.statusFrameForOtherCodes);
    statusFrame_->setEnabled(!knownLayout || layout_ == 1);
    Align();

    // It opens on the second list. Where the options are hidden (layouts 0 to 2) "Saved" stays
    // selected, so Refresh, the search and the sorting reach the saved documents; where they are
    // shown the option shown selected is the one listed. An empty second list keeps the first, so a
    // lookup of documents only saved yet does not open on "0" with its documents one Refresh away.
    if (variant_.opensWithSecondList && !g.LookupSql2.empty()) {
        const size_t previous = selected_;
        selected_ = 1;
        const bool loaded = LoadList(ordered(query(), g.LookupOrder), {}, Rows::OnlyWhenAny);
        if (loaded) {
            ShowCount();
            Align();
        }
        if (loaded && !knownLayout) options_[1]->setChecked(true);
        else selected_ = previous;
    }
}

void ListLookupDialog::StatusClicked(size_t option) {
    selected_ = option;
    if (!LoadList(ordered(query(), Globals().LookupOrder))) {
        if (variant_.statusFailureShown) ShowInformation(failure_);
        return;
    }
    SelectFirstRow();
    ShowCount();
    Align();
}

void ListLookupDialog::Displaylookup() {
    const auto& g = Globals();
    DataSources::SqlCondition condition =
        DataSources::KeywordCondition({g.LookupColumn1, g.LookupColumn2, g.LookupColumn3}, g.LookupKeyword);
    std::string sql = query();
    if (!condition.Text.empty()) sql += " AND " + condition.Text;
    if (!LoadList(ordered(sql, g.LookupOrder, variant_.options[selected_].descending), std::move(condition.Params))) {
        ShowInformation(failure_);
        return;
    }
    ShowCount();
    SelectFirstRow();
    Align();
}

void ListLookupDialog::Refresh() {
    if (LoadList(ordered(query(), Globals().LookupOrder))) {
        ShowCount();
        Align();
    }
    searchBox()->clear();
}

void ListLookupDialog::HeaderPressed(int column) {
    if (column < 0 || column > 4) return;
    const auto& table = layout_ == 0 ? variant_.sortColumnsLayout0 : variant_.sortColumnsOther;
    auto& g = Globals();
    const std::string sortColumn = lookupColumn(g, table[static_cast<size_t>(column)]);
    if (sortColumn.empty()) return;
    if (!Keyword().empty()) {
        g.LookupOrder = sortColumn;
        g.LookupKeyword = Keyword();
        Displaylookup();
    } else if (LoadList(ordered(query(), sortColumn))) {
        ShowCount();
    }
}

void ListLookupDialog::Align() {
    GridModel::Grid& g = grid()->grid();
    const int columns = g.columns();
    for (int c = 0; c < columns; ++c) {
        g.setColumnHidden(c, c == 1 && (layout_ == 1 || layout_ == 2));
        g.setColumnAlignment(c, GridModel::Alignment::LeftCentre);
        g.setColumnWidth(c, grid()->widthTwips() / (columns + 1));
    }
}

void ListLookupDialog::ClearOnClose() {
    auto& g = Globals();
    g.LookupSql1 = g.LookupSql2 = g.LookupSql3 = g.LookupSql4 = g.LookupKeyword = g.LookupOrder = "";
    if (variant_.clearsLookupName) lookupName_.clear();
    grid()->setDataSource(nullptr);
    source_.reset();
}

}  // namespace Toolkit
