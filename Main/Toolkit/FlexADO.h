#pragma once
// Grid data sources over the rows of one query.
//
// FlexADO serves one load: set ADOConnectionString and LookupSql (values the user typed go into
// LookupParams, never into the text), call LoadRecords and, when it returns true, hand the object
// to the grid. LoadRecords opens a connection of its own; a second load on the same object, or one
// after Shutdown, fails with ErrDesc set. The rows are read once into memory, so the view holds no
// lock on the database.
//
// FlexReport serves a rowset the caller already holds (RecordSource), or opens LookupSql itself.

#include <memory>
#include <string>

#include "Main/Toolkit/RowsetSource.h"
#include "Platform/Database/Connection.h"

namespace Toolkit {

class FlexADO : public RowsetSource {
public:
    void LookupSql(std::string sql) { sql_ = std::move(sql); }
    void LookupParams(Db::Params params) { params_ = std::move(params); }
    void ADOConnectionString(std::string connectionString) { connectionString_ = std::move(connectionString); }
    const std::string& ErrDesc() const { return errDesc_; }

    bool LoadRecords();
    void Shutdown();

private:
    std::string sql_;
    Db::Params params_;
    std::string connectionString_;
    std::string errDesc_;
    std::unique_ptr<Db::Connection> connection_;
    bool shutDown_ = false;
};

class FlexReport : public RowsetSource {
public:
    FlexReport() = default;
    void RecordSource(std::shared_ptr<DataSources::Rowset> rows) { setRows(std::move(rows)); }
    void LookupSql(std::string sql) { sql_ = std::move(sql); }
    void ADOConnectionString(std::string connectionString) { connectionString_ = std::move(connectionString); }
    const std::string& ErrDesc() const { return errDesc_; }

    // Opens LookupSql into RecordSource on a connection of the object's own.
    bool LoadRecords();

private:
    std::string sql_;
    std::string connectionString_;
    std::string errDesc_;
    std::unique_ptr<Db::Connection> connection_;
};

}  // namespace Toolkit
