#pragma once
// "Header Option": whether the aged receivables (category 3) or aged payables (category 4) report
// prints its header, kept per branch in Default_Setting as "Yes" or "No". Other categories read
// and write nothing.

#include <cstdint>

#include "Main/Toolkit/OptionDialog.h"

class QCheckBox;

namespace Toolkit {

class frmRptHdrOption : public OptionDialog {
    Q_OBJECT
public:
    // Set CategoryNo before the dialog shows: showing it reads the setting.
    explicit frmRptHdrOption(QWidget* parent = nullptr);

    int32_t CategoryNo = 0;
    int32_t ReportNo = 0;  // kept for the caller

    QCheckBox* chkHeader = nullptr;

    // Reads the branch's setting of the category into the box.
    void Load();

protected:
    void Save() override;
    void showEvent(QShowEvent* event) override;

private:
    bool loaded_ = false;
};

}  // namespace Toolkit
