#include "Main/Toolkit/Lookups/DocumentLookup.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>

#include <map>

#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Lookups/LookupHeaders.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/DataSources/LookupQuery.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {

namespace {

constexpr int kKeywordFilter = 6;

}  // namespace

const DocumentLookupVariant SalesLookup = {
    {"frmSalesLookup", "Sales Lookup", "fraHeader4", "vsFlex", "cmdOk", "RecordCount :"},
    {{"fraHeader1", "", {{"opnSaved", "Saved", 1}, {"opnCanceled", "Canceled", 3}, {"opnAll", "All", 4}}},
     {"fraCustomer", "", {{"opnActive", "Active", 1}, {"opnInactive", "Inactive", 2}}}},
    {{0, nullptr, 1, kNoColumn},
     {1, "fraHeader1", 1, 1},
     {2, nullptr, 2, 1},
     {3, nullptr, 1, 1},
     {4, nullptr, 1, 1},
     {5, nullptr, 1, kLastColumn},
     {6, nullptr, 1, 1},
     {7, "fraCustomer", 1, 1},
     {-1, "fraHeader1", 1, kNoColumn}},
    {{"Delivery Number Lookup", {1}}, {"Direct Sales Invoice Number lookup", {1}}},
    7,
    " : ",
    true,
    false,
};

const DocumentLookupVariant PurchaseLookup = {
    {"frmPurchaseLookup", "Lookup", "fraHeader3", "vsFlex", "cmdOk", "RecordCount :"},
    {{"fraHeader1", "View", {{"opnSaved", "Saved", 1}, {"opnProcessed", "Processed", 2}, {"opnAll", "All", 4}}},
     {"fraHeader2",
      "",
      {{"opnCostingAll", "All", 1},
       {"opnCostingSaved", "Costing Saved", 2},
       {"opnCostingProcessed", "Costing Processed", 3},
       {"opnOtherGRNs", "Other GRNs", 4}}}},
    {{0, nullptr, 1, kNoColumn},
     {1, nullptr, 2, 1},
     {2, nullptr, 1, 1},
     {3, "fraHeader2", 1, kNoColumn},
     {4, nullptr, 1, 1},
     {5, nullptr, 1, kNoColumn},
     {7, nullptr, 1, 1},
     {8, nullptr, 1, kNoColumn},
     {-1, "fraHeader1", 1, kNoColumn}},
    {{"GRN LookUp", {2}},
     {"Purchase Invoice for Purchase Return", {4}},
     {"GRN Order Lookup", {4}},
     {"Costing GRN Lookup", {3, 4}, true},
     {"Request for Quotation Lookup", {1}},
     {"Asset Master Lookup", {1}}},
    7,
    " :",
    true,
    false,
};

const DocumentLookupVariant InventoryLookup = {
    {"frmInventoryLookup", "Inventory Lookup", "fraHeader4", "vsFlex", "cmdOk", "RecordCount :"},
    {},
    {{0, nullptr, 1, kNoColumn},
     {1, nullptr, 1, 1},
     {2, nullptr, 1, 1},
     {3, nullptr, 1, 1},
     {4, nullptr, 1, kNoColumn},
     {-1, nullptr, 1, kNoColumn}},
    {},
    1,
    " :",
    false,
    true,
};

namespace {

const LookupLayout& layoutFor(const DocumentLookupVariant& variant, int code) {
    for (const LookupLayout& layout : variant.layouts)
        if (layout.code == code) return layout;
    return variant.layouts.back();
}

}  // namespace

DocumentLookupDialog::DocumentLookupDialog(const DocumentLookupVariant& variant, QWidget* parent)
    : LookupDialog(variant.controls, parent), variant_(variant) {
    for (const StatusFrame& frame : variant.frames) {
        QGroupBox* box = AddStatusFrame(frame.name, frame.caption);
        box->hide();
        for (const StatusOption& o : frame.options) {
            auto* button = new QRadioButton(QString::fromUtf8(o.caption), box);
            button->setObjectName(QString::fromUtf8(o.name));
            box->layout()->addWidget(button);
            options_.push_back({frame.name, o.filter, button});
            const int filter = o.filter;
            connect(button, &QRadioButton::clicked, this, [this, filter] { OptionClicked(filter); });
        }
    }
}

void DocumentLookupDialog::Report(const char* method, const std::string& description) {
    ReportError(std::string("AMB.") + (variant_.controls.formName + 3), method, description);
}

