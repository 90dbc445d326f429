#pragma once
// The document lookups of the sales, purchase and inventory forms: one dialog, three variants.
// The dialog reads one base query prepared from the caller's queries and answers the status
// options and the keyword search by filtering those rows, without asking the database again
// (but for the purchase variant's costing mode, which queries each status and search afresh).

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Main/Toolkit/Lookups/LookupDialog.h"
#include "Main/Toolkit/RowsetSource.h"
#include "Platform/Database/Connection.h"

class QRadioButton;

namespace Toolkit {

struct StatusOption {
    const char* name;
    const char* caption;
    int filter;  // the filter it applies (in costing mode: the query it opens)
};

struct StatusFrame {
    const char* name;
    const char* caption;
    std::vector<StatusOption> options;
};

constexpr int kNoColumn = -1;
constexpr int kLastColumn = -2;

// What a layout code (LookupCriteria) arranges.
struct LookupLayout {
    int code;           // -1: every code the table does not name
    const char* frame;  // the status frame offered, or nullptr
    int firstFilter;
    int hiddenColumn;   // kNoColumn, kLastColumn or a column number
};

// A special mode (LookupName) and the columns it hides besides.
struct LookupMode {
    const char* name;
    std::vector<int> hiddenColumns;
    bool costing = false;
};

struct DocumentLookupVariant {
    LookupControlNames controls;
    std::vector<StatusFrame> frames;
    std::vector<LookupLayout> layouts;
    std::vector<LookupMode> modes;
    int refreshFilter;           // 7 (none) or 1
    const char* countSeparator;  // between the noun and the count
    bool clearsSearchSql;
    bool clearsOrder;
};

extern const DocumentLookupVariant SalesLookup;
extern const DocumentLookupVariant PurchaseLookup;
extern const DocumentLookupVariant InventoryLookup;

class DocumentLookupDialog : public LookupDialog {
    Q_OBJECT
public:
    explicit DocumentLookupDialog(const DocumentLookupVariant& variant, QWidget* parent = nullptr);

    void Displaylookup() override;
    void Align() override;

protected:
    void Load() override;
    void Refresh() override;
    void HeaderPressed(int column) override;
    void ClearOnClose() override;

private:
    void SetFilter(int filter);
    void OptionClicked(int filter);
    bool Reopen(const std::string& sql, Db::Params params, const char* method);
    void ShowRows();
    void Report(const char* method, const std::string& description);

    const DocumentLookupVariant& variant_;
    std::unique_ptr<Db::Connection> connection_;
    RowsetSource source_;
    std::array<std::string, 8> filters_;  // 1 to 7: the queries' filters, the keyword filter, none
    std::set<int> hiddenColumns_;
    bool hideLastColumn_ = false;
    bool costing_ = false;
    std::string costingSql_;
    Db::Params costingParams_;
    int sortColumn_ = kNoColumn;
    bool sortAscending_ = true;
    struct Option {
        std::string frame;
        int filter;
        QRadioButton* button;
    };
    std::vector<Option> options_;
};

}  // namespace Toolkit
