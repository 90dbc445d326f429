#include "Main/Toolkit/MainStatus.h"

#include <utility>

namespace Toolkit {
namespace {

StatusTextSink& sink() {
    static StatusTextSink current;
    return current;
}

}  // namespace

void SetStatusTextSink(StatusTextSink newSink) { sink() = std::move(newSink); }

void SetMainStatusText(int panel, const QString& text) {
    if (sink()) sink()(panel, text);
}

}  // namespace Toolkit