void DocumentLookupDialog::Load() {
    auto& g = Globals();
    g.Result1 = g.Result2 = g.Result3 = g.Result4 = g.Result5 = "";
    g.LookupSelected(false);

    std::vector<int> modeColumns;
    for (const LookupMode& mode : variant_.modes)
        if (lookupName_ == mode.name) {
            modeColumns = mode.hiddenColumns;
            costing_ = mode.costing;
        }

    std::string base = g.LookupSql1;
    if (!costing_) {
        const DataSources::PreparedLookup prepared =
            DataSources::PrepareLookupSql({g.LookupSql1, g.LookupSql2, g.LookupSql3, g.LookupSql4, g.LookupSql5});
        for (size_t i = 0; i < prepared.Filters.size(); ++i) filters_[i + 1] = prepared.Filters[i];
        base = prepared.BaseQuery;
    }
    try {
        connection_ = Db::Connection::open(g.ConnectionString);
        source_.rows().open(*connection_, base);
        costingSql_ = base;
    } catch (const std::exception& e) {
        Report("Form_Load", FailureText(e));
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    grid()->setDataSource(&source_);
    grid()->grid().setFixedRows(1);

    const LookupLayout& layout = layoutFor(variant_, g.LookupCriteria);
    for (QGroupBox* frame : findChildren<QGroupBox*>())
        if (frame != searchBox()->parentWidget()) frame->setVisible(layout.frame && frame->objectName() == layout.frame);
    if (layout.hiddenColumn >= 0) hiddenColumns_.insert(layout.hiddenColumn);
    hideLastColumn_ = layout.hiddenColumn == kLastColumn;
    hiddenColumns_.insert(modeColumns.begin(), modeColumns.end());
    for (const Option& o : options_)
        if (layout.frame && o.frame == layout.frame) o.button->setChecked(o.filter == layout.firstFilter);
    SetFilter(layout.firstFilter);
}

void DocumentLookupDialog::SetFilter(int filter) {
    try {
        source_.rows().setFilter(Text::Trim(filters_.at(static_cast<size_t>(filter))));
    } catch (const DataSources::FilterError& e) {
        Report(filter == kKeywordFilter ? "DisplayLookup" : "SetFilter", e.what());
        return;
    }
    ShowRows();
}

// Sorted by the first column as texts, shown, laid out and counted.
void DocumentLookupDialog::ShowRows() {
    DataSources::Rowset& rows = source_.rows();
    if (rows.recordCount() > 0) rows.sort(0, true, DataSources::Rowset::SortAs::Text);
    sortColumn_ = kNoColumn;
    chosenRow_ = 1;
    grid()->DataRefresh();
    Align();
    recordCount()->setText(QString::fromStdString("No of " + displayName() + variant_.countSeparator +
                                                  std::to_string(rows.recordCount())));
    recordCount()->repaint();
}

bool DocumentLookupDialog::Reopen(const std::string& sql, Db::Params params, const char* method) {
    try {
        source_.rows().open(*connection_, sql, params);
    } catch (const std::exception& e) {
        Report(method, FailureText(e));
        return false;
    }
    costingSql_ = sql;
    costingParams_ = std::move(params);
    ShowRows();
    return true;
}

void DocumentLookupDialog::OptionClicked(int filter) {
    if (!costing_) return SetFilter(filter);
    auto& g = Globals();
    const std::string* queries[] = {&g.LookupSql1, &g.LookupSql2, &g.LookupSql3, &g.LookupSql4};
    if (filter >= 1 && filter <= 4) Reopen(*queries[filter - 1], {}, "SetFilter");
}

void DocumentLookupDialog::Displaylookup() {
    auto& g = Globals();
    if (costing_) {
        DataSources::SqlCondition condition =
            DataSources::KeywordCondition({g.LookupColumn1, g.LookupColumn2, g.LookupColumn3}, g.LookupKeyword);
        if (condition.Text.empty()) return;
        Db::Params params = std::move(condition.Params);
        params.insert(params.end(), costingParams_.begin(), costingParams_.end());
        Reopen(DataSources::AddCondition(costingSql_, condition.Text), std::move(params), "DisplayLookup");
        return;
    }
    std::vector<DataSources::KeywordColumn> shown;
    const DataSources::Rowset& rows = source_.rows();
    for (size_t c = 0; c < rows.fieldCount(); ++c)
        if (!grid()->grid().isColumnHidden(static_cast<int>(c))) shown.push_back({rows.fieldName(c), rows.fieldType(c)});
    filters_[kKeywordFilter] = DataSources::KeywordFilter(shown, g.LookupKeyword);
    SetFilter(kKeywordFilter);
}

// Read again, so that what another user stored since the lookup opened is listed.
void DocumentLookupDialog::Refresh() {
    if (costing_) {
        Reopen(costingSql_, costingParams_, "Refresh");
    } else {
        try {
            source_.rows().open(*connection_, costingSql_, costingParams_);
            SetFilter(variant_.refreshFilter);
        } catch (const std::exception& e) {
            Report("Refresh", FailureText(e));
        }
    }
    searchBox()->clear();
}

void DocumentLookupDialog::HeaderPressed(int column) {
    DataSources::Rowset& rows = source_.rows();
    if (column < 0 || static_cast<size_t>(column) >= rows.fieldCount()) return;
    sortAscending_ = column == sortColumn_ ? !sortAscending_ : true;
    rows.sort(static_cast<size_t>(column), sortAscending_);
    grid()->DataRefresh();
    sortColumn_ = column;
    Align();
}

void DocumentLookupDialog::Align() {
    GridModel::Grid& g = grid()->grid();
    const DataSources::Rowset& rows = source_.rows();
    const int columns = std::min(g.columns(), static_cast<int>(rows.fieldCount()));
    int shown = 0;
    for (int c = 0; c < columns; ++c) {
        const std::string& name = rows.fieldName(static_cast<size_t>(c));
        const bool hide = name.find('_') != std::string::npos || hiddenColumns_.count(c) ||
                          (hideLastColumn_ && c == columns - 1);
        g.setColumnHidden(c, hide);
        if (!hide) ++shown;
    }
    for (int c = 0; c < columns; ++c) {
        if (g.isColumnHidden(c)) continue;
        std::string header = LookupHeader(rows.fieldName(static_cast<size_t>(c)));
        if (c == sortColumn_) header += sortAscending_ ? " \u25B2" : " \u25BC";
        g.setText(0, c, header);
        g.setColumnAlignment(c, GridModel::Alignment::LeftCentre);
        g.setColumnWidth(c, grid()->widthTwips() / shown);
    }
}

void DocumentLookupDialog::ClearOnClose() {
    auto& g = Globals();
    g.LookupSql1 = g.LookupSql2 = g.LookupSql3 = g.LookupSql4 = g.LookupKeyword = "";
    if (variant_.clearsSearchSql) g.LookupSearchSql.clear();
    if (variant_.clearsOrder) g.LookupOrder.clear();
    lookupName_.clear();
    grid()->setDataSource(nullptr);
}

}  // namespace Toolkit
