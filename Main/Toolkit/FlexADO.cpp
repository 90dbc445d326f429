/*
 * Loads query rows into the rowset the grid reads from, turning exceptions into a false result and
 * an error text.
 */
#include "Main/Toolkit/FlexADO.h"

#include "Main/Toolkit/Messages.h"

namespace Toolkit {

bool FlexADO::LoadRecords() {
    if (shutDown_) {
        errDesc_ = "The data source has been shut down";
        return false;
    }
    // connection_ is set before the query runs, so this also refuses a retry after a failed query.
    if (connection_) {
        errDesc_ = "The data source is already loaded";
        return false;
    }
    try {
        connection_ = Db::Connection::open(connectionString_);
        rows().open(*connection_, sql_, params_);
        return true;
    } catch (const std::exception& e) {
        errDesc_ = FailureText(e);
        return false;
    }
}

void FlexADO::Shutdown() {
    setRows(std::make_shared<DataSources::Rowset>());
    connection_.reset();
    shutDown_ = true;
}

bool FlexReport::LoadRecords() {
    try {
        auto connection = Db::Connection::open(connectionString_);
        auto rows = sharedRows() ? sharedRows() : std::make_shared<DataSources::Rowset>();
        rows->open(*connection, sql_);
        // Reached only once the query has succeeded; a failed load keeps the earlier connection.
        connection_ = std::move(connection);
        setRows(std::move(rows));
        return true;
    } catch (const std::exception& e) {
        errDesc_ = FailureText(e);
        return false;
    }
}

}  // namespace Toolkit
