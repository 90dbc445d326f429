#include "Main/Shell/RightsToolbar.h"

#include <memory>
#include <stdexcept>

#include "Main/Shell/MenuRights.h"
#include "Main/Toolkit/Messages.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

using Toolkit::FailureText;

namespace Shell {

namespace {

using Report = std::function<void(const std::string&)>;

// Runs one step of the build; a failure is reported and the build goes on.
template <typename Step>
void step(const Report& report, Step&& run) {
    try {
        run();
    } catch (const std::exception& error) {
        report(FailureText(error));
    }
}

Db::Recordset modules(Db::Connection& db) {
    return db.query(
        "SELECT Rights_No, Rights_Name, Rights_Parent_No, Menu_Type, Menu_Order, Menu_Name, Display_Flag, Menu_Style, "
        "IconIndex FROM Rights_Master WHERE Rights_Parent_No = '0' AND Menu_Type = 2 AND Display_Flag = 1 AND "
        "Rights_No <> '700' ORDER BY Menu_Order");
}

Db::Recordset rightsOf(Db::Connection& db, const std::string& moduleNo) {
    return db.query(
        "SELECT Rights_No, Rights_Name, Rights_Parent_No, Menu_Type, Menu_Order, Menu_Name, Display_Flag, IconIndex "
        "FROM Rights_Master WHERE Rights_Parent_No = ? AND Menu_Type = 2 AND Menu_Order <> 0 AND Display_Flag = 1 "
        "ORDER BY Menu_Order",
        {moduleNo});
}

ToolbarStyle styleOf(const std::string& menuStyle, ToolbarStyle previous) {
    if (menuStyle == "tbrDropdown") return ToolbarStyle::Dropdown;
    if (menuStyle == "tbrDefault") return ToolbarStyle::Plain;
    return previous;
}

class Builder {
public:
    Builder(const Report& report, const UserRights& held) : report_(report), held_(held) {}

    void addModule(Db::Connection& db, const Db::Recordset& module, size_t row) {
        const std::string moduleNo = module.at(row, "Rights_No").toString();
        const std::string name = module.at(row, "Rights_Name").toString();
        const std::string menuStyle = module.at(row, "Menu_Style").toString();
        Db::Recordset rights;
        step(report_, [&] { rights = rightsOf(db, moduleNo); });
        std::vector<size_t> offered;
        for (size_t r = 0; r < rights.recordCount(); ++r)
            if (held_.holds(rights.at(r, "Rights_No").toString())) offered.push_back(r);
        if (offered.empty()) return;

        items_.push_back({ToolbarStyle::Separator});
        ToolbarItem button{styleOf(menuStyle, lastModuleStyle_), name, name, name};
        lastModuleStyle_ = button.style;
        if (menuStyle == "tbrDropdown")
            for (size_t r : offered) {
                const std::string text = Text::Trim(rights.at(r, "Rights_Name").toString());
                button.entries.push_back({rights.at(r, "Rights_No").toString() + text, text});
            }
        button.image = lastModuleImage_;
        step(report_, [&] {
            const Db::Value& icon = module.at(row, "IconIndex");
            if (icon.isNull()) throw std::runtime_error("Invalid picture of the toolbar button " + name);
            button.image = icon.toInt();
        });
        lastModuleImage_ = button.image;
        items_.push_back(std::move(button));
    }

    std::vector<ToolbarItem> finish() {
        items_.push_back({ToolbarStyle::Separator});
        items_.push_back({ToolbarStyle::Plain, "Exit", {}, {}, ExitPicture});
        items_.push_back({ToolbarStyle::Separator});
        items_.push_back({ToolbarStyle::Placeholder});
        items_.push_back({ToolbarStyle::Plain, "Exit"});
        return std::move(items_);
    }

private:
    const Report& report_;
    const UserRights& held_;
    std::vector<ToolbarItem> items_;
    ToolbarStyle lastModuleStyle_ = ToolbarStyle::Plain;
    int lastModuleImage_ = -1;
};

}  // namespace

std::vector<ToolbarItem> ReadToolbarItems(const std::string& connectionString, const std::string& userNo,
                                          const Report& reportFailure) {
    std::unique_ptr<Db::Connection> db;
    Db::Recordset rows;
    UserRights held;
    step(reportFailure, [&] {
        db = Db::Connection::open(connectionString);
        held = UserRights::Read(*db, userNo);
        rows = modules(*db);
    });
    Builder builder(reportFailure, held);
    for (size_t row = 0; row < rows.recordCount(); ++row) builder.addModule(*db, rows, row);
    return builder.finish();
}

int32_t RightOfEntry(const std::string& key, const std::string& text) {
    const size_t length = key.size() >= text.size() ? key.size() - text.size() : 0;
    return static_cast<int32_t>(Text::Val(key.substr(0, length)));
}

}  // namespace Shell
