#pragma once
// The frame the cheque deposit and the cheque register share: the toolbar "&Process", "&Clear" and
// "Close" (each click stamping the click time), the status word, the grid "Flex", Process enabled
// by the form, failures recorded under the form's module. What differs is data (ChequeFormText).

#include <functional>
#include <string>

#include "Main/Toolkit/DocumentForm.h"
#include "Platform/Text/DateTime.h"

class QLabel;

namespace Toolkit {
class GridView;
}

namespace Bank {

struct ChequeFormText {
    const char* objectName;
    const char* caption;
    const char* processTip;
    const char* clearTip;
    const char* closeCaption;
    const char* module;  // of the error records
};

class ChequeForm : public Toolkit::DocumentForm {
    Q_OBJECT
protected:
    ChequeForm(const ChequeFormText& text, QWidget* parent);

    // The steps of "&Process" and "&Clear" (the New action), run after the click time is taken.
    void onProcess(std::function<void()> steps);
    void onClear(std::function<void()> steps);
    // Adds the grid below what the form added so far, with its toolbar pictures.
    void finishLayout();

    Toolkit::GridView& flex() const { return *Flex_; }
    QLabel& statusLabel() const { return *lblStatus_; }
    const Text::DateTime& clickTime() const { return clickTime_; }
    const char* module() const { return text_.module; }
    void setProcessEnabled(bool enabled);

    bool actionAllowed(Toolkit::FormAction action) const override;
    void reportFailure(const std::string& procedure, const std::exception& error) override;
    void done(int result) override;

private:
    std::function<void()> clicked(std::function<void()> steps);

    const ChequeFormText& text_;
    QLabel* lblStatus_;
    Toolkit::GridView* Flex_;
    bool processEnabled_ = true;
    Text::DateTime clickTime_;
};

}  // namespace Bank
