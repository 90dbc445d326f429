#pragma once
// The steps a user takes in an allocation grid, whichever form holds it: the grid's tab brought
// forward, a row ticked by a click, an amount typed key by key, a cell read.

#include <QTabWidget>

#include <string>

#include "Components/AMBAccountsExt/AllocationGrid.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Toolkit/GridView.h"
#include "Platform/Grid/Grid.h"

struct AllocationSteps {
    // The grid, its tab made the current one.
    static Toolkit::GridView& view(Testing::FormDriver& form, const std::string& grid) {
        auto& v = form.find<Toolkit::GridView>(grid);
        if (auto* tabs = qobject_cast<QTabWidget*>(v.parentWidget()->parentWidget())) tabs->setCurrentWidget(&v);
        return v;
    }
    static std::string cell(Testing::FormDriver& form, const std::string& grid, int row, int col) {
        return form.find<Toolkit::GridView>(grid).grid().text(row, col);
    }
    // A click on the row's tick.
    static void tick(Testing::FormDriver& form, const std::string& grid, int row) {
        view(form, grid);
        form.clickCell(grid, row, AMBAccountsExt::AllocationGrid::Selected);
    }
    static void type(Testing::FormDriver& form, const std::string& grid, int row, int col, const std::string& text) {
        view(form, grid);
        form.typeCell(grid, row, col, text);
    }
};
