#pragma once
// The bank and account lookups: lists that the database orders and searches. Each load runs the
// query of the selected status option (LookupSql1 to LookupSql4) through a FlexADO of its own; the
// keyword search adds a LIKE condition over LookupColumn1 to LookupColumn3 with the keyword as a
// bound parameter; a header press orders by the column's sort column.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Main/Toolkit/FlexADO.h"
#include "Main/Toolkit/Lookups/LookupDialog.h"

class QGroupBox;
class QRadioButton;

namespace Toolkit {

struct ListStatusOption {
    const char* name;
    const char* caption;
    int query;        // LookupSql1 to LookupSql4
    bool descending;  // the keyword search orders descending under it
    bool shown;
};

struct ListLookupVariant {
    LookupControlNames controls;
    std::vector<ListStatusOption> options;  // the first one is selected at opening
    int results;                            // how many of Result1 to Result5 it fills
    const char* countPrefix;                // before the noun
    const char* countSeparator;             // between the noun and the count
    // The LookupColumn (1 to 4, 0 none) that orders grid columns 0 to 4: in layout 0, in the others.
    std::array<int, 5> sortColumnsLayout0;
    std::array<int, 5> sortColumnsOther;
    bool statusFrameForOtherCodes;  // layouts other than 0 to 2 offer the status options
    bool opensWithSecondList;       // the opening shows LookupSql2's list when it has one
    bool statusFailureShown;        // a status option whose list fails to load says why
    bool clearsLookupName;
};

extern const ListLookupVariant BankLookup;
extern const ListLookupVariant AccountLookup;

class ListLookupDialog : public LookupDialog {
    Q_OBJECT
public:
    explicit ListLookupDialog(const ListLookupVariant& variant, QWidget* parent = nullptr);


    void DisplayRecordName(const std::string& name) { DisplayName(name); }
    void Displaylookup() override;
    void Align() override;

protected:
    void Load() override;
    void Refresh() override;
    void HeaderPressed(int column) override;
    void ClearOnClose() override;

private:
    // A list that loads replaces the grid's rows; OnlyWhenAny keeps them when it has none.
    enum class Rows { Always, OnlyWhenAny };
    bool LoadList(const std::string& sql, Db::Params params = {}, Rows rows = Rows::Always);
    void ShowCount();
    void SelectFirstRow();
    void StatusClicked(size_t option);
    const std::string& query() const;
    std::string ordered(const std::string& sql, const std::string& order, bool descending = false) const;

    const ListLookupVariant& variant_;
    std::unique_ptr<FlexADO> source_;
    std::string failure_;  // why the last load failed
    QGroupBox* statusFrame_ = nullptr;
    std::vector<QRadioButton*> options_;
    size_t selected_ = 0;
    int layout_ = 0;
};

}  // namespace Toolkit
