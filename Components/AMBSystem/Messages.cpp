#include "Components/AMBSystem/Messages.h"

namespace AMBSystem {

namespace {

// The document name goes in unchanged between the opening and " ? ".
std::string question(std::string_view opening, std::string_view documentName) {
    std::string text(opening);
    text += documentName;
    text += " ? ";
    return text;
}

}  // namespace

std::string Messages::SaveMsg(std::string_view PDocumentName) {
    return question("Do you want to Save this ", PDocumentName);
}

std::string Messages::SaveAsMsg(std::string_view PDocumentName) {
    return question("Do you want to Save changes this ", PDocumentName);
}

std::string Messages::ProcessMsg(std::string_view PDocumentName) {
    return question("Do you want to Process this ", PDocumentName);
}

std::string Messages::CancelMsg(std::string_view PDocumentName) {
    return question("Do you want to Cancel this ", PDocumentName);
}

std::string Messages::DeleteMsg(std::string_view PDocumentName) {
    return question("Do you want to Delete this ", PDocumentName);
}

}  // namespace AMBSystem
