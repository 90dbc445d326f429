// Feeds arbitrary text to the number and date readers and checks what must always hold.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/NumberFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = Text::Val(text);
    Text::Format(value, "##########0.00");
    Text::RoundHalfEven(value, 2);
    if (const auto number = Text::ParseNumber(text)) {
        // A whole-text number is also the text's leading number.
        if (*number != Text::Val(text) && text.find(',') == std::string_view::npos) std::abort();
        Text::CStr(*number);
    }
    if (const auto date = Text::ParseDate(text)) {
        const auto again = Text::ParseDate(Text::Format(*date, "dd/mm/yyyy hh:mm:ss"));
        if (!again || *again != *date) std::abort();
    }
    Text::Format(value, text);
    return 0;
}
