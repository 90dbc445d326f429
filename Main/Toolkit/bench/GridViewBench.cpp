// What showing a grid through GridView costs over a plain table view: a 10,000-row, 30-column
// grid filled cell by cell with the view attached, then scrolled from top to bottom a page at a
// time; the same texts through a QStandardItemModel under a QTableView as the baseline.
// With AMBREL_BENCH_SMOKE set (and not "0"), the test run's quick pass: 200 rows, one iteration,
// and only a run that measured nothing fails.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Twips.h"
#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/Rounds.h"
#include "Platform/Benchmark/Smoke.h"

namespace {

const int kRows = Bench::size(10000, 200);
constexpr int kColumns = 30;

const std::vector<std::string>& texts() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> t;
        t.reserve(kRows * kColumns);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) t.push_back(c % 3 == 0 ? std::to_string(r * 7.25 + c) : "Item " + std::to_string(r) + "/" + std::to_string(c));
        return t;
    }();
    return all;
}

// Pages down until the last row shows, painting every page; returns the pages painted.
int scrollThrough(QAbstractItemView& view) {
    QScrollBar* bar = view.verticalScrollBar();
    int pages = 0;
    for (int at = bar->minimum(); at <= bar->maximum(); at += std::max(1, bar->pageStep()), ++pages) {
        bar->setValue(at);
        view.viewport()->repaint();
    }
    return pages;
}

void BM_GridView(benchmark::State& state) {
    for (auto _ : state) {
        Toolkit::GridView view;
        view.resize(1000, 700);
        view.show();
        GridModel::Grid& grid = view.grid();
        grid.setColumns(kColumns);
        grid.setRows(kRows + 1);
        grid.setFixedRows(1);
        size_t i = 0;
        for (int r = 1; r <= kRows; ++r)
            for (int c = 0; c < kColumns; ++c) grid.setText(r, c, texts()[i++]);
        state.counters["pages"] = scrollThrough(view);
        benchmark::DoNotOptimize(grid.text(kRows, kColumns - 1));
    }
}

void BM_StandardModel(benchmark::State& state) {
    for (auto _ : state) {
        QTableView view;
        QStandardItemModel model(kRows, kColumns);
        view.setModel(&model);
        // The grid view's rows and columns, so that both paint the same pages.
        view.verticalHeader()->setDefaultSectionSize(Toolkit::TwipsToPixels(240));
        view.resize(1000, 700);
        view.show();
        size_t i = 0;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) model.setItem(r, c, new QStandardItem(QString::fromStdString(texts()[i++])));
        state.counters["pages"] = scrollThrough(view);
        benchmark::DoNotOptimize(model.item(kRows - 1, kColumns - 1));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    texts();
    Bench::timedInRounds({{"BM_GridView", BM_GridView}, {"BM_StandardModel", BM_StandardModel}}, 2.0);
    return Bench::runAndCompare("GridView/QStandardItemModel", "BM_GridView", "BM_StandardModel", 2.0);
}
