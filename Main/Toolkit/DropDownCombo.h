#pragma once
// A drop-down list that runs a step of the form just before its list opens: the lists that are
// filled afresh whenever the user opens them.

#include <QComboBox>

#include <functional>

namespace Toolkit {

class DropDownCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

    std::function<void()> BeforeDropDown;

    void showPopup() override {
        if (BeforeDropDown) BeforeDropDown();
        QComboBox::showPopup();
    }
};

}  // namespace Toolkit
