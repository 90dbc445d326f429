#pragma once
// The questions forms put to the user before they save, process, cancel or delete a record.

#include <string>
#include <string_view>

namespace AMBSystem {

class Messages {
public:
    static std::string SaveMsg(std::string_view PDocumentName);
    static std::string SaveAsMsg(std::string_view PDocumentName);
    static std::string ProcessMsg(std::string_view PDocumentName);
    static std::string CancelMsg(std::string_view PDocumentName);
    static std::string DeleteMsg(std::string_view PDocumentName);
};

}  // namespace AMBSystem
